/*
 * Looks through every table with a br_code column for the highest value and answers one more; the
 * count starts at 0, so without codes the answer is 1.
 */
#include "progs/accounts/branches.h"

#include "progs/funcpr/statements.h"

qint64 nextBranchCode()
{
    qint64 highest = 0;
    withDatabase([&](Database& database) {
        for (const QString& table : database.tables()) {
            if (findColumn(database.columnsOf(quoted(table)), "br_code")) {
                const ResultSet found = database.run("select max(br_code) as br_code from " + quoted(table)).rows;
                highest = std::max(highest, found[0]["br_code"].whole());
            }
        }
    });
    return highest + 1;
}
