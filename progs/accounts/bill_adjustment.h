#pragma once

#include "progs/funcpr/statements.h"

// Matching a party's bills with its payments. A posting line is known by its key `e_no` and its `date`, time included.

/// The balance-sheet sub-groups of parties, as a condition on GROUP_SH.
Sql partyGroups();

/// A party's posting lines of all years, each with its unmatched `balance`.
struct PartyLines {
    ResultSet bills;
    ResultSet payments;
};
/// Nothing after a failure.
std::optional<PartyLines> partyLines(const QString& party, bool withBalanceOnly);

/// The other side of each of a bill's links, as `e_no`, `date` and `amount`, by date.
std::optional<ResultSet> linksOf(const Row& bill);

inline const QString beyondBalance = "Amount can't be greater than Balance Adjust Amount";

/// Replaces a bill's links with these, whole or not at all. A link for more than its payment has left is refused.
bool saveLinks(const Row& bill, const ResultSet& links);
