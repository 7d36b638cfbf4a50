// dravona-sqlite: the embedded file's comparison of names for other tools that load SQLite extensions, such as
// SQLite's own command-line tool: sqlite3 -cmd ".load FOLDER/dravona-sqlite" dravona.db
// With it they compare, sort, insert, make indexes again and check the file as the program does.

#include "platform/database/names.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

std::string_view bytesOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text ? text : "", size_t(sqlite3_value_bytes(value))};
}

int compare(void*, int oneSize, const void* one, int otherSize, const void* other)
{
    return compareNames({static_cast<const char*>(one), size_t(oneSize)},
                        {static_cast<const char*>(other), size_t(otherSize)});
}

void like(sqlite3_context* context, int count, sqlite3_value** values)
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

} // namespace

#ifdef _WIN32
__declspec(dllexport)
#endif
    // NOLINTNEXTLINE(readability-identifier-naming): SQLite finds it by this name, made from the file's
    extern "C" int sqlite3_dravonasqlite_init(sqlite3* database, char**, const sqlite3_api_routines* routines)
{
    SQLITE_EXTENSION_INIT2(routines);
    int outcome = sqlite3_create_collation(database, namesCollation, SQLITE_UTF8, nullptr, compare);
    for (const int arguments : {2, 3}) {
        if (outcome == SQLITE_OK)
            outcome = sqlite3_create_function(database, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              like, nullptr, nullptr);
    }
    return outcome;
}
