#pragma once

#include "platform/values/result_set.h"

/// The balances of a sub-group's parties on a day, by their age.
struct BookDebts {
    QString subGroup;
    QDate onDate;
    /// The parties whose `total` is not 0. `day1` to `day5` are 30-day slabs, the youngest first.
    ResultSet rows;
    /// Each row's place among all the ledgers of the sub-group.
    std::vector<int> places;

    /// The sums of `total`, the slabs and `on_ac`.
    Row totals() const;
};

/// A list with no rows yet.
BookDebts noBookDebts();

/// Ages what bill adjustment has left unmatched; the unmatched payments are on account. A link counts only when both of
/// its lines lie between the year's first day and the On date. Nothing after a failure.
std::optional<BookDebts> bookDebtsByAdjustment(const QString& subGroup, QDate onDate);

/// Ages the bills in full and takes all the payments off them, the oldest first. Nothing after a failure.
std::optional<BookDebts> bookDebtsOldestFirst(const QString& subGroup, QDate onDate);
