#include "platform/database/dialect.h"

QString Dialect::commonType(const Column& column)
{
    switch (column.kind) {
    case Kind::Text:
        return QString("varchar(%1)").arg(column.width);
    case Kind::LongText:
        return "text";
    case Kind::Whole:
        return QString("decimal(%1,0)").arg(column.width);
    case Kind::Amount:
        return QString("decimal(%1,2)").arg(column.width);
    case Kind::Date:
    case Kind::DateTime:
        return "datetime";
    case Kind::Flag:
        return "bit";
    case Kind::Assigned:
        return "int";
    case Kind::RowVersion:
        return "timestamp";
    }
    return {};
}

Column declaredColumn(const QString& name, const QString& type)
{
    const QString base = type.section(u'(', 0, 0).trimmed().toLower();
    const QString sizes = type.section(u'(', 1).section(u')', 0, 0);
    const int width = sizes.section(u',', 0, 0).toInt();

    Column column{name.toLower()};
    if (base == "decimal" || base == "numeric") {
        column.kind = sizes.section(u',', 1).toInt() > 0 ? Kind::Amount : Kind::Whole;
        column.width = width;
    } else if (base.endsWith("char") && width > 0) {
        column.width = width;
    } else if (base == "int" || base == "integer") {
        column.kind = Kind::Assigned;
    } else if (base.endsWith("int")) {
        column.kind = Kind::Whole;
    } else if (base.endsWith("money") || base == "float" || base == "real") {
        column.kind = Kind::Amount;
    } else if (base.contains("date")) {
        column.kind = Kind::DateTime;
    } else if (base == "bit") {
        column.kind = Kind::Flag;
    } else {
        column.kind = base == "timestamp" ? Kind::RowVersion : Kind::LongText;
    }
    return column;
}
