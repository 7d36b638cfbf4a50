#pragma once

#include "platform/database/database.h"

/// Creates every table and the starting rows in an empty database, whole or not at all. The first financial year
/// begins on 1 April of `calendarYear`. Throws a DatabaseError, also when the database has tables.
/// Answers what is left for the server's owner to do; "" when nothing is.
QString createDatabase(Database& database, int calendarYear);
