#pragma once

#include "progs/funcpr/balances.h"

/// The days that a report covers, each of them whole. They need not be in order, nor lie in the chosen year.
/// Its conditions are on the columns of FATRNS.
struct Period {
    QDate from;
    QDate to;

    /// "From 01/04/2024 To 31/03/2025"
    QString title() const;
    /// With the chosen year's first and last day in place of empty dates.
    Period orChosenYear() const;
    /// From the chosen year's first day at the earliest: whatever a ledger did before that is in its stored opening.
    Period withoutEarlierYears() const;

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
Sql hasRevenueCode(const QString& column);

/// The lines of the chosen year's ledgers, or of those that meet a condition on MAST. With it the database goes
/// straight to each ledger's days in its index, however many other years it holds.
Sql ofLedgers(const Sql& which = {});
/// Lines of the sub-group, and for "" those of none, found without the index of sub-groups.
Sql ofSubGroup(const QString& column, const QString& subGroup);

/// A ledger's figures over a period. Balances are signed: Dr positive, Cr negative.
struct LedgerSums {
    Money opening;
    Money debits;
    Money credits;
    bool hasOpeningLines = false;
    bool hasPeriodLines = false;

    Money closing() const { return opening + debits - credits; }
};
using SumsByLedger = std::map<Value, LedgerSums>;

/// Has the database add up, by ledger name, the lines that make the opening and those that make the movement.
/// Stored openings are not in it, nor is a ledger without such lines. Nothing after a failure.
std::optional<SumsByLedger> ledgerSums(const Sql& openingLines, const Sql& periodLines);
/// The same for every name that stands on a line, whether or not the chosen year has such a ledger.
std::optional<SumsByLedger> sumsOfEveryName(const Sql& openingLines, const Sql& periodLines);
/// Zeros for a ledger that is not among them.
LedgerSums sumsOf(const SumsByLedger& sums, const Value& ledger);

using Balances = std::map<Value, Money>;

/// The signed sum of those lines for each value of a column. Nothing after a failure.
std::optional<Balances> balancesBy(const QString& column, const Sql& lines);
Money totalOf(const Balances& balances);
