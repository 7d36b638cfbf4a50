#pragma once

#include "libs/controls/field_maker.h"
#include "libs/controls/result_view.h"

/// The lines of a document. Each column is one field, which stands in the current line: reading or setting that field
/// reads or sets the cell, and its checks run as on a screen.
///
/// Ctrl+T or a click in the margin marks a line as removed. Ctrl+Tab leaves the grid, as Enter does at its end.
class LineGrid : public Control, public FieldMaker {
public:
    /// `columns` may hold more than the grid shows.
    LineGrid(Screen& screen, const QString& name, const Columns& columns, int visibleRows);

    /// The lines that are not removed and pass the test.
    ResultSet lines(const RowTest& test = {}) const;
    /// Those in which a column is filled.
    ResultSet linesWith(const QString& column) const;
    /// With the removed ones, which have the flag `removed`.
    const ResultSet& allLines() const { return m_view->rows(); }
    static bool isRemoved(const Row& line) { return line["removed"].flag(); }

    /// Replaces the lines with these rows, column by column.
    void setLines(const ResultSet& rows);
    void clearLines() { setLines({}); }
    void appendBlankLine();
    /// Whether the lines differ from those that were set, or last marked as saved.
    bool isChanged() const;
    void markSaved() { m_saved = lines(); }
    /// Changes any of the lines, or adds some; the cursor stays where it is.
    void changeLines(const std::function<void(ResultSet&)>& change);

    /// -1 while there are no lines.
    int currentLine() const { return m_line; }
    /// The current line, with the columns that are not shown.
    const Row& line() const { return allLines()[m_line]; }
    /// Whether a line above the current one, not removed, has the cell's value.
    bool repeatsLineAbove(const Field* cell) const;
    /// Puts the cursor in a cell, or in the line's first. No check runs.
    void moveTo(int line, Field* cell = nullptr);

    /// Tests the lines that are not removed from the top, and makes the first that fails the current one.
    /// The check sees each as the current line, so it can refuse with CHECKEMPTY or `cell->refuse`.
    bool checkLines(const RowTest& check);
    /// For a save, under the write lock: runs the checks of every cell of every line that holds an entry again, as
    /// passing through them would, but for the lines that are `kept`. The first refusal leaves the cursor in its cell.
    bool checkCellsAgain(const RowTest& kept);
    /// Which lines hold an entry: by default those in which anything is filled in.
    LineGrid* enteredWhen(RowTest test);
    /// For a save, under the write lock: refuses a name that has gone in a line that `isStored`, unless the lines that
    /// the save replaces have it too. Only their columns are looked at.
    bool confirmNames(const ResultSet& before, const RowTest& isStored = {});

    /// Going on from the end of the last line, or Down from it, adds a line when the last passes the test: by default
    /// when anything is filled in. `prepare` fills the new line from the one above.
    LineGrid* growsWhen(RowTest test = {}, std::function<void(Row& added, const Row& above)> prepare = {});
    LineGrid* withoutRemoval();
    /// Runs when a line is marked as removed or taken back, for the totals.
    LineGrid* onRemoval(Action action);

    const std::vector<Field*>& cells() const { return m_cells; }
    const ResultView& view() const { return *m_view; }
    Field* currentCell() const { return m_cell; }

    void focus() override { moveTo(0); }
    void refresh() override;
    bool takesCursor() const override;
    void enter(Direction direction) override;
    bool leave() override;
    void exited() override;
    void paste(const QString& text) override;
    bool handleKey(const QKeyEvent& key) override;
    bool handleClick(QWidget& receiver, const QMouseEvent& click) override;

protected:
    Screen& owner() override { return screen(); }
    const Columns& boundColumns() const override { return allLines().columns(); }
    void adopt(Field* field) override;
    bool shouldBeEnabled() const override;

private:
    friend class Field;
    void store(const Field& cell, const Value& value);

    void loadLine(int line);
    Field* nextCell(const Field* from, Direction direction) const;
    bool isEntered(const Row& line) const;
    bool leaveCell();
    void moveAcross(Direction direction);
    void moveVertically(int lines);
    bool grow();
    void toggleRemoval(int line);
    void placeEditor();

    ResultView* m_view;
    std::vector<Field*> m_cells;
    int m_line = -1;
    Field* m_cell = nullptr; ///< the one whose editor is shown
    Row m_asFound;           ///< the current line when the cursor came to that cell
    ResultSet m_saved;
    RowTest m_growsWhen;
    RowTest m_enteredWhen;
    std::function<void(Row&, const Row&)> m_prepare;
    bool m_allowsRemoval = true;
    Action m_onRemoval;
};
