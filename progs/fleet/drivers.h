#pragma once

#include <QString>

#include <map>

/// Whether giving a driver another name would part the driver from the ledger, or from what stands under the old name
/// in any year. Only the ledger's own rename takes all that along.
bool isBoundToName(const QString& driver, const QString& newName);

/// The newest name of each driver whom the chosen year's vouchers may name by an older one, by that older name. A
/// rename in a later year does not reach back, so what the chosen year saved before it keeps the old name.
std::map<QString, QString> newestNamesOfDrivers();
