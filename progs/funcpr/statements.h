#pragma once

#include "progs/funcpr/connection.h"
#include "progs/funcpr/messages.h"
#include "progs/funcpr/public_state.h"

// The statement runner. Each procedure shows the database's message when its statement fails.
// A per-year table is named through FinTable.

/// Runs a statement that answers no rows.
bool RunOnSql(const Sql& statement);
/// Runs a query, showing "Querying name ..." meanwhile unless the name is empty. Nothing when it fails.
std::optional<ResultSet> RunOnSql(const Sql& query, const QString& name);
/// Moves a query's answer into `rows`; false when the query failed.
bool keepRows(ResultSet& rows, std::optional<ResultSet> answer);

/// Appends the table's rows that meet the condition to the local rows, column by column.
/// Without an order they come as they were stored.
bool SubRecord(const QString& table, ResultSet& rows, const Sql& condition, const QString& order = {});

/// Whether the row is still as it was read; says so when it is not. `key` finds it by index.
bool BefEditDelete(qint64 rowId, const QString& table, const Sql& key);
/// The condition that addresses a row as it was read.
Sql rowIdIs(qint64 rowId);
/// Says that a row has changed under the clerk's hands, fails the unit of work and answers false.
bool reportLostRow();

/// Writes a line of the user log.
bool AddUserDet(const QString& text);

/// Every table, for a command that goes through them all. Finding none is a DatabaseError, not a job well done.
QStringList requireTables(Database& database);

// These have no way to answer a failure, and stop after its message: see stopAfterFailure.

ResultSet requireRows(const Sql& query);
ResultSet UseTable(const QString& table, const Sql& condition = {}, const QString& order = {});
/// The first value of the first row; NULL, which reads as 0, when there is none.
Value ExecuteScaller(const Sql& query);
/// The same as a text, with numbers rounded to whole ones.
QString ExecuteScallerStr(const Sql& query);
bool anyRow(const QString& table, const Sql& condition);
/// The greatest number of the column plus one. It is reserved only inside a unit of work.
qint64 GiveNewRecId(const QString& table, const QString& column, const Sql& condition = {});
/// An empty result set with the table's columns and their widths, but for the row version.
ResultSet CreateCursor(const QString& table);
DateTime GiveSQLDateTime();
QDate GiveSQLDate();
/// The per-year table of that name in every financial year.
QStringList tablesOfEveryYear(const QString& table);
/// The one row of COMPANY; a blank one when the table is empty.
Row companyRow();

/// Gives each NULL the blank of its column's kind.
void NullToVar(Row& row);
/// The letter of a column's kind: I, N, C, M, T, D or L; U when there is no such column.
QChar FTYPE(const Columns& columns, const QString& name);
/// "05/10/2024" or "05/10/2024 15:30:00" for 10 May; "" for anything but a date.
QString DateToMDY(const Value& date);
QString SqlIIF(const QString& condition, const QString& first, const QString& second);
