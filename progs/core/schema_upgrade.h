#pragma once

#include "progs/schema/schema.h"

/// Asks whether the other workstations have left the program, as each command that works on the whole database does.
bool othersHaveClosed();

/// System > Update Software: gives an older database the tables, columns and indexes that it lacks. Per-year tables
/// are those of the chosen year. It may be run any number of times.
void updateSoftware();

// The upgrade's steps. A per-year table is named without its code. When the catalogue cannot be read they stop after
// the message: see stopAfterFailure.

bool TableExists(const QString& table, schema::Scope scope);
bool FieldExists(const QString& table, const QString& column, schema::Scope scope);
bool SqlExistIndex(const QString& table, const QString& index, schema::Scope scope);
/// Whether the column of the passwords holds a hash, which needs more room than an older password did.
bool passwordsHaveRoom();

// These do nothing where the database is already as asked, and answer false after a failure.

bool widenPasswords();
/// The rows that are there get a blank or 0 in the new column; a date stays empty.
bool AddField(const QString& table, const Column& column, schema::Scope scope);
/// An index without a name is named after the table and its columns.
bool SqlCreateIndex(const QString& table, const Index& index, schema::Scope scope);
bool SqlDropIndex(const QString& table, const QString& index, schema::Scope scope);
