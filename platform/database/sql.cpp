#include "platform/database/sql.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

Sql bracketed(const Sql& piece)
{
    return piece.isEmpty() ? Sql() : Sql(u'(' + piece.text() + u')', piece.parameters());
}

Sql combined(const std::vector<Sql>& conditions, const QString& word)
{
    std::vector<Sql> pieces;
    pieces.reserve(conditions.size());
    for (const Sql& condition : conditions)
        pieces.push_back(condition.text().contains(" or ") ? bracketed(condition) : condition);
    return bracketed(Sql::join(pieces, word));
}

QString literal(const Value& value)
{
    if (value.isNull())
        return "NULL";
    if (value.isNumber() || value.kind() == Kind::Flag)
        return value.kind() == Kind::Amount ? value.text() : QString::number(value.whole());
    return u'\'' + value.text().replace("'", "''") + u'\'';
}

} // namespace

Sql::Sql(QString text, std::vector<Value> parameters) : m_text(std::move(text)), m_parameters(std::move(parameters)) {}

Sql Sql::join(const std::vector<Sql>& pieces, const QString& separator)
{
    Sql whole;
    for (const Sql& piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (!whole.isEmpty())
            whole.m_text += separator;
        whole.m_text += piece.m_text;
        whole.m_parameters.insert(whole.m_parameters.end(), piece.m_parameters.begin(), piece.m_parameters.end());
    }
    return whole;
}

Sql Sql::all(const std::vector<Sql>& conditions)
{
    return combined(conditions, " and ");
}

Sql Sql::any(const std::vector<Sql>& conditions)
{
    return combined(conditions, " or ");
}

QString Sql::spelledOut() const
{
    QString spelled;
    auto next = m_parameters.begin();
    for (const QChar character : m_text)
        spelled += character == u'?' && next != m_parameters.end() ? literal(*next++) : QString(character);
    return spelled;
}

Sql operator+(const Sql& first, const Sql& second)
{
    return Sql::join({first, second}, " ");
}

QString quoted(const QString& name)
{
    return u'"' + unquoted(name) + u'"';
}

QString unquoted(const QString& name)
{
    return name.trimmed().toLower().remove(u'"');
}

std::vector<Sql> insertsOfRows(const QString& head, const QString& row, const std::vector<Value>& values)
{
    // The fewest that an engine takes: SQL Server binds 2,100 values a statement, and SQLite was long built for 999.
    constexpr qsizetype mostValues = 999;
    constexpr qsizetype mostRows = 1000;
    const qsizetype marks = row.count(u'?');
    if (marks == 0 || values.size() % marks != 0)
        throw std::logic_error("The values do not fill the rows of " + head.toStdString() + '.');
    const qsizetype rowsAtOnce = std::clamp<qsizetype>(mostValues / marks, 1, mostRows);

    std::vector<Sql> statements;
    for (auto next = values.begin(); next != values.end();) {
        const qsizetype rows = std::min<qsizetype>(rowsAtOnce, (values.end() - next) / marks);
        const auto end = next + rows * marks;
        QStringList brackets(rows, row);
        statements.emplace_back(head + " values " + brackets.join(", "), std::vector<Value>(next, end));
        next = end;
    }
    return statements;
}

Sql where(const Sql& condition)
{
    return condition.isEmpty() ? Sql() : "where" + condition;
}

Sql orderBy(const QString& order)
{
    return order.isEmpty() ? Sql() : Sql("order by " + order);
}

Sql keyIs(const QString& column, const Value& value)
{
    return {column + " = ?", {value.kind() == Kind::Text && !value.isNull() ? value.text().trimmed() : value}};
}

Sql oneOf(const QString& column, const std::vector<Value>& values)
{
    if (values.empty())
        return "1 = 0";
    return {column + " in (?" + QString(", ?").repeated(std::ssize(values) - 1) + ")", values};
}

Sql equals(const QString& column, const Value& value)
{
    return value.isEmpty() ? Sql() : keyIs(column, value);
}

Sql contains(const QString& column, const QString& text)
{
    QString pattern = text.trimmed();
    if (pattern.isEmpty())
        return {};
    for (const QString special : {"!", "%", "_", "["})
        pattern.replace(special, u'!' + special);
    return {column + " like ? escape '!'", {u'%' + pattern + u'%'}};
}

Sql onDays(const QString& column, QDate from, QDate to)
{
    return Sql::all({from.isValid() ? Sql(column + " >= ?", {from}) : Sql(),
                     to.isValid() ? Sql(column + " < ?", {to.addDays(1)}) : Sql()});
}

Sql inRange(const QString& column, qint64 from, qint64 to)
{
    if (from == 0 || to == 0)
        return equals(column, from);
    return {column + " between ? and ?", {from, to}};
}
