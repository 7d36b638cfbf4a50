#pragma once

#include <QString>

/// What one launcher tells the next that the clerk is after.
namespace reportCommand {
inline const QString dateWiseLedger = "Date Wise Ledger Report";
inline const QString monthWiseLedger = "Month Wise Ledger";
inline const QString dateWiseGroups = "Date Wise Groups Ledger Report";
inline const QString monthWiseGroups = "Month Wise Groups Ledger Report";
inline const QString cashBankFlow = "CASH/BANK FLOW";
} // namespace reportCommand
