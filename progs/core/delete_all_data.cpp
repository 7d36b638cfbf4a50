/*
 * Deletes rows, never tables, after a single question. Each table in the database is visited:
 * set-up tables are skipped, MAST and USERS keep some rows, and the others lose all of theirs. One
 * unit of work holds all the deletes.
 */
#include "progs/core/delete_all_data.h"

#include "progs/funcpr/passwords.h"
#include "progs/funcpr/settings.h"
#include "progs/funcpr/statements.h"

namespace {

/// BODY_TYPE, GR_ITEM and GR_TYPE are found only in older databases.
const QStringList setUpTables{"COMPANY", "BODY_TYPE", "CH_TYPE", "FIN_YEAR", "GR_ITEM", "GR_TYPE",
                              "GROUP_H", "GROUP_SH",  "ITEM_G",  "SOFTWARE", "VEH_TYPE"};

/// No condition means all of them.
Sql rowsThatGo(const QString& baseName)
{
    // Ledgers with a flag other than 0 stay; an empty flag counts as 0.
    if (baseName == "MAST")
        return "coalesce(flag, 0) = 0";
    if (baseName == "USERS")
        return {"coalesce(user_id, '') <> ?", {superUser}};
    return {};
}

void emptyTables(Database& database)
{
    Progress progress("Querying Tables ...");
    for (const QString& table : requireTables(database)) {
        // The part before "@" is compared, so every year's copy of a table follows the same rule.
        const QString baseName = table.section(u'@', 0, 0).toUpper();
        progress.show("Deleting " + baseName + "...");
        if (!setUpTables.contains(baseName))
            database.run("delete from " + quoted(table) + where(rowsThatGo(baseName)));
    }
}

} // namespace

bool isSuperPassword(const QString& typed)
{
    const QString hash = secret("SuperPasswordHash");
    return isSafeForm(hash) && passwordMatches(typed, hash);
}

bool Delete_Data_All()
{
    // Answering No is not a failure.
    if (!askYesNo("Are you sure wants to delete data?"))
        return true;
    if (!unitOfWork([] { return withDatabase(emptyTables); }))
        return false;
    DispMess("Data Deleted.");
    return true;
}
