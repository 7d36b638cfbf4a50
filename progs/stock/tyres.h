#pragma once

#include "platform/values/result_set.h"

// What a purchase bill of the chosen year does to the tyres on its lines.

/// Whether the tyre exists and is not on the stored lines of the bill being edited.
bool isAnothersTyre(const QString& tyre_no, const Row* editedBill);
bool anyTyreIssued(const Row& bill);
/// Creates the new tyres, and gives the others their purchase details anew; their history stays as it is.
bool recordBoughtTyres(const Row& bill, const ResultSet& lines);
/// The bill's lines must still be stored.
bool deleteBoughtTyres(const Row& bill);

/// The distinct values of `tyre_make` or of `tyre_type` on the year's bills.
ResultSet boughtTyreNames(const QString& column);
inline const QStringList tyrePatterns{"LUG", "RIB"};
