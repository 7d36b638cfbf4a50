#include "setup/new_database.h"

#include "progs/funcpr/posting_engine.h"
#include "progs/schema/schema.h"
#include "setup/add_trans.h"

namespace {

enum Trait {
    Fixed = 1,    ///< the program names it, so it can be neither renamed nor deleted
    Parties = 2,  ///< its ledgers have addresses
    Detailed = 4, ///< the final statements list its ledgers one by one
    Bank = 8,
    VehicleExpense = 16
};

struct Ledger {
    QString name;
    int traits = 0;
};

struct SubGroup {
    QString name;
    int traits = 0;
    std::vector<Ledger> ledgers;
};

struct Head {
    QString name;
    QString behaviour;
    QString prefix;
    std::vector<SubGroup> subGroups;
};

/// In the order in which the final statements show them.
std::vector<Head> startingChart()
{
    using namespace fixedLedger;
    // clang-format off
    return {
        {"Fixed Assets", "Assets", "AS", {{"Vehicles and Equipment", Detailed}}},
        {"Current Assets", "Assets", "AS",
         {{"Cash In Hand", Fixed | Detailed, {{"Cash"}}},
          {"Bank Accounts", Fixed | Parties | Detailed, {{"Bank", Bank}}},
          {"DRIVER", Fixed | Parties},
          {"Sundry Debtors", Parties},
          {"Loans and Advances", Parties}}},
        {"Capital Account", "Capital & Liabilities", "LI",
         {{"OWNER", Fixed | Parties | Detailed, {{"Capital"}}},
          {"Reserves and Surplus", Fixed | Detailed, {{openingBalance, Fixed}}}}},
        {"Loans", "Capital & Liabilities", "LI", {{"Secured Loans", Parties | Detailed}}},
        {"Current Liabilities", "Capital & Liabilities", "LI",
         {{"Sundry Creditors", Fixed | Parties},
          {"Sundry Creditors (R & M )", Fixed | Parties},
          {"Sundry Creditors (Tyres)", Fixed | Parties},
          {"Security Deposits", Fixed, {{securityAdvance, Fixed}}},
          {"Duties and Taxes", Detailed}}},
        {"Direct Income", "Income(Trading)", "TI", {{"Rental Income", Fixed | Detailed, {{vehicleRental, Fixed}}}}},
        {"Direct Expenses", "Expense(Trading)", "TE",
         {{"Purchase Accounts", Fixed | Detailed, {{purchaseStock, Fixed}, {purchaseTyre, Fixed}}},
          {"Vehicle Running Expenses", Detailed,
           {{"Vehicle Repairs", VehicleExpense}, {"Vehicle Insurance and Permits", VehicleExpense}}}}},
        {"Indirect Income", "Income(P&L)", "PI", {{"Other Income", Detailed}}},
        {"Indirect Expenses", "Expense(P&L)", "PE",
         {{"Administrative Expenses", Fixed | Detailed, {{discount, Fixed}, {"Office Expenses"}, {"Salaries"}}}}},
    };
    // clang-format on
}

/// Gives the codes of one level of the chart: the prefix and a number, counted in the order of the names.
class Codes {
public:
    void add(const QString& prefix, const QString& name)
    {
        m_names[prefix] << name;
        m_names[prefix].sort(Qt::CaseInsensitive);
    }
    QString of(const QString& prefix, const QString& name) const
    {
        return prefix + QString::number(m_names[prefix].indexOf(name) + 1);
    }

private:
    QHash<QString, QStringList> m_names;
};

void insertChart(Database& database, const QString& yearCode)
{
    const std::vector<Head> chart = startingChart();
    Codes heads;
    Codes subGroups;
    Codes ledgers;
    for (const Head& head : chart) {
        heads.add(head.prefix, head.name);
        for (const SubGroup& subGroup : head.subGroups) {
            subGroups.add(head.prefix, subGroup.name);
            for (const Ledger& ledger : subGroup.ledgers)
                ledgers.add(head.prefix, ledger.name);
        }
    }

    int headOrder = 0;
    qint64 accounts = 0;
    for (const Head& head : chart) {
        const QString headCode = heads.of(head.prefix, head.name);
        int order = 0;
        bool holdsFixed = false;
        for (const auto& [name, traits, itsLedgers] : head.subGroups) {
            const QString code = subGroups.of(head.prefix, name);
            holdsFixed |= bool(traits & Fixed);
            database.run(
                {"insert into group_sh (grsubdesc, grdesc, grcode1, beha, code1, acpt_add, order_no, pl_bs_det, flag)"
                 " values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {name, head.name, headCode, head.behaviour, code, bool(traits & Parties), ++order,
                  bool(traits & Detailed), bool(traits & Fixed)}});
            for (const Ledger& ledger : itsLedgers) {
                database.run(
                    {"insert into " + yearTable("mast", yearCode) +
                         " (ac_desc, grsubdesc, code1, aac_no, y_obal, drcr, br_code, bank_acc, veh_exp, flag,"
                         " account_no) values (?, ?, ?, ?, 0, '', 0, ?, ?, ?, ?)",
                     {ledger.name, name, code, ledgers.of(head.prefix, ledger.name), bool(ledger.traits & Bank),
                      bool(ledger.traits & VehicleExpense), bool(ledger.traits & Fixed), ++accounts}});
            }
        }
        database.run({"insert into group_h (grdesc, beha, grcode1, order_no, flag) values (?, ?, ?, ?, ?)",
                      {head.name, head.behaviour, headCode, ++headOrder, holdsFixed}});
    }
}

void createTables(Database& database, schema::Scope scope, const QString& yearCode = {})
{
    for (const schema::Table& table : schema::tables()) {
        if (table.scope != scope)
            continue;
        database.createTable(table.storedName(yearCode), table.columns);
        for (const Index& index : table.indexes(yearCode))
            database.createIndex(table.storedName(yearCode), index);
    }
}

void requireEmpty(Database& database)
{
    if (!database.tables().isEmpty())
        throw DatabaseError("The database already has tables. Nothing was changed.", DatabaseError::raisedByProcedure);
}

/// Answers a warning when it may not: the database works without, but each report then waits for other people's saves.
QString letReadersPassWriters(Database& database)
{
    const Dialect& dialect = database.dialect();
    if (dialect.readsSnapshots().isEmpty())
        return {};
    try {
        const Row setting = database.run(dialect.readsSnapshots()).rows.firstOrBlank();
        if (!setting["is_on"].flag())
            database.run(dialect.switchSnapshotsOn(setting["name"].text()));
        return {};
    } catch (const DatabaseError& error) {
        return "READ_COMMITTED_SNAPSHOT could not be switched on. Have the database's owner switch it on while nobody"
               " else is connected, or reports will wait for other people's saves. The server said: " +
               error.text();
    }
}

} // namespace

QString createDatabase(Database& database, int calendarYear)
{
    requireEmpty(database);
    QString warning = letReadersPassWriters(database);

    Transaction transaction(database);
    requireEmpty(database); // another set-up may have held the lock first

    for (const QString& statement : database.dialect().bookkeeping())
        database.run(statement);
    createTables(database, schema::Scope::Global);
    if (database.dialect().hasStoredProcedures())
        database.run(addTransProcedure);

    database.run("insert into software (soft_name, comp_name) values ('Dravona', 'Korvex')");
    database.run("insert into company (comp_name, branch_vehicle, auto_update_driver, auto_update_credit_pmt, check_km)"
                 " values ('Korvex', 0, 0, 0, 0)");
    database.run({"insert into users (user_id, details, entry_days, audit_ac) values (?, '', 0, 0)", {superUser}});
    database.run({"insert into fin_year (fin_year, defa_comp) values (?, 1)",
                  {QString("%1-%2").arg(calendarYear).arg(calendarYear + 1)}});

    const QString yearCode = database.run("select fin_code from fin_year").rows[0].at(0).text();
    createTables(database, schema::Scope::PerYear, yearCode);
    insertChart(database, yearCode);
    transaction.commit();
    return warning;
}
