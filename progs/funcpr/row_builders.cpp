/*
 * Turns local rows into insert and update statements with bound values, and runs them.
 * Insert_On_Sql, insertNumbered and Update_On_Sql share send, which reads the table's stored
 * columns, lets sentOf choose and convert the values, and hands the result to a callback that
 * words the statement. AddInSubRecord calls sentOf itself to gather many rows into few statements.
 * The names and values of a Sent must stay in the same order, since the question marks are matched
 * by position.
 */
#include "progs/funcpr/row_builders.h"

namespace {

enum class Write { Insert, Update };

// Assigned columns and the neverSent names stay out of inserts and updates alike. up_on_web is
// left out of an insert alone, where the database settles its value.
bool isWritten(const Column& column, Write write)
{
    static const QStringList neverSent{"time_stamp", "row_id", "row_no"};
    return column.kind != Kind::Assigned && !neverSent.contains(column.name) &&
           (write == Write::Update || column.name != "up_on_web");
}

/// A refusal in the clerk's words, reported like one of the database's own.
DatabaseError doesNotFit(const Column& column, const QString& value)
{
    constexpr int longestShown = 60;
    return {QString("%1 is too large for %2.").arg(value.left(longestShown), column.name),
            DatabaseError::raisedByProcedure};
}

// The two control characters go before the trim, so that blanks next to them at either end are
// trimmed too. The width is checked on what remains; a width of 0 sets no limit.
Value textFor(const Column& column, QString text)
{
    text = text.remove(QChar(0)).remove(QChar(1)).trimmed();
    if (column.width > 0 && text.size() > column.width)
        throw doesNotFit(column, text);
    return text;
}

// Counts digits without the sign, and those of an amount in paise, so its two decimals use up
// width: 1234.50 counts as 123450, which fits a width of 6 but not of 5.
Value numberFor(const Column& column, const Value& value)
{
    const Value number = value.as(column.kind);
    const QString digits =
        QString::number(column.kind == Kind::Amount ? number.money().abs().paise() : qAbs(number.whole()));
    if (column.width > 0 && digits.size() > column.width)
        throw doesNotFit(column, number.text());
    return number;
}

/// A date before 1900 can only be a slip of the century.
Value momentFor(const DateTime& moment)
{
    constexpr int earliestYear = 1900;
    const QDate day = moment.date();
    if (moment.isEmpty() || day.year() >= earliestYear)
        return moment;
    // Only the year changes, to the current one, and the time is kept: 10 May 0024 becomes 10 May
    // of this year. QDate makes 29 February the 28th when this year has no such day.
    return DateTime(day.addYears(QDate::currentDate().year() - day.year()), moment.time());
}

// The column's kind picks the conversion, whatever kind the value arrives with. Kinds not named
// here are treated as numbers.
Value valueFor(const Column& column, const Value& value)
{
    switch (column.kind) {
    case Kind::Text:
    case Kind::LongText:
        return textFor(column, value.text());
    case Kind::Date:
    case Kind::DateTime:
        return momentFor(value.dateTime());
    case Kind::Flag:
        return value.flag();
    default:
        return numberFor(column, value);
    }
}

/// The quoted names and the values that a row sends.
struct Sent {
    QStringList names;
    std::vector<Value> values;
};

Sent sentOf(const Row& row, const Columns& stored, Write write)
{
    Sent sent;
    for (size_t i = 0; i < row.columns().size(); ++i) {
        // A column that the table lacks is sent all the same, for the database to refuse.
        const Column* known = findColumn(stored, row.columns()[i].name);
        // The table's own description wins over the row's, because its kind and width decide the
        // conversion and the size check.
        const Column& column = known ? *known : row.columns()[i];
        if (isWritten(column, write)) {
            sent.names << u'"' + column.name + u'"';
            sent.values.push_back(valueFor(column, row.at(i)));
        }
    }
    return sent;
}

/// "(?, ?, ?)"
QString marksOf(qsizetype count)
{
    return "(?" + QString(", ?").repeated(count - 1) + ")";
}

Sql insertStatement(const QString& table, const Sent& sent)
{
    return {"insert into " + quoted(table) + " (" + sent.names.join(", ") + ") values " + marksOf(sent.names.size()),
            sent.values};
}

// The join puts the marks between the names and the last one is added behind: a and b give "a" =
// ?, "b" = ?. The set values come before those of the condition, as their marks do.
Sql updateStatement(const QString& table, const Sent& sent, const Sql& condition)
{
    return Sql("update " + quoted(table) + " set " + sent.names.join(" = ?, ") + " = ?", sent.values) +
           where(condition);
}

/// Builds a row's statement and sends it.
std::optional<Answer> send(const QString& table, const Row& row, Write write, OnFailure onFailure,
                           const std::function<Sql(const Sent&)>& statementOf)
{
    // Declared outside the callback so that the statement can be worded a second time after a
    // failure. It is still empty when reading the columns failed, and then there is no statement
    // to offer.
    Sent sent;
    std::optional<Answer> answer;
    withDatabase([&](Database& database) {
        sent = sentOf(row, database.columnsOf(table), write);
        answer = database.run(statementOf(sent));
    });
    if (!answer && onFailure == OnFailure::OfferStatement && !sent.names.isEmpty()) {
        // Masked only after the run, so the stars reach the text shown and not the table. The
        // search includes the quotes because sentOf stores the names with them.
        if (const qsizetype password = sent.names.indexOf("\"details\""); password >= 0)
            sent.values[password] = "***";
        // The text is spelled out now and captured by value, since sent may be gone when the
        // callback runs. Answering no shows it.
        whenUnlocked([statement = statementOf(sent).spelledOut()] {
            if (!askYesNo("Error Sending Statement, Continue?"))
                messenger().longText("Error Sending Statement", statement);
        });
    }
    return answer;
}

} // namespace

bool Insert_On_Sql(const QString& table, const Row& row, OnFailure onFailure)
{
    return send(table, row, Write::Insert, onFailure, [&](const Sent& sent) { return insertStatement(table, sent); })
        .has_value();
}

std::optional<qint64> insertNumbered(const QString& table, const Row& row, const QString& key)
{
    // The dialect rewords the insert so that it answers a row, whose first value is the new
    // number.
    const auto answer = send(table, row, Write::Insert, OnFailure::Report, [&](const Sent& sent) {
        return dialect().returningKey(insertStatement(table, sent), key);
    });
    return answer ? std::optional(answer->rows[0].at(0).whole()) : std::nullopt;
}

std::optional<qint64> Update_On_Sql(const QString& table, const Row& row, const Sql& condition, OnFailure onFailure)
{
    const auto answer = send(table, row, Write::Update, onFailure,
                             [&](const Sent& sent) { return updateStatement(table, sent, condition); });
    return answer ? std::optional(answer->changed) : std::nullopt;
}

bool AddInSubRecord(const QString& table, const ResultSet& rows, const RowTest& test)
{
    return withDatabase([&](Database& database) {
        const Columns stored = database.columnsOf(table);
        Columns shared = rows.columns();
        std::erase_if(shared, [&](const Column& column) { return !findColumn(stored, column.name); });

        // The rows go many to a statement, so that a day's thousand lines are not a thousand trips to a server.
        Row line = ResultSet(shared).blankRow();
        // Every passing row is copied into the same line, whose columns are fixed, so the names
        // come out alike each time and only the values pile up. They form one flat list: with 3
        // columns, values 4 to 6 belong to the second row.
        Sent all;
        for (const Row& row : rows) {
            if (!test || test(row)) {
                line.copyFrom(row);
                Sent sent = sentOf(line, stored, Write::Insert);
                all.names = std::move(sent.names);
                all.values.insert(all.values.end(), sent.values.begin(), sent.values.end());
            }
        }
        // The names stay empty when no row passes the test, and then no insert is sent.
        if (all.names.isEmpty())
            return;
        const QString head = "insert into " + quoted(table) + " (" + all.names.join(", ") + ")";
        for (const Sql& statement : insertsOfRows(head, marksOf(all.names.size()), all.values))
            database.run(statement);
    });
}

bool replaceValue(const QString& table, const QString& column, const Value& from, const Value& to, const Sql& condition)
{
    // Finding no row with the old value still counts as success, since only a failure leaves the
    // answer without a count.
    return Update_On_Sql(table, Row{{unquoted(column), to}}, Sql::all({keyIs(quoted(column), from), condition}))
        .has_value();
}

bool deleteRows(const QString& table, const Sql& condition)
{
    if (condition.isEmpty())
        throw std::logic_error("Rows of " + table.toStdString() + " were to be deleted without a condition.");
    return RunOnSql("delete from " + quoted(table) + where(condition));
}
