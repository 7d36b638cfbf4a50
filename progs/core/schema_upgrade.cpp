#include "progs/core/schema_upgrade.h"

#include "progs/funcpr/statements.h"

#include <map>
#include <set>

using schema::Scope;

namespace {

// What has come since the oldest database in use was made. The schema says what each of them looks like.

const QStringList laterTables{"rec_type", "veh_ch_type", "vehicle_checks", "vehicle_km"};

const std::vector<std::pair<QString, QStringList>> laterColumns{
    {"company", {"auto_update_credit_pmt", "last_credit_dt", "wsdl_credit_card", "check_km"}},
    {"vehicle",
     {"meter_no", "permit_no", "cng_company", "ins_company", "ins_policy_no", "ins_amount", "hdfc_tid", "hdfc_tid_no",
      "amx_tid", "amx_tid_no", "km", "mdt_km", "last_quality_dt", "user_id", "user_id_quality", "user_id_maintenance"}},
    {"veh_issue", {"ret_location"}},
    {"vehicle_checks", {"job_card_no", "job_amount", "remarks"}},
    {"vehicle_image", {"image_q1", "image_q2", "image_q3", "image_q4", "image_q5", "image_q6", "image_d1", "image_d2"}},
    {"vehicle_quality_checks", {"remarks", "chk_yes", "chk_no"}},
    {"payment_receipt", {"server_id", "returned", "ret_dt", "man_rec_no", "driver_id", "rec_type", "rec_sl_no"}},
    {"driver", {"driver_id"}}};

/// These once had a single index, named after the table.
const QStringList tablesWithOlderIndex{"vehicle", "vehicle1", "vehicle2", "tyre1",    "purchase", "purchase1",
                                       "sales",   "sales1",   "veh_exp",  "veh_exp1", "vd_exp",   "vd_exp1"};

QString storedName(const QString& table, Scope scope)
{
    return unquoted(scope == Scope::PerYear ? FinTable(table.trimmed()) : table.trimmed());
}

bool isTableName(const QString& table, Scope scope)
{
    if (table.trimmed().isEmpty())
        return refuse("Invalid TableName");
    return scope == Scope::Global || !state()._comp_path.isEmpty() || refuse("Invalid In Financial Year");
}

bool isColumnName(const QString& column)
{
    return !column.trimmed().isEmpty() || refuse("Invalid Column Name");
}

bool catalogueLists(const Sql& catalogue, const QString& name)
{
    return requireRows(catalogue).find("name", name.trimmed()) != nullptr;
}

/// The engines differ in whether one statement makes the change, so it is always a unit of work.
bool change(const QString& notice, const std::function<void(Database&)>& steps)
{
    const Progress progress(notice);
    return unitOfWork([&] { return withDatabase(steps); });
}

bool createMissingTable(const schema::Table& table)
{
    return TableExists(table.name, table.scope) ||
           change("Creating " + table.name.toUpper() + " ...",
                  [&](Database& database) { database.createTable(table.name, table.columns); });
}

/// Answers how many could not be added.
int addMissingColumns()
{
    int failures = 0;
    for (const auto& [name, columns] : laterColumns) {
        const schema::Table& table = *schema::findTable(name);
        for (const QString& column : columns)
            failures += !AddField(name, *findColumn(table.columns, column), table.scope);
    }
    return failures;
}

const Column& passwordColumn()
{
    return *findColumn(schema::findTable("users")->columns, "details");
}

/// Answers how many could not be dropped or created.
int renewIndexes(const schema::Table& table)
{
    int failures = 0;
    if (tablesWithOlderIndex.contains(table.name))
        failures += !SqlDropIndex(table.name, table.storedName(state()._comp_path), table.scope);
    for (const Index& index : table.indexes(state()._comp_path)) {
        // An older table is never given the column that keeps lines in order, so it goes without an index on it.
        if (!index.columns.contains("row_no") || FieldExists(table.name, "row_no", table.scope))
            failures += !SqlCreateIndex(table.name, index, table.scope);
    }
    return failures;
}

const Column& accountColumn()
{
    return *findColumn(schema::findTable("mast")->columns, "account_no");
}

/// Gives every year's copy of a ledger one account number, in every year, as the program once matched the years: by
/// name, or else by code and sub-group when the other year's name is no longer in the year. Ledgers that have a number
/// keep it, so that it may be run again.
bool numberAccounts()
{
    const ResultSet years = UseTable("fin_year", {}, "fin_year");
    int failures = 0;
    for (const Row& year : years) {
        const QString ledgers = unquoted(yearTable("mast", year["fin_code"].text()));
        if (!catalogueLists(dialect().listColumns(ledgers), accountColumn().name))
            failures += !change("Creating " + accountColumn().name.toUpper() + " in " + ledgers.toUpper() + " ...",
                                [&](Database& database) { database.addColumn(ledgers, accountColumn()); });
    }
    if (failures > 0)
        return false;

    return change("Numbering the ledgers of every year ...", [&](Database& database) {
        std::vector<std::pair<QString, ResultSet>> all;
        qint64 highest = 0;
        for (const Row& year : years) {
            const QString ledgers = yearTable("mast", year["fin_code"].text());
            all.emplace_back(ledgers,
                             database.run("select ac_desc, aac_no, grsubdesc, account_no from " + ledgers).rows);
            for (const Row& ledger : all.back().second)
                highest = std::max(highest, ledger["account_no"].whole());
        }
        const auto key = [](const Value& value) { return value.text().trimmed().toCaseFolded(); };
        std::map<QString, qint64> byName; // as the latest year before names them
        std::map<std::pair<QString, QString>, std::pair<qint64, QString>> byCode; // with the name that year gave it
        for (auto& [ledgers, rows] : all) {
            std::set<QString> names;
            std::set<qint64> taken;
            for (const Row& ledger : rows) {
                names.insert(key(ledger["ac_desc"]));
                if (ledger["account_no"].whole() > 0)
                    taken.insert(ledger["account_no"].whole());
            }
            const auto isFree = [&](qint64 account) { return account > 0 && !taken.contains(account); };
            for (Row& ledger : rows) {
                if (ledger["account_no"].whole() > 0)
                    continue;
                qint64 account = 0;
                const auto code = std::pair(key(ledger["aac_no"]), key(ledger["grsubdesc"]));
                if (const auto named = byName.find(key(ledger["ac_desc"]));
                    named != byName.end() && isFree(named->second))
                    account = named->second;
                else if (const auto coded = byCode.find(code);
                         coded != byCode.end() && isFree(coded->second.first) && !names.contains(coded->second.second))
                    account = coded->second.first;
                else
                    account = ++highest;
                taken.insert(account);
                ledger["account_no"] = account;
                database.run(Sql("update " + ledgers + " set account_no = ?", {account}) +
                             where(keyIs("ac_desc", ledger["ac_desc"])));
            }
            for (const Row& ledger : rows) {
                byName[key(ledger["ac_desc"])] = ledger["account_no"].whole();
                byCode[{key(ledger["aac_no"]), key(ledger["grsubdesc"])}] = {ledger["account_no"].whole(),
                                                                             key(ledger["ac_desc"])};
            }
        }
    });
}

} // namespace

bool othersHaveClosed()
{
    return askYesNo("Make sure that all user are closed. Continue?");
}

void updateSoftware()
{
    if (!othersHaveClosed())
        return;
    for (const QString& name : laterTables) {
        if (!createMissingTable(*schema::findTable(name)))
            return;
    }
    int failures = addMissingColumns();
    failures += !numberAccounts();
    failures += !widenPasswords();
    for (const schema::Table& table : schema::tables())
        failures += renewIndexes(table);

    if (failures == 0)
        DispMess("Updation Complete.");
    else
        DispMess(QString("The update is incomplete: %1 of its steps failed.").arg(failures));
}

bool passwordsHaveRoom()
{
    const ResultSet users = CreateCursor("users");
    const Column* stored = findColumn(users.columns(), passwordColumn().name);
    return !stored || stored->width == 0 || stored->width >= passwordColumn().width;
}

bool widenPasswords()
{
    // The column is made anew, as not every engine can alter one. Its values never leave the server, since a driver
    // may not read every byte of a legacy password.
    const auto move = [](Database& database, const QString& from, const QString& to) {
        database.addColumn("users", {to, Kind::Text, passwordColumn().width});
        database.run("update users set " + to + " = " + from);
        database.run("alter table users drop column " + from);
    };
    if (passwordsHaveRoom())
        return true;
    return change("Creating DETAILS in USERS ...", [&](Database& database) {
        move(database, "details", "details_kept");
        move(database, "details_kept", "details");
    });
}

bool TableExists(const QString& table, Scope scope)
{
    return isTableName(table, scope) && catalogueLists(dialect().listTables(), storedName(table, scope));
}

bool FieldExists(const QString& table, const QString& column, Scope scope)
{
    return isTableName(table, scope) && isColumnName(column) &&
           catalogueLists(dialect().listColumns(storedName(table, scope)), column);
}

bool SqlExistIndex(const QString& table, const QString& index, Scope scope)
{
    return isTableName(table, scope) && catalogueLists(dialect().listIndexes(storedName(table, scope)), index);
}

bool AddField(const QString& table, const Column& column, Scope scope)
{
    if (!isTableName(table, scope) || !isColumnName(column.name))
        return false;
    if (column.kind == Kind::Assigned || column.kind == Kind::RowVersion) // not every engine can add these
        return refuse("Invalid Field Type");
    if (FieldExists(table, column.name, scope))
        return true;

    const QString name = storedName(table, scope);
    return change("Creating " + column.name.toUpper() + " in " + name.toUpper() + " ...", [&](Database& database) {
        database.addColumn(name, column);
        if (column.kind != Kind::Date && column.kind != Kind::DateTime)
            database.run(
                {"update " + quoted(name) + " set " + quoted(column.name) + " = ?", {Value().as(column.kind)}});
    });
}

bool SqlCreateIndex(const QString& table, const Index& index, Scope scope)
{
    if (!isTableName(table, scope) || !isColumnName(index.columns))
        return false;
    const QString name = storedName(table, scope);
    const Index named = index.name.isEmpty() ? schema::indexOn(name, index.columns) : index;
    return SqlExistIndex(table, named.name, scope) ||
           change("Creating Index " + named.name.toUpper() + " on " + name.toUpper(),
                  [&](Database& database) { database.createIndex(name, named); });
}

bool SqlDropIndex(const QString& table, const QString& index, Scope scope)
{
    if (!isTableName(table, scope))
        return false;
    const QString name = storedName(table, scope);
    return !SqlExistIndex(table, index, scope) || change("Droping Index " + index.toUpper() + " on " + name.toUpper(),
                                                         [&](Database& database) { database.dropIndex(name, index); });
}
