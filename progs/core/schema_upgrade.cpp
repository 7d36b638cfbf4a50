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

enum class Outcome { Done, Failed, Declined };

struct YearsLedgers {
    QString year;
    QString table;
    ResultSet rows;
};

QString foldedName(const Value& name)
{
    return name.text().trimmed().toCaseFolded();
}

/// The ledgers whose names differ only in the capitals of a letter beyond A to Z, which an older program took for two
/// names and this one for one, so that no account could tell them apart.
QStringList twinsOf(const std::vector<YearsLedgers>& all)
{
    QStringList twins;
    for (const auto& [year, table, rows] : all) {
        std::map<QString, QString> seen;
        for (const Row& ledger : rows) {
            const QString name = ledger["ac_desc"].text().trimmed();
            if (const auto [first, isNew] = seen.try_emplace(foldedName(name), name); !isNew)
                twins << year + ": " + first->second + " and " + name;
        }
    }
    return twins;
}

/// The ledgers that are given an account now and whose account the year before or after theirs lacks, year by year.
QStringList unlinkedOf(const std::vector<YearsLedgers>& all, const std::vector<std::set<QString>>& numbered)
{
    std::vector<std::set<qint64>> accounts;
    for (const YearsLedgers& year : all) {
        accounts.emplace_back();
        for (const Row& ledger : year.rows)
            accounts.back().insert(ledger["account_no"].whole());
    }
    QStringList unlinked;
    for (size_t i = 0; i < all.size(); ++i) {
        QStringList names;
        for (const Row& ledger : all[i].rows) {
            const qint64 account = ledger["account_no"].whole();
            const bool isAlone = (i > 0 && !accounts[i - 1].contains(account)) ||
                                 (i + 1 < all.size() && !accounts[i + 1].contains(account));
            if (isAlone && numbered[i].contains(foldedName(ledger["ac_desc"])))
                names << ledger["ac_desc"].text().trimmed();
        }
        names.sort(Qt::CaseInsensitive);
        constexpr int shown = 20; // so that the question fits on the screen
        if (names.size() > shown)
            names = names.mid(0, shown) << QString("and %1 more").arg(names.size() - shown);
        if (!names.isEmpty())
            unlinked << all[i].year + ": " + names.join(", ");
    }
    return unlinked;
}

/// Gives every year's copy of a ledger one account number, in every year: a ledger is one account with the ledger of
/// its name in the nearest earlier year that has one, as the transfer of the older program carried it. A code proves
/// nothing, since Update Accounts Nos gives the codes out again by name, so a ledger renamed in one year is not joined
/// to its copy in another: the clerk is told which ledgers stand alone, and may rename them first. Ledgers that have a
/// number keep it, so that it may be run again, unless another ledger of their year has it too.
Outcome numberAccounts()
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
        return Outcome::Failed;

    std::vector<YearsLedgers> all;
    qint64 highest = 0;
    for (const Row& year : years) {
        const QString ledgers = yearTable("mast", year["fin_code"].text());
        all.push_back({year["fin_year"].text(), ledgers, requireRows("select ac_desc, account_no from " + ledgers)});
        for (const Row& ledger : all.back().rows)
            highest = std::max(highest, ledger["account_no"].whole());
    }
    if (const QStringList twins = twinsOf(all); !twins.isEmpty()) {
        DispMess("These ledgers differ only in the capitals of a letter, and this program takes them for one name:\n" +
                 twins.join(u'\n') +
                 "\nNo ledger was given its account. Rename one of each pair in Ledger Master, and run Update Software "
                 "again.");
        return Outcome::Failed;
    }

    std::map<QString, qint64> byName; // as the latest year before names them
    std::vector<std::set<QString>> numbered;
    for (auto& [year, ledgers, rows] : all) {
        // An earlier update gave such a pair one account, which both keep after one of them is renamed. They are
        // numbered again, as if they had none.
        std::map<qint64, int> holders;
        for (const Row& ledger : rows)
            ++holders[ledger["account_no"].whole()];
        for (Row& ledger : rows) {
            if (holders[ledger["account_no"].whole()] > 1)
                ledger["account_no"] = 0;
        }
        std::set<qint64> taken;
        for (const Row& ledger : rows) {
            if (ledger["account_no"].whole() > 0)
                taken.insert(ledger["account_no"].whole());
        }
        numbered.emplace_back();
        for (Row& ledger : rows) {
            if (ledger["account_no"].whole() > 0)
                continue;
            const auto named = byName.find(foldedName(ledger["ac_desc"]));
            const qint64 account = named != byName.end() && !taken.contains(named->second) ? named->second : ++highest;
            taken.insert(account);
            ledger["account_no"] = account;
            numbered.back().insert(foldedName(ledger["ac_desc"]));
        }
        for (const Row& ledger : rows)
            byName[foldedName(ledger["ac_desc"])] = ledger["account_no"].whole();
    }

    if (const QStringList unlinked = unlinkedOf(all, numbered);
        !unlinked.isEmpty() &&
        !askYesNo("These ledgers have no ledger of their name in the year before or after theirs, and each becomes an "
                  "account of its own:\n" +
                  unlinked.join(u'\n') +
                  "\nA ledger renamed in one year is one account with its copy in another only under one name. To "
                  "join them, answer No, give them one name in Ledger Master, and run Update Software again.\n"
                  "Go on?"))
        return Outcome::Declined;

    const bool done = change("Numbering the ledgers of every year ...", [&](Database& database) {
        for (size_t i = 0; i < all.size(); ++i) {
            for (const Row& ledger : all[i].rows) {
                if (numbered[i].contains(foldedName(ledger["ac_desc"])))
                    database.run(Sql("update " + all[i].table + " set account_no = ?", {ledger["account_no"]}) +
                                 where(keyIs("ac_desc", ledger["ac_desc"])));
            }
        }
    });
    return done ? Outcome::Done : Outcome::Failed;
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
    const Outcome numbering = numberAccounts();
    if (numbering == Outcome::Declined)
        return;
    failures += numbering == Outcome::Failed;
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
