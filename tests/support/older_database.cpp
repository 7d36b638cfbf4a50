/*
 * Takes a database of the present structure back to an older one, so that an upgrade has something
 * to do. One entry point strips tables, indexes and columns and adds the indexes with the old
 * names; the other replaces the password column. Both assert the result of their work, so a change
 * that reports failure fails the test.
 */
#include "tests/support/older_database.h"

#include "tests/support/books.h"

namespace {

/// Only SQL Server lets an index have its table's name, so the other two engines are talked into it.
void addOlderIndex(Database& database, const QString& table)
{
    // The index covers the table's first column. PostgreSQL keeps tables and indexes in one
    // namespace but heeds case within quotes, so "VEHICLE" can stand beside vehicle.
    const QString on = " on " + quoted(table) + " (" + quoted(database.columnsOf(table)[0].name) + ")";
    const QString create = "create index \"" + table.toUpper() + u'"' + on;
    if (FreshDatabase::isOnServer()) {
        database.run(create);
        return;
    }
    // SQLite ignores case in names and refuses an index named like a table, so the index is made
    // under another name and renamed in the schema table, in its stored statement too. The reset
    // reloads the schema and ends the writing to it, which also frees the name "older" for the
    // next table.
    database.run("create index older" + on);
    database.run("pragma writable_schema = on");
    database.run({"update sqlite_schema set name = ?, sql = ? where name = 'older'", {table.toUpper(), create}});
    database.run("pragma writable_schema = reset");
}

void strip(Database& database)
{
    for (const QString table : {"rec_type", "veh_ch_type", "vehicle_checks", "vehicle_km"})
        database.run("drop table " + table);
    // Indexes go before columns, since SQLite and SQL Server refuse to drop a column that an index
    // uses. Those kept have the names that PostgreSQL and SQL Server give to primary keys.
    for (const QString& table : database.tables()) {
        for (const QString& index : database.indexesOf(table)) {
            if (!index.endsWith("_pkey") && !index.startsWith("pk__"))
                database.dropIndex(table, index);
        }
    }

    const std::pair<QString, QString> columns[] = {
        {"company", "auto_update_credit_pmt last_credit_dt wsdl_credit_card check_km"},
        {"vehicle", "meter_no permit_no cng_company ins_company ins_policy_no ins_amount hdfc_tid hdfc_tid_no amx_tid"
                    " amx_tid_no km mdt_km last_quality_dt user_id user_id_quality user_id_maintenance"},
        {"veh_issue", "ret_location"},
        {"vehicle_image", "image_q1 image_q2 image_q3 image_q4 image_q5 image_q6 image_d1 image_d2"},
        {"vehicle_quality_checks", "remarks chk_yes chk_no"},
        {"payment_receipt@1", "server_id returned ret_dt man_rec_no driver_id rec_type rec_sl_no"},
        {"driver", "driver_id"}};
    for (const auto& [table, names] : columns) {
        for (const QString& name : names.split(u' '))
            database.run("alter table " + quoted(table) + " drop column " + name);
    }
    for (const QString& table : database.tables()) {
        if (table.startsWith("mast@"))
            database.run("alter table " + quoted(table) + " drop column account_no");
    }

    // These come last, or the loop over the indexes above would drop them again.
    for (const char* table : {"vehicle", "vehicle1", "vehicle2", "tyre1", "purchase@1", "purchase1@1", "sales@1",
                              "sales1@1", "veh_exp@1", "veh_exp1@1", "vd_exp@1", "vd_exp1@1"})
        addOlderIndex(database, table);
}

} // namespace

void makeDatabaseOlder()
{
    ASSERT_TRUE(unitOfWork([] { return withDatabase(strip); }));
}

void makePasswordsOlder(const QString& stored)
{
    ASSERT_TRUE(withDatabase([&](Database& database) {
        // The column goes with its contents and comes back with a width of 10, which the given
        // password has to fit.
        database.run("alter table users drop column details");
        database.addColumn("users", {"details", Kind::Text, 10});
        database.run({"update users set details = ?", {stored}});
    }));
}
