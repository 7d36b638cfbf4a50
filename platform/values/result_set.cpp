/*
 * Keeps tables in memory as rows of values by position, with one column list that the rows and
 * their set share through a pointer. A change of columns builds a new list and points each row and
 * then the set to it, so a row copied out earlier keeps the list that fits its values. Sorting,
 * linking and selecting look names up once, through a blank row, and then work by position.
 * Pointers and references to rows last only until the rows move.
 */
#include "platform/values/result_set.h"

#include <algorithm>
#include <stdexcept>

const Column* findColumn(const Columns& columns, const QString& name)
{
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; });
    return found == columns.end() ? nullptr : &*found;
}

Row::Row() : m_columns(std::make_shared<Columns>()) {}

Row::Row(std::initializer_list<std::pair<QString, Value>> values)
{
    auto columns = std::make_shared<Columns>();
    for (const auto& [name, value] : values) {
        columns->push_back({name, value.kind()});
        m_values.push_back(value);
    }
    m_columns = std::move(columns);
}

// The size is read from the member, since the parameter has been moved from by then; this relies
// on m_columns being declared before m_values.
Row::Row(std::shared_ptr<const Columns> columns) : m_columns(std::move(columns)), m_values(m_columns->size()) {}

void Row::copyFrom(const Row& other)
{
    // Rows with the same list agree in every position, so the values are copied whole. Lists that
    // are merely equal are matched by name below.
    if (m_columns == other.m_columns) {
        m_values = other.m_values;
        return;
    }
    for (size_t i = 0; i < m_values.size(); ++i) {
        // The distance from the start of the other row's list is the position of the value there.
        if (const Column* theirs = findColumn(other.columns(), columns()[i].name))
            m_values[i] = other.at(theirs - other.columns().data());
    }
}

void Row::noSuchColumn(const QString& name)
{
    throw std::out_of_range("There is no column " + name.toStdString());
}

ResultSet::ResultSet(Columns columns) : m_columns(std::make_shared<Columns>(std::move(columns))) {}

ResultSet::ResultSet(const QString& column, const QStringList& texts) : ResultSet(Columns{{column}})
{
    for (const QString& text : texts)
        append().at(0) = text;
}

// The reference that is returned holds until a later append has to move the rows. A full list of
// 4096 rows makes room for 16384 at once.
Row& ResultSet::append(std::initializer_list<std::pair<const char*, Value>> values)
{
    // Room that is never used costs nothing, while moving a long list again and again does.
    if (constexpr size_t longList = 4096; m_rows.size() == m_rows.capacity() && m_rows.size() >= longList)
        m_rows.reserve(4 * m_rows.size());
    Row& row = m_rows.emplace_back(m_columns);
    for (const auto& [name, value] : values)
        row[name] = value;
    return row;
}

Row& ResultSet::appendFrom(const Row& other)
{
    Row row(m_columns); // filled first, since `other` may be one of ours
    row.copyFrom(other);
    return m_rows.emplace_back(std::move(row));
}

void ResultSet::removeIf(const RowTest& test)
{
    std::erase_if(m_rows, test);
}

// Without a `fill` the new column is NULL in the rows already there.
void ResultSet::addColumn(Column column, const std::function<Value(const Row&)>& fill)
{
    auto widened = std::make_shared<Columns>(*m_columns);
    widened->push_back(std::move(column));
    for (Row& row : m_rows) {
        // Worked out before the row is touched, so `fill` sees the row with its old columns.
        Value value = fill ? fill(row) : Value();
        row.m_values.reserve(widened->size());
        row.m_values.push_back(std::move(value));
        // A row looks names up by counting its values and reading its columns, so the two have to
        // change together.
        row.m_columns = widened;
    }
    m_columns = std::move(widened);
}

// Replaces the whole description of the column, its width and notNull included, and throws when
// there is no column of that name.
void ResultSet::convertColumn(const Column& column)
{
    const size_t place = blankRow().indexOf(column.name);
    auto changed = std::make_shared<Columns>(*m_columns);
    (*changed)[place] = column;
    for (Row& row : m_rows) {
        // NULL is converted even where the kind already agrees, so that it becomes the blank: in a
        // Whole column it turns into 0, while in a Date column it stays NULL.
        if (Value& value = row.at(place); value.isNull() || value.kind() != column.kind)
            value = value.as(column.kind);
        row.m_columns = changed;
    }
    m_columns = std::move(changed);
}

QStringList ResultSet::addLinked(const QString& key, const ResultSet& other, const QString& prefix)
{
    auto widened = std::make_shared<Columns>(*m_columns);
    QStringList names;
    std::vector<size_t> sources;
    for (size_t i = 0; i < other.columns().size(); ++i) {
        // The key is left out because these rows have it already. With the prefix "party", a
        // column "city" becomes "party.city".
        if (Column column = other.columns()[i]; column.name != key) {
            names << column.name.prepend(prefix + u'.');
            widened->push_back(std::move(column));
            sources.push_back(i);
        }
    }
    // The index points into the rows of `other` and compares keys as Value does, so texts that
    // differ only in case are linked.
    const auto index = other.indexedBy(key);
    // New values go on at the end, so the place of the key stays right while the rows grow.
    const size_t keyPlace = blankRow().indexOf(key);
    for (Row& row : m_rows) {
        const auto found = index.find(row.at(keyPlace));
        row.m_values.reserve(widened->size());
        for (const size_t source : sources)
            row.m_values.push_back(found == index.end() ? Value() : found->second->at(source));
        row.m_columns = widened;
    }
    m_columns = std::move(widened);
    return names;
}

void ResultSet::sortBy(const QString& order)
{
    // The names are resolved before any row moves, so an unknown column throws and leaves the
    // order as it was.
    std::vector<std::pair<size_t, bool>> keys;
    for (const SortKey& key : sortKeys(order))
        keys.emplace_back(blankRow().indexOf(key.column), key.descending);
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& one, const Row& other) {
        for (const auto& [column, descending] : keys) {
            // The first column in which the rows differ decides; later ones count only after a
            // tie.
            if (const auto ordering = one.at(column) <=> other.at(column); ordering != 0)
                return descending ? ordering > 0 : ordering < 0;
        }
        return false;
    });
}

ResultSet ResultSet::filtered(const RowTest& test) const
{
    ResultSet kept;
    // The column list is shared and not copied, since the rows keep their shape.
    kept.m_columns = m_columns;
    std::copy_if(begin(), end(), std::back_inserter(kept.m_rows), test);
    return kept;
}

ResultSet ResultSet::selected(const QStringList& names) const
{
    Columns chosen;
    std::vector<size_t> sources;
    for (const QString& name : names) {
        // "veh_no as vehicleno" splits into the source and the new name; a plain name gives one
        // word, which serves as both.
        const QStringList words = name.split(" as ");
        sources.push_back(blankRow().indexOf(words.first()));
        chosen.push_back(columns()[sources.back()]);
        chosen.back().name = words.last();
    }
    ResultSet result(std::move(chosen));
    for (const Row& row : m_rows) {
        Row& copy = result.append();
        for (size_t i = 0; i < sources.size(); ++i)
            copy.at(i) = row.at(sources[i]);
    }
    return result;
}

// Goes through the rows one by one at each call, and throws on an unknown column only if there is
// a row to look at.
const Row* ResultSet::find(const QString& column, const Value& value) const
{
    const auto found = std::find_if(begin(), end(), [&](const Row& row) { return row[column] == value; });
    return found == end() ? nullptr : &*found;
}

std::map<Value, const Row*> ResultSet::indexedBy(const QString& column) const
{
    std::map<Value, const Row*> index;
    for (const Row& row : m_rows)
        index.emplace(row[column], &row);
    return index;
}

QStringList ResultSet::texts(const QString& column) const
{
    QStringList all;
    for (const Row& row : m_rows)
        all << row[column].text();
    return all;
}

Money ResultSet::sum(const QString& column) const
{
    Money total;
    // NULL adds nothing, and a text adds the number with which it begins.
    for (const Row& row : m_rows)
        total += row[column].money();
    return total;
}

std::vector<SortKey> sortKeys(const QString& order)
{
    std::vector<SortKey> keys;
    // "owned_by desc, veh_no" gives owned_by descending and veh_no ascending. The whole order is
    // put in lower case to match the column names.
    for (const QString& term : order.toLower().split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = term.simplified().split(u' ');
        keys.push_back({words.first(), words.size() > 1 && words.last() == "desc"});
    }
    return keys;
}
