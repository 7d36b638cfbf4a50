/*
 * Turns the JSON text of a layout into a Layout, or throws a LayoutError. Layout::parse checks the
 * root object and hands its parts to one reader per type; plain cells and table columns share the
 * reading of cell settings. Setting names and number ranges are checked here, while names in
 * braces and in conditions stay plain text until they are resolved against the content of a print.
 */
#include "platform/report/layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {
namespace {

/// A misspelt key would otherwise be a setting silently lost.
QJsonObject objectWith(const QJsonValue& value, const QStringList& keys)
{
    if (!value.isObject())
        throw LayoutError("An object with " + keys.join(", ") + " is expected.");
    const QJsonObject object = value.toObject();
    for (const QString& key : object.keys()) {
        if (!keys.contains(key))
            throw LayoutError("There is no setting " + key + ".");
    }
    return object;
}

// The range applies only to a key that is present, so the fallback may lie outside it: a cell's
// size must be 4 to 40 when given, yet stays 0 when left out.
double numberIn(const QJsonObject& object, const char* key, double otherwise, double least, double most)
{
    const double number = object[key].toDouble(otherwise);
    if (object.contains(key) && (number < least || number > most))
        throw LayoutError(QString("%1 must lie between %2 and %3.").arg(key).arg(least).arg(most));
    return number;
}

// A missing key converts to an empty array and so to an empty vector, which makes the lists read
// through here optional. The call inside decltype is never run; it only names the element type.
template <class Read>
auto each(const QJsonValue& array, Read read)
{
    std::vector<decltype(read(array))> all;
    for (const auto& item : array.toArray())
        all.push_back(read(item));
    return all;
}

// Has to name each key that cellOf reads, since objectWith refuses the rest.
const QStringList cellKeys{"text", "width", "align",      "bold",     "box",  "rule",
                           "size", "when",  "fixedPitch", "boldWhen", "blank"};

// Leaves the key check to its callers, because a column allows more keys than a cell. The values
// are matched to the members of Cell by position, so both orders must change together.
Cell cellOf(const QJsonObject& object)
{
    const QString align = object["align"].toString();
    return {object["text"].toString(),
            numberIn(object, "width", 1, 0.01, 1000),
            align == "right"    ? Qt::AlignRight
            : align == "center" ? Qt::AlignHCenter
                                : Qt::AlignLeft,
            object["bold"].toBool(),
            object["box"].toBool(),
            object["rule"].toBool(),
            numberIn(object, "size", 0, 4, 40),
            object["when"].toString(),
            object["fixedPitch"].toBool(),
            object["boldWhen"].toString(),
            object["blank"].toString()};
}

Cell readCell(const QJsonValue& value)
{
    return value.isString() ? Cell{value.toString()} : cellOf(objectWith(value, cellKeys));
}

// A bare string is a line of one cell, and an array such as ["a", "b"] is two cells of equal width
// 1; only the object form can set a height or a condition.
Line readLine(const QJsonValue& value)
{
    if (value.isString())
        return {{readCell(value)}};
    if (value.isArray())
        return {each(value, readCell)};
    const QJsonObject line = objectWith(value, {"cells", "height", "when", "everyPage"});
    return {each(line["cells"], readCell), numberIn(line, "height", 0, 0, 400), line["when"].toString(),
            line["everyPage"].toBool()};
}

TableColumn readColumn(const QJsonValue& value)
{
    const QJsonObject object =
        objectWith(value, cellKeys + QStringList{"field", "head", "over", "format", "total", "unbroken"});
    TableColumn column{object["field"].toString(), object["head"].toString(), object["over"].toString(),
                       cellOf(object)};
    const QString format = object["format"].toString();
    // Field "due" with format "date" becomes "{due:date}", and without a format "{due}". A text
    // given in the layout wins, even an empty one.
    if (!object.contains("text") && !column.field.isEmpty())
        column.cell.text = u'{' + column.field + (format.isEmpty() ? "" : u':' + format) + u'}';
    if (!object.contains("align") && QStringList{"amount", "money", "figure", "whole", "drcr"}.contains(format))
        column.cell.align = Qt::AlignRight;
    // toBool() is false for a string, so "last" needs its own comparison and any other string
    // means no total.
    if (object["total"] == "last")
        column.total = TableColumn::Total::Last;
    else if (object["total"].toBool())
        column.total = TableColumn::Total::Sum;
    column.unbroken = object["unbroken"].toBool();
    return column;
}

Group readGroup(const QJsonValue& value)
{
    const QJsonObject group = objectWith(value, {"by", "head", "total", "newPage"});
    const QString by = group["by"].toString();
    // "region" becomes "{region}", while a text that already holds a brace is kept, so that a
    // group can combine several columns.
    return {by.contains(u'{') ? by : u'{' + by + u'}', group["head"].toString(), group["total"].toString(),
            group["newPage"].toBool()};
}

RowStyle readStyle(const QJsonValue& value)
{
    const QJsonObject style = objectWith(value, {"when", "bold", "rule", "shaded"});
    return {style["when"].toString(), style["bold"].toBool(), style["rule"].toBool(), style["shaded"].toBool()};
}

QMap<QString, QString> readTexts(const QJsonValue& value)
{
    QMap<QString, QString> texts;
    const QJsonObject object = value.toObject();
    for (const QString& key : object.keys())
        texts[key] = object[key].toString();
    return texts;
}

} // namespace

Layout Layout::parse(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject())
        throw LayoutError(QString("%1 at character %2.").arg(error.errorString()).arg(error.offset));

    const QJsonObject root =
        objectWith(document.object(), {"title", "heading", "landscape", "size", "before", "columns", "opening",
                                       "closing", "groups", "styles", "detail", "grid", "rowHeight", "total", "after"});
    // Filled by position, in the order of Layout's members. A missing "detail" counts as true, and
    // a missing size takes the default from Layout itself.
    return {root["title"].toString(),
            root["heading"].toVariant().toStringList(),
            root["landscape"].toBool(),
            numberIn(root, "size", Layout().size, 4, 20),
            each(root["before"], readLine),
            each(root["columns"], readColumn),
            readTexts(root["opening"]),
            readTexts(root["closing"]),
            each(root["groups"], readGroup),
            each(root["styles"], readStyle),
            root["detail"].toBool(true),
            root["grid"].toBool(),
            numberIn(root, "rowHeight", 0, 0, 200),
            root.contains("total") ? readCell(root["total"]) : Cell(),
            each(root["after"], readLine)};
}

} // namespace report
