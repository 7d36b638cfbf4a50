/*
 * Turns a choice of sides into a query condition, names the opposite side, and fits copied lines
 * to the column kinds of a list.
 */
#include "progs/reports/line_lists.h"

Sql onSides(const QString& column, Sides sides)
{
    return sides == Sides::Both ? Sql() : keyIs(column, sides == Sides::Debits ? "Dr" : "Cr");
}

QString otherSide(const QString& side)
{
    return sameName(side, u"Cr") ? "Dr" : "Cr";
}

Row& appendConverted(ResultSet& list, const Row& line)
{
    Row& row = list.appendFrom(line);
    for (size_t i = 0; i < list.columns().size(); ++i)
        row.at(i) = row.at(i).as(list.columns()[i].kind);
    return row;
}
