/*
 * Runs a whole look-up master from one Lookup description: its single column is the field, the
 * sort order and the key, so a rename changes the key and has to be carried into the tables that
 * hold the name.
 */
#include "libs/screens/lookup_screen.h"

LookupScreen::LookupScreen(Lookup lookup)
    : MasterScreen(lookup.caption,
                   {.tablename = lookup.table, .tableorderby = lookup.column, .tablekeyfieldname = lookup.column}),
      m_lookup(std::move(lookup))
{
}

void LookupScreen::build()
{
    if (!m_lookup.openingLogLine.isEmpty())
        AddUserDet(m_lookup.openingLogLine);
    logAs(m_lookup.logName);

    group(m_lookup.caption);
    name = unique(addText(m_lookup.label, m_lookup.column)->described(m_lookup.description)->required());
    if (m_lookup.capitals)
        name->capitals();
    searchBy({name});
}

bool LookupScreen::beforeSave()
{
    const QString old = stored()[m_lookup.column].text();
    // An unchanged name costs no updates. A renamed one is replaced wherever it is used, in the
    // same unit of work as the row.
    if (isadding() || old == name->text())
        return true;
    for (const Lookup::Use& use : m_lookup.renamedIn) {
        for (const QString& table : use.inEveryYear ? tablesOfEveryYear(use.table) : QStringList{use.table})
            replaceValue(table, use.column, old, name->text());
    }
    return true;
}

bool LookupScreen::beforeDelete()
{
    if (m_lookup.inUseMessage.isEmpty())
        return true;
    // A Lookup with an inUseMessage must list at least one use, and only the first is tested.
    const Lookup::Use& use = m_lookup.renamedIn.front();
    return !anyRow(use.table, keyIs(use.column, stored()[m_lookup.column])) || refuse(m_lookup.inUseMessage);
}

QString LookupScreen::logLine(Change change) const
{
    const bool both = change == Change::Edited && m_lookup.logsBothNames;
    return MasterScreen::logLine(change) + (both ? " To " + name->text() : "");
}
