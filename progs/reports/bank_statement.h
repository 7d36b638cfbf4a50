#pragma once

#include "platform/values/result_set.h"

/// The books reconciled with the bank on a day. Balances are signed, Dr positive.
struct BankStatement {
    /// The `type` of a row in the statement of all banks.
    enum RowType { BookBalance = 1, Uncleared = 2, BankBalance = 3 };

    QDate onDate;
    /// The lines not cleared by that day, on the sides on which the bank will show them; one blank line for none.
    ResultSet rows;
    Money inBooks;
    Money issued;    ///< cheques issued but not cleared
    Money deposited; ///< cheques deposited but not cleared
    /// False when the lines could not be read, and only `inBooks` is known.
    bool isComplete = false;

    /// As the bank states it, so that funds are a credit.
    Money atBank() const { return -(inBooks + issued - deposited); }
};

BankStatement bankStatementOf(const QString& bank, QDate onDate);

/// Its rows are each bank's balance in the books, the uncleared lines, and each bank's balance as the bank states it.
BankStatement statementOfAllBanks(const QStringList& banks, QDate onDate);
