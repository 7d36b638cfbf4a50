#pragma once

#include "platform/database/database.h"

/// Creates every table and the starting rows in an empty database, whole or not at all. The first financial year
/// begins on 1 April of `calendarYear`. Throws a DatabaseError, also when the database has tables.
void createDatabase(Database& database, int calendarYear);
