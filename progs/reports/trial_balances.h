#pragma once

#include "progs/reports/ledger_sums.h"
#include "progs/reports/statement_rows.h"

// The statements that list closing balances. Each takes the rows of MAST that its screen has read, and answers nothing
// after a failure.

/// The chosen year's ledgers that meet the condition, by name.
std::optional<ResultSet> statementLedgers(const Sql& which = {});

struct TrialBalanceOptions {
    bool withBalanceOnly = true;    ///< leaves out a ledger that has neither movement nor a closing balance
    bool withOpeningBalance = true; ///< counts the lines before From; without it an opening is the stored one alone
};

/// A row for each ledger: `ac_desc`, the opening (`op_bal` signed, `o_dr_amt`, `o_cr_amt`), the movement (`dr_amt`,
/// `cr_amt`) and the closing (`cl_bal` signed, `dr_amount`, `cr_amount`). The revenue accounts' result before From is
/// the first row, and what the openings lack to balance is the last.
std::optional<ResultSet> trialBalance(const ResultSet& ledgers, const Period& period, TrialBalanceOptions options = {});

/// The same columns for the ledgers of one sub-group, from the lines that bear that sub-group's name.
/// `withBalanceOnly` leaves out every ledger that closes at 0.
std::optional<ResultSet> groupSummary(const QString& subGroup, const ResultSet& ledgers, const Period& period,
                                      bool withBalanceOnly = true);

/// The line under such rows: "Total", and the sums of the six columns of amounts.
Row balanceTotals(const ResultSet& rows);

/// What a row of the trial balance by group stands for.
enum class RowKind { Blank, Computed, Head, SubGroup, Ledger };
RowKind kindOf(const Row& row);

/// The closings by head (`dr_amount`, `cr_amount`), sub-group (`sg_dr_amt`, `sg_cr_amt`) and, where `detailed` and the
/// sub-group asks for it, ledger (`ac_dr_amt`, `ac_cr_amt`), with the caption in `desc` and the row's `kind`.
std::optional<ResultSet> trialBalanceByGroup(const ResultSet& ledgers, const ResultSet& subGroups, const Period& period,
                                             bool detailed = true);

// The columns of each, without rows.

ResultSet emptyTrialBalance();
ResultSet emptyGroupSummary();
ResultSet emptyTrialBalanceByGroup();
