#pragma once

#include <QString>

/// Takes from the open database every table, column and index that the upgrade brings, and gives it the indexes that
/// were once named after their tables.
void makeDatabaseOlder();
/// Gives every user this stored password, in a column that is too narrow for a hash.
void makePasswordsOlder(const QString& stored);
