#pragma once

#include <QtGlobal>

/// A code above that of every branch and every row of any year: a deleted branch leaves its stock and postings behind.
qint64 nextBranchCode();
