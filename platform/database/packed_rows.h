#pragma once

#include "platform/database/dialect.h"

/// A server's driver takes nearly as long over each value of an answer as over its row, so an answer of many rows can
/// come as one text a row, `packed`, and be taken apart here. Each value is marked, so that NULL, an empty text and a
/// text with any character at all in it come back as they were stored.
struct PackedColumn {
    QString expression; ///< as a select list would have it
    Column column;      ///< its name in the rows, and its kind; a long text cannot be packed
};

/// A select list of the one column `packed`.
QString packedSelectList(const Dialect& dialect, const std::vector<PackedColumn>& columns);

/// The rows that a query with that select list answered, with the columns that were packed.
ResultSet unpacked(ResultSet packed, const std::vector<PackedColumn>& columns);
