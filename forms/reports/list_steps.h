#pragma once

#include "libs/report_output.h"
#include "libs/screens/screen.h"

// Steps that the screens which list ledgers, lines and debts have in common.

/// Today, or the chosen year's last day when today lies outside that year.
inline QDate proposedOnDate()
{
    const QDate today = QDate::currentDate();
    return today < state()._fi_st_dt || today > state()._fi_ed_dt ? state()._fi_ed_dt : today;
}

/// The check of a combo box that takes any text while it is typed.
inline bool isListed(mcombobox* box)
{
    return box->isEmpty() || box->chosenRow() || box->refuse("Please select from list.");
}

/// Writes the rows to a file of the clerk's choice, and goes back to the grid's first line.
inline void saveToExcel(const ResultSet& rows, spreadsheet::Format format, DataGrid* grid)
{
    exportToExcel(rows, {format, "Save to Excel", "Save"});
    grid->moveTo(0);
}
