#pragma once

#include "platform/values/result_set.h"

// The stock rule: an item's `qoh` at a branch is its opening, plus the year's purchases there, less the year's issues.
// The figure is moved step by step and never worked out afresh. A missing row counts as no stock.
// Whatever here reads in order to write belongs inside a unit of work.

enum class Flow { In, Out };

/// Moves a branch's stock by the `qty` of each line's `item_code`.
bool moveStock(qint64 br_code, const ResultSet& lines, Flow flow);

struct Shortage {
    QString item_code;
    Money available;
};
/// The first item, by code, of which the lines take more than the branch holds together with `givenBack`.
std::optional<Shortage> firstShortage(qint64 br_code, const ResultSet& lines, const ResultSet& givenBack = {});

/// Whether the year has a purchase or an issue of the item at the branch.
bool hasMovements(const QString& item_code, qint64 br_code);
/// Carries an item's new code into the year's lines. Other years have items of their own.
bool followItemCode(const QString& from, const QString& to);

/// Gives an item's edited branch rows their stock: the opening, and whatever has moved the stored row up to now.
/// A row names the branch under which it was read in `stored_br`, and may have the flag `removed`.
/// A stored row that came into being during the edit is added.
void carryStockOver(ResultSet& edited, const ResultSet& stored);
