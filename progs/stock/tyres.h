#pragma once

#include "platform/values/result_set.h"

// What a purchase bill of the chosen year does to the tyres on its lines. A deleted tyre leaves its line behind and its
// number free, so the tyre that has a line's number need not be that bill's own.
// `storedBill` is the bill as it was before the edit, whose lines are still stored; it is null for a new one.

/// Refuses to take an issued tyre off its bill, or to change its price there or in the tyre master: its history, and so
/// its charge, start from it.
inline const QString tyreIssued = "Tyre Issued. Access Denied";

/// Whether the tyre exists and is not on the stored lines of the bill being edited.
bool isAnothersTyre(const QString& tyre_no, const Row* storedBill);
/// The numbers of the bill's own tyres that have been issued.
QStringList issuedTyres(const Row& storedBill);
/// The stored lines of those tyres. Their amounts are where the tyres' histories, and so their charges, start.
ResultSet issuedLines(const Row& storedBill);
/// One of the bill's own tyres that was issued before that day, and the day on which it was; none when there is none.
/// The bill cannot take that date, since the tyre's history would then begin before its purchase.
std::optional<std::pair<QString, QDate>> issuedBefore(const Row& storedBill, QDate day);
/// Creates the tyres of the new lines, and writes to the bill's other tyres what has changed on it, and no more: a
/// corrected number renames its tyre, a new price is the value of a tyre not yet issued, and a line that the bill has
/// lost takes its tyre with it.
bool recordBoughtTyres(const Row& bill, const ResultSet& lines, const Row* storedBill);
bool deleteBoughtTyres(const Row& storedBill);

/// The distinct values of `tyre_make` or of `tyre_type` on the year's bills.
ResultSet boughtTyreNames(const QString& column);
inline const QStringList tyrePatterns{"LUG", "RIB"};
