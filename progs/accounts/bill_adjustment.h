#pragma once

#include "progs/funcpr/statements.h"

// Matching a party's bills with its payments. A posting line is known by its key `e_no` and its `date`, time included.

bool isSameLine(const Row& one, const Row& other);
/// Null when it is not among them.
const Row* findLine(const ResultSet& lines, const Row& line);

/// A party's posting lines of all years, each with its unmatched `balance`, and its amount once more as
/// `line_amount`.
struct PartyLines {
    ResultSet bills;
    ResultSet payments;
};
/// Nothing after a failure.
std::optional<PartyLines> partyLines(const QString& party, bool withBalanceOnly);

/// The other side of each of a bill's links, as `e_no`, `date` and `amount`, by date.
std::optional<ResultSet> linksOf(const Row& bill);

inline const QString beyondBalance = "Amount can't be greater than Balance Adjust Amount";

/// Replaces a bill's links with the entered ones, whole or not at all. A new link is its payment's row with the matched
/// `amount`. It is refused when the bill, its links or a payment have changed since they were read, and when a link is
/// for more than its payment has left.
bool saveLinks(const Row& bill, const ResultSet& entered, const ResultSet& linksAsRead = {});
