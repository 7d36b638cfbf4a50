#pragma once

// The comparison and the `like` of names, as SQLite calls them: the program's connections register them, and so does
// dravona-sqlite for other tools. Each includes this after its own SQLite header, which for an extension routes the
// calls through the table of routines that SQLite lends it.

#include "platform/database/names.h"

#include <optional>
#include <string_view>

namespace sqliteNames {

inline std::string_view bytesOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text ? text : "", size_t(sqlite3_value_bytes(value))};
}

inline int compare(void*, int oneSize, const void* one, int otherSize, const void* other)
{
    return compareNames({static_cast<const char*>(one), size_t(oneSize)},
                        {static_cast<const char*>(other), size_t(otherSize)});
}

/// Stands in for SQLite's `like`, which folds A to Z alone.
inline void like(sqlite3_context* context, int count, sqlite3_value** values)
{
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    }
    const auto escape = count == 3 ? std::optional(bytesOf(values[2])) : std::nullopt;
    const std::optional<bool> matched = likeNames(bytesOf(values[0]), bytesOf(values[1]), escape);
    if (!matched)
        return sqlite3_result_error(context, escapeIsNotALetter, -1);
    sqlite3_result_int(context, *matched);
}

} // namespace sqliteNames
