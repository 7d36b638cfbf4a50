#include "libs/screens/colour_btls.h"

#include "libs/screens/master_screen.h"

#include <QScopeGuard>

using Event = MasterScreen::Event;

colour_btls::colour_btls(MasterScreen& screen) : m_screen(screen)
{
    const auto add = [&](const char* caption, const Action& action, bool whileEntering) {
        return screen.addButton(caption, action)
            ->enabledWhen([&screen, whileEntering] { return screen.isEntering() == whileEntering; })
            ->visibleWhen([&screen] { return !screen.isSearching(); });
    };
    add(
        "&First", [this] { First(); }, false);
    add(
        "&Next", [this] { Next(); }, false);
    add(
        "&Previous", [this] { Prev(); }, false);
    add(
        "&Last", [this] { Last(); }, false);
    m_add = add(
        "&Add", [this] { Add(); }, false);
    add(
        "&Edit", [this] { Edit(); }, false);
    add(
        "&Delete", [this] { Delete(); }, false);
    add(
        "Searc&h", [&screen] { screen.search_class1->open(); }, false);
    add(
        "&Save", [this] { Save(); }, true)
        ->showingProposals();
    add(
        "&Cancel", [this] { Cancel(); }, true)
        ->withoutChecks();
}

void colour_btls::checkTable() const
{
    if (table.tablename.isEmpty())
        DispMess("TableName property in ColourButtons can't be left blank");
    else if (table.tablekeyfieldname.isEmpty())
        DispMess("TableKeyFieldName property in ColourButtons can't be left blank");
    else if (table.tableorderby.isEmpty())
        DispMess("TableOrderBy property in ColourButtons can't be left blank");
    else if (table.tablenameinfy && state()._comp_path.isEmpty())
        DispMess("_CompPath can't be left blank in Financial Year Table");
    else
        return;
    throw OrderlyStop();
}

void colour_btls::start()
{
    checkTable();
    m_rights = recordRights(m_screen.objectName());
    toFirst();
}

void colour_btls::focus()
{
    m_add->focus();
}

void colour_btls::showFound()
{
    m_screen.myrefresh(Event::Search);
}

void colour_btls::First()
{
    toFirst();
    m_screen.myrefresh(Event::First);
}

void colour_btls::Next()
{
    toNext();
    m_screen.myrefresh(Event::Next);
}

void colour_btls::Prev()
{
    toPrevious();
    m_screen.myrefresh(Event::Prev);
}

void colour_btls::Last()
{
    try {
        toLast();
    } catch (const OrderlyStop&) {
        return; // the error has been shown, and the row on the screen is still good
    }
    m_screen.myrefresh(Event::Last);
}

/// Shows the row and its lines as they are stored now. False, after a message, when the row has gone.
bool colour_btls::catchUp()
{
    const qint64 shown = rowid();
    const Sql key = keyCondition();
    try {
        if (!findFirst(Sql::all({key, rowIdIs(shown)})) && (key.isEmpty() || !findFirst(key)))
            return reportLostRow();
    } catch (const OrderlyStop&) {
        return false; // as in Last
    }
    if (rowid() != shown || !m_screen.linesAreCurrent()) {
        m_screen.reloadLists(); // the change may have been a rename
        showFound();
    }
    return true;
}

bool colour_btls::isUnchanged() const
{
    return BefEditDelete(rowid(), getsqltablename(), keyCondition());
}

bool colour_btls::changedOneRow(std::optional<qint64> rows) const
{
    return rows && (*rows > 0 || reportLostRow());
}

void colour_btls::Add()
{
    if (!m_rights.add)
        DispMess("Access Denied");
    else if (m_screen.myrefresh(Event::Add))
        m_screen.enterMode(MasterScreen::Mode::Adding);
    else
        showFound();
}

void colour_btls::Edit()
{
    if (!m_rights.edit)
        DispMess("Access Denied");
    else if (rowid() != 0 && catchUp() && m_screen.myrefresh(Event::Edit))
        m_screen.enterMode(MasterScreen::Mode::Editing);
}

void colour_btls::Delete()
{
    if (!m_rights.remove)
        return DispMess("Access Denied");
    // What a delete takes back, such as stock, it takes from the lines as they are stored now, which a rename
    // elsewhere may have changed: they are read again before the question, and confirmed under the lock.
    if (rowid() == 0 || !catchUp() || !askYesNo("Are you sure wants to delete?") || !isUnchanged() ||
        !m_screen.confirmDelete())
        return;

    const bool deleted = unitOfWork([&] {
        if (!isUnchanged() || !m_screen.confirmLines() || !m_screen.myrefresh(Event::Delete))
            return false;
        std::optional<qint64> rows;
        const Sql statement = "delete from " + getsqltablename() + where(Sql::all({keyCondition(), rowIdIs(rowid())}));
        withDatabase([&](Database& database) { rows = database.run(statement).changed; });
        return changedOneRow(rows);
    });
    if (deleted) {
        getdata();
        showFound();
    } else if (!m_screen.linesAreCurrent()) {
        showFound(); // as they are now, which the clerk may delete
    }
}

/// Inserts or updates, and answers the row's key.
std::optional<Value> colour_btls::writeRow(const Row& row) const
{
    const QString& key = table.tablekeyfieldname;
    if (m_screen.isediting()) {
        if (!changedOneRow(Update_On_Sql(getsqltablename(), row, Sql::all({keyCondition(), rowIdIs(rowid())}))))
            return std::nullopt;
    } else if (FTYPE(m_screen.boundColumns(), key) == u'I') {
        return insertNumbered(getsqltablename(), row, key);
    } else if (!Insert_On_Sql(getsqltablename(), row)) {
        return std::nullopt;
    }
    return row[key];
}

void colour_btls::Save()
{
    std::optional<Value> key;
    Action restoreEntry;
    auto undo = qScopeGuard([&] {
        if (restoreEntry && m_screen.isEntering())
            restoreEntry();
    });
    const bool saved = unitOfWork([&] {
        if (m_screen.isediting() && !(isUnchanged() && m_screen.confirmLines()))
            return false;
        // A check may clear the line that it refuses; after a refusal the entry is as it was when Save was pressed.
        restoreEntry = m_screen.rememberEntry();
        if (!m_screen.savecheck() || !m_screen.checkEntryAgain() || !m_screen.confirmNames())
            return false;
        if (!m_screen.myrefresh(Event::Save) || !(key = writeRow(m_screen.row())))
            return false;
        m_screen.row() = rowWithKey(*key);
        return m_screen.myrefresh(Event::SaveAfter);
    });
    if (!saved)
        return;
    undo.dismiss();

    const bool added = m_screen.isadding();
    const Row written = m_screen.row();
    m_screen.enterMode(MasterScreen::Mode::Browsing);
    if (!fetchcurrentposition(*key))
        getdata();
    showFound();
    m_screen.saved(written, added);
}

void colour_btls::Cancel()
{
    m_screen.enterMode(MasterScreen::Mode::Browsing);
    getdata();
    m_screen.myrefresh(Event::Cancel);
}
