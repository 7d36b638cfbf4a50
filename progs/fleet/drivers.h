#pragma once

#include <QString>

/// Whether giving a driver another name would part the driver from the ledger, or from what stands under the old name
/// in any year. Only the ledger's own rename takes all that along.
bool isBoundToName(const QString& driver, const QString& newName);
