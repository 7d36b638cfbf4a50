#pragma once

#include "platform/database/sql.h"
#include "platform/values/result_set.h"

// What the reports that list posting lines have in common.

/// Which sides are listed, in the order in which the screens offer them.
enum class Sides { Both, Debits, Credits };

/// The condition on a column of "Dr" and "Cr"; none for both sides.
Sql onSides(const QString& column, Sides sides);

/// "Cr" for "Dr" and "Dr" for "Cr".
QString otherSide(const QString& side);

/// Appends the line's values as the list's columns hold them: a moment becomes its day, and NULL a blank.
Row& appendConverted(ResultSet& list, const Row& line);
