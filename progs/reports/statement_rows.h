#pragma once

#include "progs/funcpr/statements.h"

// What the rows of all the final statements have in common.

inline const QString carriedForwardCaption = "Profit & Loss C/F";
inline const QString openingDifferenceCaption = "Diff. in Opening Balance";
inline const QString subGroupIndent(3, u' ');
inline const QString ledgerIndent(6, u' ');

/// No rows yet, with those columns and then columns of amounts.
inline ResultSet withAmounts(Columns columns, const QStringList& amounts)
{
    for (const QString& name : amounts)
        columns.push_back({name, Kind::Amount, 12});
    return ResultSet(std::move(columns));
}

/// Adds a row that has blanks and zeros in the columns that are not given, as a spreadsheet should show them.
inline Row& appendFilled(ResultSet& rows, std::initializer_list<std::pair<const char*, Value>> values = {})
{
    Row& row = rows.append(values);
    NullToVar(row);
    return row;
}
