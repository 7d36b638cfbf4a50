#pragma once

#include "progs/funcpr/statements.h"

// Write local rows to a table. Texts are trimmed, and a number or text too large for its column is refused with a
// plain message. Row versions and the numbers that the database assigns are never sent.

/// Whether a failure also offers to show the statement with its values.
enum class OnFailure { Report, OfferStatement };

bool Insert_On_Sql(const QString& table, const Row& row, OnFailure onFailure = OnFailure::Report);
/// Inserts the row and answers the number that the database gave it in the column `key`; nothing after a failure.
std::optional<qint64> insertNumbered(const QString& table, const Row& row, const QString& key);

/// Writes the row's columns over the rows that meet the condition, or over all without one.
/// Answers how many they were; nothing after a failure.
std::optional<qint64> Update_On_Sql(const QString& table, const Row& row, const Sql& condition = {},
                                    OnFailure onFailure = OnFailure::Report);

/// Inserts, in their order, the rows that pass the test, with blanks in the place of NULLs.
/// Columns that the table lacks are the screen's own, and are left out.
bool AddInSubRecord(const QString& table, const ResultSet& rows, const RowTest& test = {});

/// Carries a changed name or number into another table's column.
bool replaceValue(const QString& table, const QString& column, const Value& from, const Value& to,
                  const Sql& condition = {});
/// The condition must not be empty: a filter that came out empty would take every row with it.
bool deleteRows(const QString& table, const Sql& condition);
