/*
 * Works with financial years, which run from 1 April to 31 March, and with the tables that each
 * year owns. A year's code is the part after "@" in the names of its tables. chooseYear puts that
 * code and the year's dates into the shared state, and laterYears depends on it. createYearTables
 * finds the previous year's tables in the database, copies their columns under the new code, fills
 * the ledgers and then adds the indexes.
 */
#include "progs/core/financial_years.h"

#include "progs/schema/schema.h"

namespace {

/// The names, without "@" and the code, of the tables that the database holds for a year.
QStringList tablesOfYear(Database& database, const QString& code)
{
    QStringList names;
    for (const QString& table : requireTables(database)) {
        // Code 3 matches "mast@3" but not "mast@13". Without the test for "@", section() would
        // return a plain name whole, and it could be taken for a code.
        if (table.contains(u'@') && table.section(u'@', -1) == code)
            names << table.section(u'@', 0, -2);
    }
    return names;
}

/// The tables of an older database may lack a column that an index needs; the upgrade adds both.
void createIndexes(Database& database, const schema::Table& table, const QString& code)
{
    const QString name = table.storedName(code);
    const Columns columns = database.columnsOf(name);
    for (const Index& index : table.indexes(code)) {
        const auto keys = sortKeys(index.columns);
        if (std::all_of(keys.begin(), keys.end(), [&](const SortKey& key) { return findColumn(columns, key.column); }))
            database.createIndex(name, index);
    }

    // An engine that copies a table by itself leaves the primary key behind.
    if (database.dialect().copyColumns(name, name).isEmpty())
        return;
    for (const Column& column : table.columns) {
        if (column.kind == Kind::Assigned && findColumn(columns, column.name))
            database.createIndex(name, schema::indexOn(name, column.name));
    }
}

void copyLedgers(Database& database, const QString& from, const QString& to)
{
    QStringList names;
    for (const Column& column : database.columnsOf(from)) {
        if (column.kind != Kind::RowVersion && column.kind != Kind::Assigned)
            names << quoted(column.name);
    }
    // The same column list stands on both sides, so each value reaches its own column whatever the
    // order in the new table.
    database.run(QString("insert into %1 (%2) select %2 from %3").arg(to, names.join(", "), from));
    database.run("update " + to + " set y_obal = 0, drcr = ''");
}

} // namespace

void chooseYear(const Row& year)
{
    PublicState& now = state();
    const QString text = year["fin_year"].text().trimmed();
    // The text must begin and end with a four-digit year: "2023-2024" gives 1 April 2023 to 31
    // March 2024.
    now._fi_st_dt = QDate(text.left(4).toInt(), 4, 1);
    now._fi_ed_dt = QDate(text.right(4).toInt(), 3, 31);
    // The working date is today's, and never the first day that another year left behind.
    const QDate today = QDate::currentDate();
    // On 10 May 2024, choosing 2023-2024 sets 1 April 2023, while choosing 2024-2025 sets 10 May
    // 2024.
    now._sys_date = today < now._fi_st_dt || today > now._fi_ed_dt ? now._fi_st_dt : today;
    now.vfrom_dt = now._fi_st_dt;
    now.vto_dt = now._fi_ed_dt;
    now._soft_dt = now._fi_st_dt;
    now._comp_path = QString::number(year["fin_code"].whole());
    now._fin_year = text;
}

int yearBeginning(QDate day)
{
    // 31 March 2024 belongs to the year beginning in 2023, and 1 April 2024 to that of 2024.
    return day.month() >= 4 ? day.year() : day.year() - 1;
}

ResultSet laterYears()
{
    // Comparing as text follows the calendar, because the names begin with four-digit years.
    return UseTable("fin_year", {"fin_year > ?", {state()._fin_year}}, "fin_year");
}

QString codeOfYearBeginning(int calendarYear)
{
    const QString text = QString("%1-%2").arg(calendarYear).arg(calendarYear + 1);
    return ExecuteScallerStr("select fin_code from fin_year" + where(keyIs("fin_year", text)));
}

bool createYearTables(const QString& previousCode, const QString& newCode)
{
    return withDatabase([&](Database& database) {
        const QStringList names = tablesOfYear(database, previousCode);
        // Finding nothing counts as a failure, or a new year would seem made without having any
        // tables.
        if (names.isEmpty())
            throw DatabaseError("No table of the previous financial year was found.", DatabaseError::raisedByProcedure);
        Progress progress;
        for (const QString& name : names) {
            progress.show("Creating " + name.toUpper() + " ...");
            database.copyColumns(yearTable(name, previousCode), yearTable(name, newCode));
            if (name == "mast")
                copyLedgers(database, yearTable(name, previousCode), yearTable(name, newCode));
            // A table that the schema does not know as per-year still gets its columns copied, but
            // no indexes.
            if (const schema::Table* table = schema::findTable(name); table && table->scope == schema::Scope::PerYear)
                createIndexes(database, *table, newCode);
        }
    });
}

bool dropYearTables(const QString& code)
{
    // A code without tables drops nothing, whereas createYearTables throws for it.
    return withDatabase([&](Database& database) {
        for (const QString& name : tablesOfYear(database, code))
            database.run("drop table " + yearTable(name, code));
    });
}
