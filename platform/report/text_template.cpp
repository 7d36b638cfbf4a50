/*
 * Resolves the texts and conditions of a layout against the content of a print, so that filling a
 * row needs no lookup by name. The TextTemplate constructor cuts a text into literals and columns;
 * values of the print are formatted at once and become part of the literals. conditionOf likewise
 * settles a value once and leaves a column to be tested row by row.
 */
#include "platform/report/text_template.h"

namespace report {
namespace {

constexpr int countColumn = -2;

Format formatOf(const QString& name, const Content& content)
{
    // Removing two characters at position 6 relies on the year starting there: 31.12.2024 becomes
    // 31.12.24.
    const auto day = [shortYears = content.twoDigitYears](const Value& value) {
        QString text = dateText(value.date());
        return shortYears && !text.isEmpty() ? text.remove(6, 2) : text;
    };
    // "amount" is blank for an empty value, "figure" only for a null one, and "money" has no such
    // test. "datetime" tests for null first, because sliced(10, 6) needs a text of at least 16
    // characters.
    const std::map<QString, Format> own{
        {"",
         [day](const Value& v) { return v.kind() == Kind::Date || v.kind() == Kind::DateTime ? day(v) : v.text(); }},
        {"date", day},
        {"datetime",
         [day](const Value& v) { return v.isNull() ? QString() : day(v) + v.dateTime().text().sliced(10, 6); }},
        {"amount", [](const Value& v) { return v.isEmpty() ? QString() : v.money().text(); }},
        {"money", [](const Value& v) { return v.money().text(); }},
        {"figure", [](const Value& v) { return v.isNull() ? QString() : v.money().text(); }},
        {"whole", [](const Value& v) { return v.isEmpty() ? QString() : QString::number(v.whole()); }},
        {"yesno", [](const Value& v) { return QString(v.flag() ? "Yes" : "No"); }},
        {"tick", [](const Value& v) { return QString(v.flag() ? "X" : ""); }}};
    // The built-in formats are searched first, so the content can add names but not replace one.
    for (const auto* formats : {&own, &content.formats}) {
        if (const auto found = formats->find(name); found != formats->end())
            return found->second;
    }
    throw LayoutError("There is no format " + name + ".");
}

Format orElse(const Format& format, const QString& blank)
{
    return [=](const Value& value) {
        const QString text = format(value);
        return text.trimmed().isEmpty() ? blank : text;
    };
}

} // namespace

int columnOf(const QString& name, const Content& content)
{
    const Column* column = findColumn(content.rows.columns(), name);
    if (!column)
        throw LayoutError("There is no column or value " + name + ".");
    return int(column - content.rows.columns().data());
}

TextTemplate::TextTemplate(const QString& text, const Content& content, const QString& blank)
{
    // Each column opens a new piece behind it, so the last piece never has one. In "No {id} of
    // {year}", with id a column and year a value that prints as 2024, the pieces are "No " with
    // id, then " of 2024".
    m_pieces.emplace_back();
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype open = text.indexOf(u'{', from);
        m_pieces.back().literal += text.mid(from, open < 0 ? -1 : open - from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'}', open);
        if (close < 0)
            throw LayoutError("A { is not closed in " + text);
        from = close + 1;

        const QString place = text.sliced(open + 1, close - open - 1);
        const QString name = place.section(u':', 0, 0);
        Format format = formatOf(place.section(u':', 1), content);
        if (!blank.isEmpty())
            format = orElse(format, blank);
        // A value of the print wins over "count", and "count" over a column of that name.
        if (const auto value = content.values.find(name); value != content.values.end()) {
            m_pieces.back().literal += format(value->second);
        } else {
            m_pieces.back().column = name == "count" ? countColumn : columnOf(name, content);
            m_pieces.back().format = format;
            m_pieces.emplace_back();
        }
    }
}

QString TextTemplate::fill(const Row& row, int count) const
{
    QString text;
    for (const Piece& piece : m_pieces) {
        text += piece.literal;
        // An empty format marks the piece without a column. The count is printed as a plain
        // number, whatever format or blank was asked for.
        if (piece.format)
            text += piece.column == countColumn ? QString::number(count) : piece.format(row.at(piece.column));
    }
    return text.remove(u'\r');
}

RowTest conditionOf(const QString& when, const Content& content)
{
    const bool wanted = !when.startsWith(u'!');
    const QString name = wanted ? when : when.sliced(1);
    // The test for an empty condition, which always holds, must come first, as there may be no
    // value to read then.
    if (const auto value = content.values.find(name); value != content.values.end() || when.isEmpty())
        return [holds = when.isEmpty() || value->second.flag() == wanted](const Row&) { return holds; };
    return [column = columnOf(name, content), wanted](const Row& row) { return row.at(column).flag() == wanted; };
}

} // namespace report
