#pragma once

#include "progs/reports/ledger_sums.h"

// The profit and loss account, the balance sheet, and the carrying of its balances into the next year.

/// The rows of GROUP_H and GROUP_SH, in the order in which the final accounts show them.
struct Grouping {
    ResultSet heads;
    ResultSet subGroups;
};
Grouping readGrouping();

/// Two sides of equal length, each ending in its "Total". A row has its caption in `desc`, and its amount in the column
/// of its level: `ac_amt` for a ledger, `sg_amt` for a sub-group and `amount` for whatever makes up the total.
/// The columns of the other levels are NULL.
struct TwoSides {
    TwoSides();

    ResultSet left;  ///< expenses or liabilities
    ResultSet right; ///< incomes or assets

    /// For paper: the left side in `parti1`, `cr_ac_amt`, `cr_sg_amt` and `cr_amount`, and the right side in `parti2`,
    /// `dr_ac_amt`, `dr_sg_amt` and `dr_amount`.
    ResultSet sideBySide() const;
};

/// With a branch, of its lines and those of no branch. Nothing after a failure.
std::optional<TwoSides> profitAndLoss(const Grouping& grouping, const Period& period, qint64 branch = 0);

struct BalanceSheet {
    TwoSides sides;
    /// Of each ledger that has a balance at From or at To, whether or not it stands under a head.
    Balances closings;
};

/// The balance-sheet accounts' rows of MAST. Nothing after a failure.
std::optional<ResultSet> balanceSheetLedgers();

/// Of those ledgers. Lines of any other name that bear a balance-sheet code are reported and left out.
/// Nothing after a failure.
std::optional<BalanceSheet> balanceSheet(const ResultSet& ledgers, const Grouping& grouping, const Period& period,
                                         bool detailed = true);

/// Works out the period's closings as the books stand now, and makes them the only opening balances of the next year,
/// whole or not at all. It says how it went.
void transferOpeningBalances(const Period& asked);
