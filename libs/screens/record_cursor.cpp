/*
 * Moves through a table without keeping a result open: each step asks the database for one row,
 * found by comparing with the sort values of the current one. The moves and finds go through
 * moveTo(), directly or by way of moveBeyond(), and it sets the row and currentposition together.
 * Because the position consists of values, it still works after that row has been changed or
 * deleted elsewhere.
 */
#include "libs/screens/record_cursor.h"

QString RecordCursor::getsqltablename() const
{
    return table.tablenameinfy ? FinTable(table.tablename) : quoted(table.tablename);
}

Sql RecordCursor::keyCondition() const
{
    const QString key = quoted(table.tablekeyfieldname);
    const Value& value = m_row[table.tablekeyfieldname];
    return value.isEmpty() ? Sql() : Sql(key + " = ?", {value}); // a blank may have been NULL
}

std::vector<SortKey> RecordCursor::order() const
{
    std::vector<SortKey> keys = sortKeys(table.tableorderby);
    // The key is added as the last column to tell apart rows that are equal in the others. Without
    // it, a step from one of two rows with the same date would skip the second.
    if (std::none_of(keys.begin(), keys.end(),
                     [&](const SortKey& key) { return key.column == table.tablekeyfieldname; }))
        keys.push_back({table.tablekeyfieldname});
    return keys;
}

ResultSet RecordCursor::fetch(const Sql& condition, Way way) const
{
    QStringList terms;
    // Going back reverses each column: "date, number desc" is read as "date desc, number".
    for (const SortKey& key : order())
        terms << quoted(key.column) + (key.descending == (way == Way::Forward) ? " desc" : "");
    return requireRows(
        dialect().firstRow("*, " + dialect().rowId() + " as row_id", getsqltablename(), condition, terms.join(", ")));
}

bool RecordCursor::moveTo(const Sql& condition, Way way)
{
    // A failed search leaves the row and the position alone. Only a move without a condition may
    // end on a blank row, when the filter leaves nothing.
    const ResultSet found = fetch(Sql::all({table.tablefilter, condition}), way);
    if (found.empty() && !condition.isEmpty())
        return false;

    m_row = found.firstOrBlank();
    currentposition.clear();
    // The position is taken before NullToVar() changes the row, since atPosition() and
    // moveBeyond() must still tell a null from a value.
    for (const SortKey& key : found.empty() ? std::vector<SortKey>() : order())
        currentposition.push_back(m_row[key.column]);
    NullToVar(m_row);
    return !found.empty();
}

/// The rows that agree with the position in the first so many columns of the order.
Sql RecordCursor::atPosition(size_t keys) const
{
    std::vector<Sql> conditions;
    const std::vector<SortKey> columns = order();
    for (size_t i = 0; i < keys; ++i) {
        const QString column = quoted(columns[i].column);
        // In SQL nothing equals null, so a null needs a test of its own.
        conditions.push_back(currentposition[i].isNull() ? Sql(column + " is null")
                                                         : Sql(column + " = ?", {currentposition[i]}));
    }
    return Sql::all(conditions);
}

bool RecordCursor::moveBeyond(const Sql& condition, Way way)
{
    if (currentposition.empty())
        return moveTo(condition, way);

    // The nearest row differs in the last column of the order, or else in the one before it, and so on.
    const std::vector<SortKey> keys = order();
    // Ordered by date and number and standing at date D, number 12, a step forward tries date = D
    // with number > 12, then date > D. A failed try keeps the position, so the next one starts
    // from the same place.
    for (size_t same = keys.size(); same-- > 0;) {
        const QString column = quoted(keys[same].column);
        const Value from = currentposition[same];
        const bool falling = keys[same].descending == (way == Way::Forward);
        // Nulls lie ahead when falling and sorted first, or rising and sorted last. They are then
        // tried after the remaining values; from a null at the other end, the step goes to the
        // values.
        const bool towardsNull = falling == dialect().sortsNullFirst();

        std::vector<Sql> steps;
        if (!from.isNull())
            steps.emplace_back(column + (falling ? " < ?" : " > ?"), std::vector{from});
        if (from.isNull() != towardsNull)
            steps.emplace_back(column + (towardsNull ? " is null" : " is not null"));
        for (const Sql& step : steps) {
            if (moveTo(Sql::all({atPosition(same), step, condition}), way))
                return true;
        }
    }
    return false;
}

void RecordCursor::getdata()
{
    if (currentposition.empty())
        toFirst();
    else if (!moveTo(atPosition(currentposition.size()), Way::Forward) && !moveBeyond({}, Way::Forward))
        toLast();
}

void RecordCursor::toFirst()
{
    moveTo({}, Way::Forward);
}

void RecordCursor::toLast()
{
    moveTo({}, Way::Back);
}

void RecordCursor::toNext()
{
    // At the end this reads the last row again, so the cursor stays on a row as long as there is
    // one.
    if (!moveBeyond({}, Way::Forward))
        toLast();
}

void RecordCursor::toPrevious()
{
    if (!moveBeyond({}, Way::Back))
        toFirst();
}

bool RecordCursor::findFirst(const Sql& condition)
{
    return moveTo(condition, Way::Forward);
}

bool RecordCursor::findNext(const Sql& condition)
{
    return moveBeyond(condition, Way::Forward);
}

bool RecordCursor::findLast(const Sql& condition)
{
    return moveTo(condition, Way::Back);
}

bool RecordCursor::fetchcurrentposition(const Value& key)
{
    return findFirst(keyIs(quoted(table.tablekeyfieldname), key));
}

Row RecordCursor::rowWithKey(const Value& key) const
{
    // Unlike fetchcurrentposition(), this ignores the table's filter and leaves the cursor where
    // it is.
    Row row = fetch(keyIs(quoted(table.tablekeyfieldname), key), Way::Forward)[0];
    NullToVar(row);
    return row;
}
