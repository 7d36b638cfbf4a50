#pragma once

#include "progs/funcpr/balances.h"

/// The days that a report covers, each of them whole. They need not be in order, nor lie in the chosen year.
/// Its conditions are on the columns of FATRNS.
struct Period {
    QDate from;
    QDate to;

    /// "From 01/04/2024 To 31/03/2025"
    QString title() const;

    /// Dated from the year's first day up to the day before From.
    Sql earlierLines() const;
    /// What the opening at From adds to a stored opening: the earlier lines, and the opening entries, which are the
    /// lines dated on From against "OPENING BALANCE". Never a line of an earlier year.
    Sql openingLines() const;
    /// The period's movement: dated from From to To, but for the opening entries.
    Sql periodLines() const;
};

/// Whether a ledger's or a sub-group's code is one of assets or liabilities. Any other is one of revenue.
bool isBalanceSheetCode(const QString& code);
/// The same as a condition on a column of codes.
Sql hasBalanceSheetCode(const QString& column);

/// A ledger's figures over a period. Balances are signed: Dr positive, Cr negative.
struct LedgerSums {
    Money opening;
    Money debits;
    Money credits;

    Money closing() const { return opening + debits - credits; }
};
using SumsByLedger = std::map<Value, LedgerSums>;

/// Has the database add up, by ledger name, the lines that make the opening and those that make the movement.
/// Stored openings are not in it, nor is a ledger without such lines. Nothing after a failure.
std::optional<SumsByLedger> ledgerSums(const Sql& openingLines, const Sql& periodLines);
