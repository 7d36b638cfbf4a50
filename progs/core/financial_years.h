#pragma once

#include "progs/funcpr/statements.h"

/// Sets the year's public state from its row of FIN_YEAR.
void chooseYear(const Row& year);

/// The calendar year in which the financial year of that day begins.
int yearBeginning(QDate day);
/// The rows of FIN_YEAR after the chosen year's, in their order.
ResultSet laterYears();

/// The code of the year that begins in that calendar year; "" when there is no such year.
QString codeOfYearBeginning(int calendarYear);

/// Makes a new year's tables after the previous year's: all empty but the ledgers, which lose their openings.
bool createYearTables(const QString& previousCode, const QString& newCode);
bool dropYearTables(const QString& code);
