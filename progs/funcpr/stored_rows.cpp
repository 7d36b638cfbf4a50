/*
 * Reads rows once and later reads them again under the same table and condition, so that a save
 * can tell whether they changed in between.
 */
#include "progs/funcpr/stored_rows.h"

namespace {

QStringList contentsOf(const ResultSet& rows)
{
    QStringList contents;
    for (const Row& row : rows) {
        QString content;
        for (size_t i = 0; i < row.columns().size(); ++i) {
            const Column& column = row.columns()[i];
            // The null character ends each value, so two neighbouring values cannot run together
            // and look like another pair.
            if (column.name != "row_no" && !row.at(i).isEmpty())
                content += column.name + u'=' + row.at(i).as(column.kind).text().trimmed() + QChar::Null;
        }
        if (!content.isEmpty())
            contents << content;
    }
    // Sorting makes the order of reading irrelevant, while equal rows stay separate entries: two
    // of them do not match one.
    contents.sort();
    return contents;
}

} // namespace

bool StoredRows::read(const QString& table, const Sql& condition, const QString& order, const QStringList& columns)
{
    m_table = table;
    m_condition = condition;
    m_wereRead = false;
    m_rows = columns.isEmpty() ? CreateCursor(table) : CreateCursor(table).selected(columns);
    return m_wereRead = SubRecord(table, m_rows, condition, order);
}

bool StoredRows::areCurrent() const
{
    // No order is passed, since sameRows sorts.
    ResultSet now(m_rows.columns());
    return m_wereRead && SubRecord(m_table, now, m_condition) && sameRows(now, m_rows);
}

bool StoredRows::confirm() const
{
    // A unit that has already failed gets no second message.
    return areCurrent() || (!unitHasFailed() && reportLostRow());
}

bool sameRows(const ResultSet& some, const ResultSet& others)
{
    return contentsOf(some) == contentsOf(others);
}

bool agreeIn(std::initializer_list<const char*> columns, const Row& one, const Row& other)
{
    return std::ranges::all_of(columns, [&](const char* column) { return one[column] == other[column]; });
}
