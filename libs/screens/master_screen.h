#pragma once

#include "libs/screens/colour_btls.h"
#include "libs/screens/screen.h"
#include "libs/screens/search_class.h"
#include "progs/funcpr/stored_rows.h"

/// A table of lines that belong to a master's row.
struct LineTable {
    QString tablename;
    bool tablenameinfy = false;
    QString link;        ///< the column, in both tables, that ties the lines to their row
    QString storedWith;  ///< a line is stored when this column is filled ...
    QString orWith;      ///< ... or this one
    QString order;       ///< as stored when empty
    Columns workColumns; ///< the screen's own, beside the table's
    int visibleRows = 8;
    /// The screen itself carries over what has happened to the stored lines during an edit, so that is no refusal.
    bool isMergedAtSave = false;

    bool stores(const Row& line) const
    {
        return !line[storedWith].isEmpty() || (!orWith.isEmpty() && !line[orWith].isEmpty());
    }
};

/// A screen that keeps one table through the record navigator. Its fields are bound to the table's columns.
///
/// An edit starts from what is stored now. A save is one unit of work: the row and its lines must be as they were then,
/// savecheck, what the entry newly names must exist, beforeSave, the old lines are deleted, the row is written, the
/// lines are inserted, afterSave, the log line. Any of them answers false to undo it all; none of them may ask a
/// question.
class MasterScreen : public Screen {
public:
    enum class Event { First, Next, Prev, Last, Search, Add, Edit, Delete, Save, SaveAfter, Cancel };
    enum class Mode { Browsing, Adding, Editing };
    enum class Change { Added, Edited, Deleted };

    MasterScreen(const QString& caption, MasterTable table, Frame frame = Frame::Window);
    ~MasterScreen() override;

    bool isadding() const { return m_mode == Mode::Adding; }
    bool isediting() const { return m_mode == Mode::Editing; }
    bool isEntering() const { return m_mode != Mode::Browsing; }
    bool isSearching() const { return search_class1 && search_class1->isOpen(); }
    bool allowsEntry(const Control& control) const override;
    bool holdsStoredValue(const Field& field) const override;
    bool isKeptAsItWas(const LineGrid& grid, const Row& line) const override;
    bool holdsUnsavedEntry() const override { return isEntering(); }

protected:
    // What a screen may add to the navigator's steps.

    /// A row is shown, with its lines; `hasRow()` is false on an empty table.
    virtual void showRecord() {}
    /// The fields are blank and each grid has one blank line: propose the defaults. False refuses.
    virtual bool startAdd() { return true; }
    virtual bool startEdit() { return true; }
    /// Where the cursor goes after those two; null for the first control that takes it.
    virtual Control* entryStart() const { return nullptr; }
    /// By default the required fields, then the unique ones.
    virtual bool savecheck();
    /// `row()` holds the fields' values and may be changed; `stored()` is the row before an edit.
    virtual bool beforeSave() { return true; }
    /// `row()` is the row as written, with the number that the database gave it.
    virtual bool afterSave() { return true; }
    /// After the commit, when questions may be asked again.
    virtual void saved(const Row& /*written*/, bool /*added*/) {}
    /// A further question or refusal before a delete, outside its unit of work.
    virtual bool confirmDelete() { return true; }
    /// Inside the delete's unit: refuse, or remove what belongs to `stored()`. Its lines are still there.
    virtual bool beforeDelete() { return true; }
    /// The user-log line of a change; "" for none. By default the name given to logAs and the key: the new one for
    /// an addition, else the stored one.
    virtual QString logLine(Change change) const;

    // For build().

    void logAs(const QString& name) { m_logName = name; }
    /// The fields that the search panel offers, under their captions.
    void searchBy(std::initializer_list<const Field*> fields);
    /// The same for the fields that are bound to these columns.
    void searchByColumns(const QStringList& columns);
    /// Makes the field's value unique in the table, on leaving it and at save.
    Field* unique(Field* field);
    /// A grid on a table of lines, which is read, replaced and deleted with the row.
    LineGrid* addLines(const QString& name, LineTable lines);
    /// A button that can be used only while browsing.
    Button* addBrowsingButton(const QString& caption, Action action);
    /// Esc asks before it cancels an entry.
    void askBeforeCancel() { m_asksBeforeCancel = true; }
    void reloadListsOnF5();

    // For the rules.

    Row& row() { return m_row; }
    const Row& row() const { return m_row; }
    /// The row that the navigator shows, as it was read. It has no bearing on a row that is being added.
    const Row& stored() const { return colour_btls1->row(); }
    /// Its lines in the first grid's table, and the lines that a save puts in their place, in the order of storing.
    ResultSet storedLines() const;
    ResultSet enteredLines() const;
    bool hasRow() const { return colour_btls1->rowid() != 0; }
    /// As a statement names it.
    QString table() const { return colour_btls1->getsqltablename(); }
    const QString& keyColumn() const { return colour_btls1->table.tablekeyfieldname; }
    /// Whether the field is being entered anew, or differs from the stored row.
    bool isNewOrChanged(const Field* field) const;
    /// Whether a row of the table other than the one being edited meets the condition.
    bool anotherRowHas(const Sql& condition) const;
    /// Refuses a value that another row has, with the field's description and " Already Exists.".
    bool MyLocate(Field* field);
    /// Refuses a delete while a table has such rows: "Access Denied" and, on the next line, the reason.
    static bool notUsedIn(const QString& table, const Sql& condition, const QString& reason);
    /// The same for per-year tables, each with its reason, year by year.
    static bool notUsedInAnyYear(const std::vector<std::pair<QString, QString>>& tables, const Sql& condition);
    /// " Added : " and so on, for a log line.
    static QString wordOf(Change change);
    void loadLines();
    /// Whether the shown row's lines are missing only because they could not be read.
    bool linesAreUnread() const;
    /// For a screen that changes tables, as the voucher screen does between its books.
    void switchTable(const QString& tablename, const QString& linesTablename);

    void assemble() override;
    /// Shows the first row, or the one whose key the screen was opened with.
    bool start() override;
    /// Says that the row asked for is not there, and shows none in its place.
    void showNoRecord();
    void escape() override;

    std::unique_ptr<colour_btls> colour_btls1;

private:
    friend class colour_btls;
    friend class search_class;

    struct Lines {
        LineTable table;
        LineGrid* grid;
        StoredRows stored;
        QString storedName() const;
        ResultSet toBeStored() const;
    };

    bool myrefresh(Event event);
    void enterMode(Mode mode);
    /// Answers what puts the fields and the grids back as they are now.
    Action rememberEntry();
    bool linesAreCurrent() const;
    bool confirmLines() const;
    bool confirmNames();
    bool deleteLines();
    bool insertLines();
    bool log(Change change);

    std::unique_ptr<search_class> search_class1;
    Mode m_mode = Mode::Browsing;
    Row m_row;
    std::vector<Lines> m_lines;
    std::vector<Field*> m_uniqueFields;
    QString m_logName;
    bool m_asksBeforeCancel = false;
};
