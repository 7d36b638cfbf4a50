/*
 * Lets the clerk edit rows in a table through one field per column. The rows live in the
 * ResultView; loadLine shows the current one in the cells, store writes a cell's value back, and
 * moveTo puts the editor of one cell over its place in the table. Keys and clicks go to that cell
 * first and otherwise move the cursor, once leaveCell or the screen has let it go. Removed lines
 * stay in the rows under a flag, and the checks, the saved copy and lines() pass over them.
 */
#include "libs/controls/line_grid.h"

#include "libs/screens/screen.h"
#include "progs/funcpr/stored_rows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <set>

LineGrid::LineGrid(Screen& screen, const QString& name, const Columns& columns, int visibleRows)
    : Control(screen, new ResultView, name), m_view(static_cast<ResultView*>(widget()))
{
    span = 0;
    // The flag is an extra column behind the caller's own. isRemoved reads it from any row of the
    // grid, so it must be there before the first line is.
    m_view->changeRows([&](ResultSet& rows) {
        rows = ResultSet(columns);
        rows.addColumn({"removed", Kind::Flag});
    });
    m_view->setVisibleRows(visibleRows);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    // The keyboard focus belongs to the current cell's editor, which moveTo gives it, and not to
    // the table behind it.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->verticalHeader()->setFixedWidth(18);
    m_view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_view->verticalHeader()->setToolTip("Click here, or press Ctrl+T, to remove a line or to take it back");
    m_view->verticalHeader()->show();
    m_view->setStyler([](const Row& line, const QString&) {
        return isRemoved(line) ? CellStyle{.struckOut = true, .colour = Qt::gray} : CellStyle();
    });
    // A new layout can shift the cells, and the open editor has to follow its own.
    m_view->onLaidOut = [this] { placeEditor(); };
}

void LineGrid::adopt(Field* field)
{
    // loadLine and store look the column up in every line that they touch, so a wrong name is
    // stopped here, when the grid is built.
    if (!allLines().has(field->column()))
        throw std::logic_error("The lines have no column " + field->column().toStdString());
    // Set before adjust, so that the field adjusts itself as a cell.
    field->m_grid = this;
    field->adjust();
    // placeEditor uses visualRect, whose coordinates are those of the viewport, so the editor must
    // be a child of it.
    field->widget()->setParent(m_view->viewport());
    field->widget()->hide();
    if (field->label())
        field->label()->hide();
    m_cells.push_back(field);
}

ResultSet LineGrid::lines(const RowTest& test) const
{
    return allLines().filtered([&](const Row& line) { return !isRemoved(line) && (!test || test(line)); });
}

ResultSet LineGrid::linesWith(const QString& column) const
{
    return lines([&](const Row& line) { return !line[column].isEmpty(); });
}

void LineGrid::setLines(const ResultSet& rows)
{
    m_line = -1;
    // The rows are copied, since a caller may pass allLines(), which the clear would empty.
    changeLines([given = rows](ResultSet& shown) {
        shown.clear();
        for (const Row& row : given)
            shown.appendFrom(row);
    });
    markSaved();
    m_view->fitToRows();
    m_view->scrollToTop();
}

bool LineGrid::isChanged() const
{
    // lines() leaves out what is removed, so taking away a saved line shows up as a difference.
    return !sameRows(lines(), m_saved);
}

void LineGrid::appendBlankLine()
{
    changeLines([](ResultSet& rows) { rows.append(); });
}

void LineGrid::changeLines(const std::function<void(ResultSet&)>& change)
{
    m_view->changeRows(change);
    loadLine(std::min(std::max(m_line, 0), allLines().size() - 1));
    placeEditor();
}

void LineGrid::loadLine(int line)
{
    // Reloading the same line keeps the freshness of the cells and m_asFound; only a change of
    // line resets them.
    const bool isAnother = std::exchange(m_line, line) != line;
    const Row values = line < 0 ? allLines().blankRow() : this->line();
    if (isAnother)
        m_asFound = values;
    for (Field* cell : m_cells) {
        cell->show(values[cell->column()]);
        cell->setFresh(cell->isFresh() && !isAnother);
    }
}

void LineGrid::store(const Field& cell, const Value& value)
{
    // An untouched cell keeps what the field cannot show, such as the time of a date.
    if (m_line >= 0 && (line()[cell.column()].as(cell.kind()).text() != value.text()))
        m_view->setValue(m_line, cell.column(), value);
}

bool LineGrid::repeatsLineAbove(const Field* cell) const
{
    return std::any_of(allLines().begin(), allLines().begin() + m_line,
                       [&](const Row& above) { return !isRemoved(above) && above[cell->column()] == cell->value(); });
}

bool LineGrid::checkLines(const RowTest& check)
{
    const int before = m_line;
    for (int line = 0; line < allLines().size(); ++line) {
        if (isRemoved(allLines()[line]))
            continue;
        loadLine(line);
        // The check gets a copy, because it may change the rows of the grid while it runs.
        if (!check(Row(this->line()))) {
            // The failing line stays current, so an open editor has to move to it. After a full
            // pass the line from before is loaded again.
            placeEditor();
            return false;
        }
    }
    loadLine(before);
    return true;
}

bool LineGrid::checkCellsAgain(const RowTest& kept)
{
    return checkLines([&](const Row& line) {
        return !isEntered(line) || kept(line) ||
               std::ranges::all_of(m_cells, [](Field* cell) { return cell->checkAgain(); });
    });
}

LineGrid* LineGrid::enteredWhen(RowTest test)
{
    m_enteredWhen = std::move(test);
    return this;
}

bool LineGrid::isEntered(const Row& line) const
{
    if (m_enteredWhen)
        return m_enteredWhen(line);
    // Only the columns that are shown count; a value in a hidden one does not make an entry.
    return std::ranges::any_of(m_cells, [&](const Field* cell) { return !line[cell->column()].isEmpty(); });
}

bool LineGrid::confirmNames(const ResultSet& before, const RowTest& isStored)
{
    for (Field* cell : m_cells) {
        if (!before.has(cell->column()))
            continue;
        // Starts with the names of the lines being replaced and then takes in each new name. With
        // A before and A, B, B now, hasGone is asked once, for B.
        std::set<Value> known;
        for (const Row& line : before)
            known.insert(line[cell->column()].text());
        for (int place = 0; place < allLines().size(); ++place) {
            const Row& line = allLines()[place];
            const Value& name = line[cell->column()];
            // The insertion must follow the tests of the line. Otherwise a line that is passed
            // over would make its name known, and a later line with the same name would go
            // unasked.
            if (!isRemoved(line) && (!isStored || isStored(line)) && !name.isEmpty() &&
                known.insert(name.text()).second && cell->hasGone(name)) {
                loadLine(place);
                return cell->refuseAsGone();
            }
        }
    }
    return true;
}

LineGrid* LineGrid::growsWhen(RowTest test, std::function<void(Row&, const Row&)> prepare)
{
    // Until this method is called m_growsWhen is empty, and grow then adds nothing.
    m_growsWhen = test ? std::move(test) : [this](const Row& line) {
        return std::any_of(m_cells.begin(), m_cells.end(),
                           [&](Field* cell) { return !line[cell->column()].isEmpty(); });
    };
    m_prepare = std::move(prepare);
    return this;
}

LineGrid* LineGrid::withoutRemoval()
{
    m_allowsRemoval = false;
    m_view->verticalHeader()->hide();
    return this;
}

LineGrid* LineGrid::onRemoval(Action action)
{
    m_onRemoval = std::move(action);
    return this;
}

bool LineGrid::shouldBeEnabled() const
{
    return Control::shouldBeEnabled() && screen().allowsEntry(*this);
}

void LineGrid::refresh()
{
    // The view itself is never disabled, so that a long document can be scrolled while it is only shown.
    if (m_view->columns().size() != m_cells.size()) {
        GridColumns columns;
        for (const Field* cell : m_cells)
            columns.push_back(cell->asColumn());
        m_view->setColumns(columns);
    }
    // The cursor cannot stay when the last line has gone or the grid takes no entry any more.
    if (m_cell && (m_line < 0 || !shouldBeEnabled())) {
        if (screen().current() == this)
            screen().setCurrent(nullptr);
        exited();
    }
}

bool LineGrid::takesCursor() const
{
    return Control::takesCursor() && m_line >= 0;
}

Field* LineGrid::nextCell(const Field* from, Direction direction) const
{
    std::vector<Field*> cells = m_cells;
    if (direction == Direction::Back)
        std::reverse(cells.begin(), cells.end());
    // A given cell must be one of the grid's. From B in A, B, C, going back searches C, B, A after
    // B and finds A; without a cell the search starts at the edge.
    const auto start = from ? std::find(cells.begin(), cells.end(), from) + 1 : cells.begin();
    const auto found =
        std::find_if(start, cells.end(), [](Field* cell) { return cell->isTabStop && cell->shouldBeEnabled(); });
    return found == cells.end() ? nullptr : *found;
}

void LineGrid::moveTo(int line, Field* cell)
{
    if (allLines().empty())
        return;
    // Loaded before any cell is chosen, since whether a cell is enabled may depend on the values
    // of the line. The clamp turns a step past either end into the first or last line.
    if (line != m_line || cell != m_cell)
        loadLine(std::clamp(line, 0, allLines().size() - 1));
    // A disabled cell gives way to the next one after it, or failing that to the first that takes
    // the cursor.
    if (cell && !cell->shouldBeEnabled())
        cell = nextCell(cell, Direction::Forward);
    if (!cell)
        cell = nextCell(nullptr, Direction::Forward);
    if (!cell || !shouldBeEnabled())
        return;

    const Field* left = std::exchange(m_cell, cell);
    // loadLine does this only for another line; a move within the line needs it too, as leave
    // restores from it.
    if (left != cell)
        m_asFound = this->line();
    const auto column = std::find(m_cells.begin(), m_cells.end(), cell) - m_cells.begin();
    // Scrolling comes first, because the editor's place is measured from the scrolled view.
    m_view->scrollTo(m_view->model()->index(m_line, int(column)));
    placeEditor();
    cell->widget()->show();
    cell->widget()->setFocus();
    // The old editor is hidden last: Qt moves the focus on by itself when the widget that has it
    // is hidden.
    if (left && left != cell)
        left->widget()->hide();
    screen().setCurrent(this);
    cell->entered();
}

void LineGrid::placeEditor()
{
    if (!m_cell || m_line < 0)
        return;
    const auto column = std::find(m_cells.begin(), m_cells.end(), m_cell) - m_cells.begin();
    m_cell->widget()->setGeometry(m_view->visualRect(m_view->model()->index(m_line, int(column))));
}

void LineGrid::enter(Direction direction)
{
    if (direction == Direction::Forward)
        return moveTo(0);
    // The last line must be current before its last cell is sought.
    loadLine(allLines().size() - 1);
    moveTo(m_line, nextCell(nullptr, Direction::Back));
}

bool LineGrid::leave()
{
    if (!m_cell || m_line < 0)
        return true;
    if (!isRemoved(line()))
        return m_cell->leave();
    // A removed line is not checked. It may be taken back, so it keeps nothing that no check has seen.
    if (const Value found = m_asFound[m_cell->column()]; found != line()[m_cell->column()]) {
        m_cell->setValue(found);
        // Reported like a change by the clerk, so that whatever follows the value follows it back
        // too.
        m_cell->edited();
    }
    // Comes after edited, so that the restored value does not count as newly typed.
    m_cell->setFresh(false);
    return true;
}

void LineGrid::exited()
{
    if (const Field* left = std::exchange(m_cell, nullptr))
        left->widget()->hide();
}

void LineGrid::paste(const QString& text)
{
    if (m_cell)
        m_cell->paste(text);
}

/// Runs the cell's check. False also when the check has put the cursor elsewhere.
bool LineGrid::leaveCell()
{
    const auto before = std::pair(m_line, m_cell);
    // Both are read again after the checks, as the callers go on from them.
    return screen().leaveCurrent() && screen().current() == this && before == std::pair(m_line, m_cell);
}

void LineGrid::moveAcross(Direction direction)
{
    if (!leaveCell())
        return;
    if (Field* next = nextCell(m_cell, direction))
        return moveTo(m_line, next);

    const int line = m_line + (direction == Direction::Forward ? 1 : -1);
    if (line >= 0 && (line < allLines().size() || grow())) {
        loadLine(line);
        moveTo(line, nextCell(nullptr, direction));
    } else {
        screen().enterNext(direction);
    }
}

void LineGrid::moveVertically(int lines)
{
    if (!leaveCell())
        return;
    if (lines == 1 && m_line + 1 == allLines().size() && grow())
        moveTo(m_line + 1);
    else
        moveTo(m_line + lines, m_cell);
}

bool LineGrid::grow()
{
    const Row above = allLines().back();
    // A removed last line lets the grid grow whatever the test says, or the clerk could not go on
    // after it. It is no pattern for the new line, so prepare is passed over.
    if (!m_growsWhen || (!m_growsWhen(above) && !isRemoved(above)))
        return false;
    changeLines([&](ResultSet& rows) {
        Row added = rows.blankRow();
        if (m_prepare && !isRemoved(above))
            m_prepare(added, above);
        rows.appendFrom(added);
    });
    return true;
}

void LineGrid::toggleRemoval(int line)
{
    // rowAt answers -1 for a click below the last line.
    if (!m_allowsRemoval || line < 0)
        return;
    m_view->setValue(line, "removed", !isRemoved(allLines()[line]));
    if (m_onRemoval)
        m_onRemoval();
}

bool LineGrid::handleKey(const QKeyEvent& key)
{
    if (!m_cell)
        return false;
    // The cell has first claim on a key, so the grid moves only on those that it leaves alone.
    if (m_cell->handleKey(key))
        return true;

    constexpr int page = 10;
    const bool withControl = key.modifiers() & Qt::ControlModifier;
    if (const auto direction = movement(key))
        moveAcross(*direction);
    else if (withControl && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab))
        screen().moveOn(key.key() == Qt::Key_Tab ? Direction::Forward : Direction::Back);
    else if (withControl && key.key() == Qt::Key_T)
        toggleRemoval(m_line);
    else if (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up)
        moveVertically(key.key() == Qt::Key_Down ? 1 : -1);
    else if (key.key() == Qt::Key_PageDown || key.key() == Qt::Key_PageUp)
        moveVertically(key.key() == Qt::Key_PageDown ? page : -page);
    else
        return false;
    return true;
}

bool LineGrid::handleClick(QWidget& receiver, const QMouseEvent& click)
{
    const QPoint point = click.position().toPoint();
    if (m_cell && (m_cell->widget() == &receiver || m_cell->widget()->isAncestorOf(&receiver)))
        return m_cell->handleClick(receiver, click);
    // The margin marks a line without moving the cursor or running a check.
    if (&receiver == m_view->verticalHeader()->viewport()) {
        toggleRemoval(m_view->rowAt(point.y()));
        return true;
    }
    if (&receiver != m_view->viewport())
        return false;

    const QModelIndex index = m_view->indexAt(point);
    // When the cursor is already in the grid, the current cell must pass its checks before it
    // moves.
    if (index.isValid() && (screen().current() != this || screen().leaveCurrent())) {
        Field* cell = m_cells[index.column()];
        moveTo(index.row(), cell);
        // moveTo may have settled on another cell when this one is disabled; the click is passed
        // on only if it reached its target.
        if (m_cell == cell && cell->kind() == Kind::Flag)
            cell->handleClick(*cell->widget(), click);
    }
    return true;
}
