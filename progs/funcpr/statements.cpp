/*
 * Runs statements and builds the small queries that other code asks for. A failure takes one of
 * two ways: RunOnSql, SubRecord, BefEditDelete and AddUserDet hand it back to the caller, while
 * requireRows, UseTable and CreateCursor go to stopAfterFailure, so that their callers receive a
 * plain value. ExecuteScaller takes its value from requireRows, and the helpers that answer one
 * number, flag or time rest on it.
 */
#include "progs/funcpr/statements.h"

namespace {

QString plainName(const QString& table)
{
    // The year's code is cut off for display: mast@3 is shown as mast.
    return unquoted(table).section(u'@', 0, 0);
}

// Relies on stopAfterFailure not returning, since the optional is read straight after it.
ResultSet orStop(std::optional<ResultSet> rows)
{
    if (!rows)
        stopAfterFailure();
    return std::move(*rows);
}

} // namespace

bool RunOnSql(const Sql& statement)
{
    return withDatabase([&](Database& database) { database.run(statement); });
}

std::optional<ResultSet> RunOnSql(const Sql& query, const QString& name)
{
    // A named local, so that the message lasts until the query has been answered.
    const Progress progress(name.isEmpty() ? QString() : "Querying " + plainName(name) + " ...");
    std::optional<ResultSet> rows;
    withDatabase([&](Database& database) { rows = database.run(query).rows; });
    return rows;
}

bool keepRows(ResultSet& rows, std::optional<ResultSet> answer)
{
    if (answer)
        rows = std::move(*answer);
    return answer.has_value();
}

bool SubRecord(const QString& table, ResultSet& rows, const Sql& condition, const QString& order)
{
    return withDatabase([&](Database& database) {
        // The tables of an older database have no row_no, and are read as the server pleases.
        const bool asStored = order.isEmpty() && findColumn(database.columnsOf(table), "row_no");
        const Sql query = "select * from " + quoted(table) + where(condition) + orderBy(asStored ? "row_no" : order);
        // The query is complete before the first row is appended, so one that fails leaves the
        // local rows as they were. Rows already there are kept, and NULLs are replaced in the
        // appended copy.
        for (const Row& row : database.run(query).rows)
            NullToVar(rows.appendFrom(row));
    });
}

Sql rowIdIs(qint64 rowId)
{
    return {dialect().rowId() + " = ?", {rowId}};
}

bool reportLostRow()
{
    DispMess("It seems record has been deleted or edited by some other users!");
    return failUnit();
}

bool BefEditDelete(qint64 rowId, const QString& table, const Sql& key)
{
    // Without a connection, or in a unit of work that has already failed, the answer is false and
    // no query is sent.
    if (unitHasFailed() || !ConnectToSQL())
        return false;
    const auto found = RunOnSql("select 1 as found from " + quoted(table) + where(Sql::all({key, rowIdIs(rowId)})), {});
    // No answer means that the query itself failed. An empty answer means that the row was deleted
    // or its row id has changed, and only that case is reported as a lost row.
    return found && (!found->empty() || reportLostRow());
}

bool AddUserDet(const QString& text)
{
    const auto write = [&](Database& database) {
        const Columns columns = database.columnsOf("user_det");
        const Column* notes = findColumn(columns, "notes");
        // The time is taken from the database's clock. A text longer than the notes column is cut
        // to its width, so a long entry is still logged.
        database.run({"insert into user_det (user_id, dt, notes) values (?, " + database.dialect().now() + ", ?)",
                      {state()._user, notes && notes->width > 0 ? text.left(notes->width) : text}});
    };
    return withDatabase(write, {.repeatable = true});
}

ResultSet requireRows(const Sql& query)
{
    return orStop(RunOnSql(query, {}));
}

ResultSet UseTable(const QString& table, const Sql& condition, const QString& order)
{
    return orStop(RunOnSql("select * from " + quoted(table) + where(condition) + orderBy(order), table));
}

Value ExecuteScaller(const Sql& query)
{
    const ResultSet rows = requireRows(query);
    return rows.empty() ? Value() : rows[0].at(0);
}

QString ExecuteScallerStr(const Sql& query)
{
    const Value value = ExecuteScaller(query);
    return value.isNumber() ? QString::number(value.whole()) : value.text();
}

bool anyRow(const QString& table, const Sql& condition)
{
    // The case expression yields one row holding 1 or 0 whether or not a row matches, and the
    // database can stop looking at the first match.
    return ExecuteScaller("select case when exists (select 1 from " + quoted(table) + where(condition) +
                          ") then 1 else 0 end as found")
        .flag();
}

qint64 GiveNewRecId(const QString& table, const QString& column, const Sql& condition)
{
    // The maximum of no rows is NULL, which reads as 0, so numbering starts at 1. With 7 as the
    // greatest number the answer is 8.
    return ExecuteScaller("select max(" + quoted(column) + ") as MaxNo from " + quoted(table) + where(condition))
               .whole() +
           1;
}

ResultSet CreateCursor(const QString& table)
{
    if (table.isEmpty()) {
        DispMess("Parent Table Name can't be left blank in CreateCursor");
        return {};
    }
    Columns columns;
    if (!withDatabase([&](Database& database) { columns = database.columnsOf(table); },
                      {.label = "Error in CreateCursor"}))
        stopAfterFailure();
    std::erase_if(columns, [](const Column& column) { return column.name == "time_stamp"; });
    return ResultSet(std::move(columns));
}

DateTime GiveSQLDateTime()
{
    return ExecuteScaller("select " + dialect().now() + " as server_time").dateTime();
}

QDate GiveSQLDate()
{
    return GiveSQLDateTime().date();
}

QStringList requireTables(Database& database)
{
    QStringList tables = database.tables();
    if (tables.isEmpty())
        throw DatabaseError("No table was found. This login may lack the right to see them.",
                            DatabaseError::raisedByProcedure);
    return tables;
}

QStringList tablesOfEveryYear(const QString& table)
{
    QStringList tables;
    // The tables come in the order of the years' names, which need not be that of their codes.
    for (const Row& year : requireRows("select fin_code from fin_year order by fin_year"))
        tables << yearTable(table, QString::number(year["fin_code"].whole()));
    return tables;
}

Row companyRow()
{
    Row company = UseTable("company").firstOrBlank();
    NullToVar(company);
    return company;
}

void NullToVar(Row& row)
{
    for (size_t i = 0; i < row.columns().size(); ++i) {
        // Converting an empty value to the column's kind gives the blank, so the field keeps the
        // kind that its column declares.
        if (row.at(i).isNull())
            row.at(i) = Value().as(row.columns()[i].kind);
    }
}

QChar FTYPE(const Columns& columns, const QString& name)
{
    const Column* column = findColumn(columns, unquoted(name));
    if (!column)
        return u'U';
    switch (column->kind) {
    case Kind::Text:
        return u'C';
    case Kind::LongText:
        return u'M';
    case Kind::Date:
        return u'D';
    case Kind::DateTime:
        return u'T';
    case Kind::Flag:
        return u'L';
    case Kind::Assigned:
        return u'I';
    // The remaining kinds are numbers, amounts among them.
    default:
        return u'N';
    }
}

QString DateToMDY(const Value& date)
{
    if (date.kind() != Kind::Date && date.kind() != Kind::DateTime)
        return {};
    const QString dayFirst = date.text();
    // The text is day first, so the two leading groups swap with their slashes and the rest
    // follows, time included: 10/05/2024 is put together from 05/, 10/ and 2024.
    return dayFirst.sliced(3, 3) + dayFirst.first(3) + dayFirst.sliced(6);
}

// The three parts are pasted in as SQL, so a text literal must bring its own quotes.
QString SqlIIF(const QString& condition, const QString& first, const QString& second)
{
    return "case when " + condition + " then " + first + " else " + second + " end";
}
