// dravona-sqlite: the embedded file's comparison of names for other tools that load SQLite extensions, such as
// SQLite's own command-line tool: sqlite3 -cmd ".load FOLDER/dravona-sqlite" dravona.db
// With it they compare, sort, insert, make indexes again and check the file as the program does.

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/database/sqlite_names.h"

#ifdef _WIN32
__declspec(dllexport)
#endif
    // NOLINTNEXTLINE(readability-identifier-naming): SQLite finds it by this name, made from the file's
    extern "C" int sqlite3_dravonasqlite_init(sqlite3* database, char**, const sqlite3_api_routines* routines)
{
    SQLITE_EXTENSION_INIT2(routines);
    int outcome = sqlite3_create_collation(database, namesCollation, SQLITE_UTF8, nullptr, sqliteNames::compare);
    for (const int arguments : {2, 3}) {
        if (outcome == SQLITE_OK)
            outcome = sqlite3_create_function(database, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              sqliteNames::like, nullptr, nullptr);
    }
    return outcome;
}
