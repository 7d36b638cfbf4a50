/*
 * Joins a screen's fields and line grids to the navigator, which calls myrefresh() and the
 * confirming methods at each step. The shown row stays in stored() while the entry is built in a
 * separate copy, m_row, so that a save can compare the two and delete the old lines by their old
 * link. The lines follow the same pattern, with the rows as read beside those in the grid. A step
 * that answers false stops the ones after it.
 */
#include "libs/screens/master_screen.h"

namespace {

/// A grid may show its lines sorted. Stored and posted in their first order, they keep their posting lines' keys.
ResultSet inStoredOrder(ResultSet lines)
{
    if (lines.has("row_no")) {
        // Lines without a number go last, and the stable sort keeps them in the order shown: 2,
        // empty, 1 becomes 1, 2, empty.
        std::ranges::stable_sort(
            lines, {}, [](const Row& line) { return std::pair(line["row_no"].isEmpty(), line["row_no"].whole()); });
    }
    return lines;
}

} // namespace

MasterScreen::MasterScreen(const QString& caption, MasterTable table, Frame frame)
    : Screen(caption, frame), colour_btls1(std::make_unique<colour_btls>(*this))
{
    colour_btls1->table = std::move(table);
}

MasterScreen::~MasterScreen() = default;

void MasterScreen::assemble()
{
    colour_btls1->checkTable();
    bindTo(table());
    m_row = ResultSet(boundColumns()).blankRow();
    // This must exist before build(), whose searchBy() calls use it. Until then it is null, which
    // is why isSearching() and allowsEntry() test it.
    search_class1 = std::make_unique<search_class>(*this);
    build();
    addCloseButton("Cl&ose")->visibleWhen([this] { return !isSearching(); });
}

bool MasterScreen::start()
{
    colour_btls1->start();
    if (!argument(0).isEmpty() && !colour_btls1->fetchcurrentposition(argument(0)))
        showNoRecord();
    colour_btls1->showFound();
    colour_btls1->focus();
    return true;
}

void MasterScreen::showNoRecord()
{
    showStatus("No Record Found.");
    // Another row in its place would stand ready to be edited or deleted as if it were the one asked for.
    const Sql filter = colour_btls1->table.tablefilter;
    // With a filter that no row meets, toFirst() takes a blank row and clears the position. The
    // real filter is put back at once, so the next move finds rows again, starting from an end of
    // the table.
    colour_btls1->table.tablefilter = "1 = 0";
    colour_btls1->toFirst();
    colour_btls1->table.tablefilter = filter;
}

bool MasterScreen::allowsEntry(const Control& control) const
{
    return isEntering() || (search_class1 && search_class1->owns(control));
}

bool MasterScreen::holdsStoredValue(const Field& field) const
{
    const QString& column = field.column();
    // The stored value is converted to the field's kind first, so that both texts are written in
    // the same form.
    const auto holds = [&](const Row& row) { return row[column].as(field.kind()).text() == field.value().text(); };
    if (!isediting() || column.isEmpty())
        return false;
    for (const Lines& lines : m_lines) {
        if (std::ranges::find(lines.grid->cells(), &field) != lines.grid->cells().end())
            return std::ranges::any_of(lines.stored.rows(), holds); // a cell, of any of the stored lines
    }
    return stored().has(column) && holds(stored());
}

bool MasterScreen::isKeptAsItWas(const LineGrid& grid, const Row& line) const
{
    const auto lines = std::ranges::find(m_lines, &grid, &Lines::grid);
    // Disabled fields and those without a stored column do not count as changes to the head.
    const bool isHeadAsStored = std::ranges::all_of(fields(), [this](const Field* field) {
        return !field->isEnabled() || !stored().has(field->column()) || holdsStoredValue(*field);
    });
    if (!isediting() || lines == m_lines.end() || !isHeadAsStored)
        return false;
    const ResultSet& before = lines->stored.rows();
    return std::ranges::any_of(before, [&](const Row& was) {
        // Only the columns that were read are compared. The grid's work columns are not among
        // them, so a change there leaves the line as it was.
        return std::ranges::all_of(before.columns(), [&](const Column& column) {
            return line[column.name].text() == was[column.name].text();
        });
    });
}

void MasterScreen::escape()
{
    // The innermost state is left first: an open search panel, then an entry, and the screen
    // itself only when neither is there.
    if (isSearching())
        search_class1->close();
    else if (!isEntering())
        dismiss();
    else if (!m_asksBeforeCancel || askYesNo("Are you sure wants to Cancel ?"))
        colour_btls1->Cancel();
}

void MasterScreen::enterMode(Mode mode)
{
    // The mode is set first because isadding(), and whatever refresh() asks of the screen, depend
    // on it.
    m_mode = mode;
    if (mode == Mode::Browsing)
        return colour_btls1->focus();
    for (Field* field : fields())
        field->setFresh(isadding());
    setCurrent(nullptr);
    refresh();
    if (Control* first = entryStart())
        first->enter(Direction::Forward);
    else
        enterNext(Direction::Forward);
}

bool MasterScreen::myrefresh(Event event)
{
    switch (event) {
    case Event::Add:
        // The blank row takes the stored row's columns, and startAdd() comes last so that its
        // defaults are not cleared again.
        m_row = ResultSet(stored().columns()).blankRow();
        NullToVar(m_row);
        loadFields(m_row);
        for (const Lines& lines : m_lines) {
            lines.grid->clearLines();
            lines.grid->appendBlankLine();
        }
        return startAdd();
    case Event::Edit:
        if (linesAreUnread()) // the save would replace the stored lines with none
            return false;
        // This is a copy, so entry never touches stored(), which the later comparisons, the
        // deletion of lines and the log rely on.
        loadFields(m_row = stored());
        for (const Lines& lines : m_lines) {
            if (lines.grid->allLines().empty())
                lines.grid->appendBlankLine();
        }
        return startEdit();
    case Event::Save:
        // The fields go into the row before beforeSave(), which may then change it without being
        // overwritten. The row itself is written between this event and SaveAfter.
        storeFields(m_row);
        if (m_row.has("up_dt"))
            m_row["up_dt"] = DateTime::now();
        return beforeSave() && (isadding() || deleteLines());
    case Event::SaveAfter:
        // The lines go in before afterSave(), and the log line comes last, so a refused save does
        // not reach it.
        return insertLines() && afterSave() && log(isadding() ? Change::Added : Change::Edited);
    case Event::Delete:
        // beforeDelete() runs while the lines are still stored, since it may need to read them.
        return beforeDelete() && deleteLines() && log(Change::Deleted);
    default:
        // The moves, a search and Cancel all end here: the entry buffer is replaced by the stored
        // row, and the lines are read again.
        loadFields(m_row = stored());
        loadLines();
        showRecord();
        return true;
    }
}

Action MasterScreen::rememberEntry()
{
    std::vector<std::pair<Value, bool>> values;
    std::vector<ResultSet> grids;
    for (const Field* field : fields())
        values.emplace_back(field->value(), field->isFresh());
    for (const Lines& lines : m_lines)
        grids.push_back(lines.grid->allLines());
    // Everything is captured by value except the screen, which must outlive the action. Values and
    // grids are matched by position, so the fields and grids must be the same ones when it runs.
    return [this, values, grids, buffer = m_row] {
        m_row = buffer;
        for (size_t i = 0; i < values.size(); ++i) {
            fields()[i]->setValue(values[i].first);
            fields()[i]->setFresh(values[i].second);
        }
        for (size_t i = 0; i < grids.size(); ++i)
            m_lines[i].grid->changeLines([&](ResultSet& shown) { shown = grids[i]; });
    };
}

bool MasterScreen::savecheck()
{
    // Both passes stop at the first field that fails. An empty field passes the second one, so
    // several rows may leave a unique field blank unless it is also required.
    return std::all_of(fields().begin(), fields().end(), [](Field* f) { return !f->isRequired() || CHECKEMPTY(f); }) &&
           std::all_of(m_uniqueFields.begin(), m_uniqueFields.end(),
                       [this](Field* f) { return f->isEmpty() || MyLocate(f); });
}

QString MasterScreen::wordOf(Change change)
{
    return change == Change::Added ? " Added : " : change == Change::Edited ? " Edited : " : " Deleted : ";
}

QString MasterScreen::logLine(Change change) const
{
    if (m_logName.isEmpty())
        return {};
    // An edit that changes the key is logged under the old one. With the log name "Item" and the
    // key 12, an addition gives "Item Added : 12".
    return m_logName + wordOf(change) + (change == Change::Added ? row() : stored())[keyColumn()].text().trimmed();
}

bool MasterScreen::log(Change change)
{
    const QString line = logLine(change);
    // Having nothing to log counts as success, otherwise a screen without a log name could not
    // save.
    return line.isEmpty() || AddUserDet(line);
}

void MasterScreen::searchBy(std::initializer_list<const Field*> fields)
{
    for (const Field* field : fields)
        search_class1->offer(field->caption(), field->column());
}

void MasterScreen::searchByColumns(const QStringList& columns)
{
    // The panel gets the fields in the order of the given columns, and a column that no field is
    // bound to is passed over.
    for (const QString& column : columns) {
        for (const Field* field : fields()) {
            if (field->column() == column)
                searchBy({field});
        }
    }
}

Field* MasterScreen::unique(Field* field)
{
    // The list lets savecheck() repeat the test at save, when another workstation may have stored
    // the same value since the field was left.
    m_uniqueFields.push_back(field);
    return field->onValue([this, field] { return MyLocate(field); });
}

Button* MasterScreen::addBrowsingButton(const QString& caption, Action action)
{
    return addButton(caption, std::move(action))->enabledWhen([this] { return !isEntering(); })->visibleWhen([this] {
        return !isSearching();
    });
}

void MasterScreen::reloadListsOnF5()
{
    onKey(Qt::Key_F5, [this] { reloadLists(); });
}

bool MasterScreen::isNewOrChanged(const Field* field) const
{
    return isadding() || field->value() != stored()[field->column()];
}

bool MasterScreen::anotherRowHas(const Sql& condition) const
{
    // The row being edited is told by its key and not by its row id, which a save elsewhere would have changed.
    const Sql own = isediting() ? colour_btls1->keyCondition() : Sql();
    // An edit of key 7 adds "not (key = 7)" to the condition. A row with a blank key is left out
    // by its row id instead, and an addition leaves out nothing.
    const Sql others = !own.isEmpty() ? "not (" + own + ")"
                       : isediting()  ? "not" + rowIdIs(colour_btls1->rowid())
                                      : Sql();
    return anyRow(table(), Sql::all({condition, others}));
}

bool MasterScreen::MyLocate(Field* field)
{
    if (FTYPE(boundColumns(), field->column()) == u'U') {
        showStatusAndWait("Error :Field Name not found");
        return false;
    }
    const QString name = field->description().isEmpty() ? field->column() : field->description();
    return !anotherRowHas(keyIs(quoted(field->column()), field->value())) || field->refuse(name + " Already Exists.");
}

bool MasterScreen::notUsedIn(const QString& table, const Sql& condition, const QString& reason)
{
    return !anyRow(table, condition) || refuse("Access Denied\n" + reason);
}

bool MasterScreen::notUsedInAnyYear(const std::vector<std::pair<QString, QString>>& tables, const Sql& condition)
{
    // The chosen year is included. The first table that has such a row ends the search, so the
    // user sees one reason only.
    for (const Row& year : UseTable("fin_year", {}, "fin_year")) {
        for (const auto& [table, reason] : tables) {
            if (!notUsedIn(yearTable(table, year["fin_code"].text()), condition, reason))
                return false;
        }
    }
    return true;
}

void MasterScreen::switchTable(const QString& tablename, const QString& linesTablename)
{
    colour_btls1->table.tablename = tablename;
    // The screen must have added a grid by now. Names are worked out from these tables at each
    // use, so the new ones take effect at once; toFirst() moves the cursor but does not load the
    // fields or the grid.
    m_lines.front().table.tablename = linesTablename;
    colour_btls1->toFirst();
}

QString MasterScreen::Lines::storedName() const
{
    return table.tablenameinfy ? FinTable(table.tablename) : table.tablename;
}

ResultSet MasterScreen::Lines::toBeStored() const
{
    return inStoredOrder(grid->lines([this](const Row& line) { return table.stores(line); }));
}

ResultSet MasterScreen::storedLines() const
{
    return m_lines.empty() ? ResultSet() : inStoredOrder(m_lines.front().stored.rows());
}

ResultSet MasterScreen::enteredLines() const
{
    return m_lines.empty() ? ResultSet() : m_lines.front().toBeStored();
}

LineGrid* MasterScreen::addLines(const QString& name, LineTable table)
{
    // The grid is null until the table's columns are known, which takes the stored name.
    Lines& lines = m_lines.emplace_back(Lines{std::move(table), nullptr});
    Columns columns = CreateCursor(lines.storedName()).columns();
    columns.insert(columns.end(), lines.table.workColumns.begin(), lines.table.workColumns.end());
    lines.grid = addLineGrid(name, columns, lines.table.visibleRows);
    // The rule holds its own copy of the table, because a later addLines() may move the elements
    // of m_lines and leave a reference dangling.
    return lines.grid->enteredWhen([table = lines.table](const Row& line) { return table.stores(line); });
}

void MasterScreen::loadLines()
{
    for (Lines& lines : m_lines) {
        const LineTable& table = lines.table;
        // Without a shown row the condition matches nothing, so the grid is emptied rather than
        // left with the previous row's lines.
        lines.stored.read(lines.storedName(), hasRow() ? keyIs(table.link, stored()[table.link]) : "1 = 0",
                          table.order);
        lines.grid->setLines(lines.stored.rows());
    }
}

bool MasterScreen::linesAreUnread() const
{
    return std::ranges::any_of(m_lines, [](const Lines& lines) { return !lines.stored.wereRead(); });
}

bool MasterScreen::linesAreCurrent() const
{
    return std::ranges::all_of(m_lines, [](const Lines& lines) { return lines.stored.areCurrent(); });
}

bool MasterScreen::confirmLines() const
{
    // Tables that the screen merges itself are passed over here, though linesAreCurrent() still
    // looks at them.
    return std::ranges::all_of(m_lines,
                               [](const Lines& lines) { return lines.table.isMergedAtSave || lines.stored.confirm(); });
}

bool MasterScreen::confirmNames()
{
    return confirmFieldNames(isediting() ? stored() : Row()) &&
           std::ranges::all_of(m_lines, [this](const Lines& lines) {
               const ResultSet& before = lines.stored.rows();
               // An addition is compared with no stored lines, only with their columns, so none of
               // its names passes for one that was there before.
               return lines.grid->confirmNames(isediting() ? before : ResultSet(before.columns()),
                                               [&](const Row& line) { return lines.table.stores(line); });
           });
}

bool MasterScreen::deleteLines()
{
    return std::all_of(m_lines.begin(), m_lines.end(), [this](const Lines& lines) {
        // The stored link is used, not the entered one, so the old lines are found even when the
        // edit has changed that column.
        return deleteRows(lines.storedName(), keyIs(lines.table.link, stored()[lines.table.link]));
    });
}

bool MasterScreen::insertLines()
{
    return std::all_of(m_lines.begin(), m_lines.end(), [this](const Lines& lines) {
        ResultSet kept = lines.toBeStored();
        // The link is filled in only now, after the row is written, so that a number given by the
        // database reaches the lines.
        for (Row& line : kept)
            line[lines.table.link] = m_row[lines.table.link];
        return AddInSubRecord(lines.storedName(), kept);
    });
}
