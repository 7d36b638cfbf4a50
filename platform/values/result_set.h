#pragma once

#include "platform/values/value.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

struct Column {
    QString name; ///< in lower case
    Kind kind = Kind::Text;
    int width = 0; ///< characters or digits, decimals included; 0 when not limited or not known
    bool notNull = false;
};
using Columns = std::vector<Column>;

/// The column of that name, or null.
const Column* findColumn(const Columns& columns, const QString& name);

/// Values by column name. Asking for a column that the row lacks is a programming error, and throws.
class Row {
public:
    Row();
    /// A row of its own: `Row{{"veh_no", number}, {"km", 1200}}`.
    Row(std::initializer_list<std::pair<QString, Value>> values);
    /// A row of NULLs.
    explicit Row(std::shared_ptr<const Columns> columns);

    const Columns& columns() const { return *m_columns; }
    bool has(const QString& name) const { return findColumn(*m_columns, name) != nullptr; }

    const Value& operator[](const char* name) const { return m_values[indexOf(QLatin1String(name))]; }
    Value& operator[](const char* name) { return m_values[indexOf(QLatin1String(name))]; }
    const Value& operator[](const QString& name) const { return m_values[indexOf(name)]; }
    Value& operator[](const QString& name) { return m_values[indexOf(name)]; }
    const Value& at(size_t column) const { return m_values[column]; }
    Value& at(size_t column) { return m_values[column]; }

    /// Takes the other row's value in every column that both have.
    void copyFrom(const Row& other);

private:
    friend class ResultSet;
    template <class Name>
    size_t indexOf(const Name& name) const
    {
        for (size_t i = 0; i < m_values.size(); ++i) {
            if ((*m_columns)[i].name == name)
                return i;
        }
        noSuchColumn(name);
    }
    [[noreturn]] static void noSuchColumn(const QString& name);

    std::shared_ptr<const Columns> m_columns;
    std::vector<Value> m_values;
};

using RowTest = std::function<bool(const Row&)>;

/// Rows that share their columns: the answer to a query, or a table built in memory.
class ResultSet {
public:
    ResultSet() : ResultSet(Columns()) {}
    explicit ResultSet(Columns columns);
    /// A list of one text column.
    ResultSet(const QString& column, const QStringList& texts);

    const Columns& columns() const { return *m_columns; }
    bool has(const QString& name) const { return findColumn(*m_columns, name) != nullptr; }

    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }
    auto begin() { return m_rows.begin(); }
    auto end() { return m_rows.end(); }
    const Row& operator[](int row) const { return m_rows.at(row); }
    Row& operator[](int row) { return m_rows.at(row); }
    const Row& back() const { return (*this)[size() - 1]; }
    Row& back() { return (*this)[size() - 1]; }
    /// The first row, or a row of NULLs when there is none.
    Row firstOrBlank() const { return empty() ? blankRow() : m_rows.front(); }
    Row blankRow() const { return Row(m_columns); }

    /// Adds a row of NULLs with the given values in it.
    Row& append(std::initializer_list<std::pair<const char*, Value>> values = {});
    /// Adds a row with the other row's values in the columns that both have.
    Row& appendFrom(const Row& other);
    void clear() { m_rows.clear(); }
    void removeIf(const RowTest& test);
    /// Adds a column, whose value in each row is worked out by `fill` or else NULL.
    void addColumn(Column column, const std::function<Value(const Row&)>& fill = {});
    /// Gives the column of that name another kind, and its values with it.
    void convertColumn(const Column& column);
    /// Adds the other columns of the first row of `other` that has the same `key`, each named "prefix.column" and NULL
    /// where there is no such row. Answers their names.
    QStringList addLinked(const QString& key, const ResultSet& other, const QString& prefix);
    /// Sorts by columns such as "veh_no, amount desc"; equal rows keep their order.
    void sortBy(const QString& order);

    ResultSet filtered(const RowTest& test) const;
    /// Those columns alone, in that order; "veh_no as vehicleno" renames one.
    ResultSet selected(const QStringList& names) const;
    /// The first row with that value, or null.
    const Row* find(const QString& column, const Value& value) const;
    /// The first row of each value, for many look-ups. It lasts while the rows stay where they are.
    std::map<Value, const Row*> indexedBy(const QString& column) const;
    QStringList texts(const QString& column) const;
    Money sum(const QString& column) const;

private:
    std::shared_ptr<const Columns> m_columns;
    std::vector<Row> m_rows;
};

struct SortKey {
    QString column;
    bool descending = false;
};
/// Reads an order such as "owned_by desc, veh_no".
std::vector<SortKey> sortKeys(const QString& order);
