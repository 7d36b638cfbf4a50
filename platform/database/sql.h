#pragma once

#include "platform/values/value.h"

#include <vector>

/// A statement, or a piece of one, together with the values of its `?` marks.
/// The text is always the program's own; whatever was typed or read goes in as a value.
class Sql {
public:
    Sql() = default;
    Sql(const char* text) : m_text(text) {}
    Sql(QString text, std::vector<Value> parameters = {});

    /// The pieces that are not empty, with the separator between them.
    static Sql join(const std::vector<Sql>& pieces, const QString& separator);
    /// The conditions that are not empty, joined by "and" or by "or", in brackets; empty when all are.
    static Sql all(const std::vector<Sql>& conditions);
    static Sql any(const std::vector<Sql>& conditions);

    bool isEmpty() const { return m_text.isEmpty(); }
    const QString& text() const { return m_text; }
    const std::vector<Value>& parameters() const { return m_parameters; }
    /// The text with the values written into it, for a person to read. Never send this.
    QString spelledOut() const;

private:
    QString m_text;
    std::vector<Value> m_parameters;
};

/// Both pieces, with a blank between them.
Sql operator+(const Sql& first, const Sql& second);

/// A table's or column's name in double quotes and lower case. A name that is quoted already stays so.
QString quoted(const QString& name);
QString unquoted(const QString& name);

/// Inserts rows many to a statement, in their order, as few statements as every engine can bind: `head` is
/// "insert into t (a, b)", `row` the bracket that one row puts after "values" ("(?, ?)"), and `values` those of all the
/// rows one after the other.
std::vector<Sql> insertsOfRows(const QString& head, const QString& row, const std::vector<Value>& values);

/// "where" and the condition; nothing for an empty one.
Sql where(const Sql& condition);
/// "order by" and the order; nothing for an empty one.
Sql orderBy(const QString& order);

/// The column holds this value, blank or not: the condition for finding, changing or deleting particular rows.
Sql keyIs(const QString& column, const Value& value);
/// The column holds one of these values; false when there are none.
Sql oneOf(const QString& column, const std::vector<Value>& values);

// Filters. One whose value is empty adds no condition.

Sql equals(const QString& column, const Value& value);
/// The text stands anywhere in the column; "%" and "_" in it are ordinary characters.
Sql contains(const QString& column, const QString& text);
/// From the start of one day to the end of another. Either may be empty.
Sql onDays(const QString& column, QDate from, QDate to);
/// `from` alone is that number, both are the range between them, `to` alone is no condition.
Sql inRange(const QString& column, qint64 from, qint64 to);
