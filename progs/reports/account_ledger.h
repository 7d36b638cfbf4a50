#pragma once

#include "progs/reports/ledger_sums.h"
#include "progs/reports/line_lists.h"

/// Which posting lines are listed one by one: those of a ledger, or both sides of every document of a book.
struct LedgerQuery {
    Period period;
    bool isBook = false;
    QString name; ///< the ledger, or the book type
    Sides sides = Sides::Both;
    qint64 br_code = 0;    ///< 0 for all of the user's branches
    QString counterLedger; ///< empty for all
};

struct AccountLedger {
    /// By date, which keeps its time, and number. `bal_amt_a` is the running balance, where there is one.
    ResultSet lines;
    /// Signed. The opening is that of all branches; the closing adds to it only what is listed.
    Money opening;
    Money debits;
    Money credits;

    Money closing() const { return opening + debits - credits; }
};

/// After a failure it has its opening and no lines.
AccountLedger accountLedgerOf(const LedgerQuery& query);

/// Each `ref_desc` of such lines once, in order.
ResultSet counterLedgersOf(const ResultSet& lines);

/// `dramount` and `cramount` of such lines summed by `ref_desc`, in its order.
ResultSet sumsByCounterLedger(const ResultSet& lines);

/// One row for each month in which the ledger has lines, of all branches, with the balances brought in and carried out.
/// Nothing after a failure.
std::optional<ResultSet> monthWiseLedgerOf(const QString& ledger, const Period& asked);

/// The days of the month of that number in the chosen year.
Period monthOfChosenYear(int month);

/// What a cash or bank ledger received (`dramount`) or paid (`cramount`), net, by the counter ledgers' sub-group.
/// Nothing after a failure.
std::optional<ResultSet> cashFlowOf(const QString& ledger, const Period& period);
