#pragma once

#include "libs/controls/data_grid.h"
#include "libs/controls/line_grid.h"
#include "libs/form_opener.h"
#include "progs/funcpr/row_builders.h"

#include <QWidget>

class Arrangement;
class QBoxLayout;

enum class Frame {
    Window, ///< beside the other screens
    Modal,
    BareModal, ///< without a caption or a close box
    Background
};

/// A screen says in build() what it has and what its rules are; this class lays it out and moves the cursor.
class Screen : public QWidget, public FieldMaker {
public:
    explicit Screen(const QString& caption, Frame frame = Frame::Window);
    ~Screen() override;

    /// The screen that a widget belongs to, or null.
    static Screen* of(QWidget* widget);

    // Building. Controls take the cursor in the order in which they are added, the buttons of the bar last.

    /// Starts a titled group across the screen, with that many fields to a line.
    void group(const QString& title = {}, int columns = 1);
    /// Starts one to the right of the last, or under the last within its column of groups.
    void groupBeside(const QString& title = {}, int columns = 1);
    void groupUnder(const QString& title = {}, int columns = 1);
    /// `perLine` 0 puts all options on one line.
    OptionGroup* addOptions(const QString& title, const QStringList& captions, int perLine = 0);
    DataGrid* addGrid(const QString& name, GridColumns columns, int visibleRows = 10);
    LineGrid* addLineGrid(const QString& name, const Columns& columns, int visibleRows = 8);
    /// A text across the group, large or as a plain line of it.
    QLabel* addHeading(const QString& text = {});
    QLabel* addNote(const QString& text = {});
    /// Any widget, as one of the group's columns; `span` 0 is the rest of the line.
    void addWidget(QWidget* widget, int span = 1);
    /// A button in the bar at the foot, or in the current group.
    Button* addButton(const QString& caption, Action action);
    Button* addGroupButton(const QString& caption, Action action);
    Button* addCloseButton(const QString& caption = "&Close");
    /// Enter presses it in the last field, or in every field.
    enum class EnterPresses { InLastField, Anywhere };
    void setDefaultButton(Button* button, EnterPresses where = EnterPresses::InLastField);
    /// A key that the screen sees before its controls. It runs no check.
    void onKey(Qt::Key key, Action action);
    /// Opens it as large as the main window allows.
    void fillWindow() { m_fillsWindow = true; }

    // For controls that place their own widgets.
    QBoxLayout& bar() { return *m_bar; }
    void enlistInBar(Control* control);
    void enlistAfterBar(Control* control);

    // Working.

    /// Runs a handler under the guard, and then brings every control's state up to date.
    void handle(const Action& handler);
    void refresh();
    /// Reads the lists of the combo boxes again.
    virtual void reloadLists();
    /// The clerk has come back to it from another screen.
    virtual void revisited() {}
    /// Closes the screen with its frame.
    void dismiss();
    /// Whether closing it would lose something that the clerk has entered: by default, in a line grid.
    virtual bool holdsUnsavedEntry() const;

    Control* current() const { return m_current; }
    void setCurrent(Control* control);
    /// Runs the check of the control that has the cursor.
    bool leaveCurrent();
    /// Leaves the current control for the next that takes the cursor; enterNext does so without the check.
    void moveOn(Direction direction);
    void enterNext(Direction direction);
    /// Puts the cursor where it was, or in the first control that takes it.
    void takeFocus();
    /// Whether the screen's mode lets the clerk type in a field or a line grid.
    virtual bool allowsEntry(const Control&) const { return true; }
    /// Whether the field holds what the row being edited holds, or a cell what one of its stored lines holds. A name
    /// stored there may have left its list since, and stays.
    virtual bool holdsStoredValue(const Field&) const { return false; }

    std::vector<Control*> controls() const;
    /// What every field shows but the one with the cursor, and every line of every line grid.
    QStringList shownElsewhere() const;
    Frame frame() const { return m_frame; }
    bool fillsWindow() const { return m_fillsWindow; }
    /// Builds and starts it. False when it is not to open.
    bool prepare(const Arguments& arguments);
    /// Where a key belongs that Qt has addressed to this widget.
    QWidget& receiverOfKeys(QWidget& addressed);
    /// True when the event was the screen's to deal with.
    bool filterEvent(QWidget& receiver, QEvent& event);

protected:
    /// Before anything is built. False, after a message, keeps the screen closed.
    virtual bool mayOpen() { return true; }
    virtual void build() = 0;
    /// After it is built and before it is shown. False keeps it closed.
    virtual bool start() { return true; }
    /// What Esc does.
    virtual void escape() { dismiss(); }

    /// For a family's base, to add its own controls round those of build().
    virtual void assemble() { build(); }

    /// NULL when the screen was opened without it.
    Value argument(size_t place) const { return place < m_arguments.size() ? m_arguments[place] : Value(); }

    void forgetArguments() { m_arguments.clear(); }

    /// Fields added from now on take their limits from this table's columns.
    void bindTo(const QString& table);
    const std::vector<Field*>& fields() const { return m_fields; }
    /// Shows a row in the fields that are bound to its columns, or copies them into it.
    void loadFields(const Row& row);
    void storeFields(Row& row) const;
    /// For a save, under the write lock: runs again the checks of every field and of every line, in the order in which
    /// the cursor visits them, so that a header or a date changed after the lines, or what another screen changed
    /// behind them, is refused as typing the same entry afresh would refuse it.
    bool checkEntryAgain();
    /// Whether checkEntryAgain runs the checks of that field.
    virtual bool isCheckedAgain(const Field&) const { return true; }
    /// Whether a line comes back as it was stored, under a head as it was: checkEntryAgain leaves it alone, so that
    /// an old document stays editable after what stands behind its lines has moved on.
    virtual bool isKeptAsItWas(const LineGrid&, const Row& /*line*/) const { return false; }
    /// For a save, under the write lock: checkEntryAgain, then Field::confirm. `before` is the row that the save
    /// replaces, if any.
    bool confirmFields(const Row& before = {});
    /// Field::confirm alone.
    bool confirmFieldNames(const Row& before) const;

    Screen& owner() override { return *this; }
    const Columns& boundColumns() const override { return m_boundColumns; }
    void adopt(Field* field) override;

    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    template <class SomeControl>
    SomeControl* place(SomeControl* control);
    Control* controlOf(const QWidget* widget) const;
    Control* nextStop(Direction direction) const;
    Action shortcutFor(const QKeyEvent& key);
    bool handleKey(const QKeyEvent& key);
    bool handleClick(QWidget& receiver, const QMouseEvent& click);
    bool keepSelection(QWidget& receiver, const QFocusEvent& focusOut) const;
    /// After a click on a closed field the cursor is in no field, until a key moves it on from where it was.
    void takeKeysAway();
    bool hasKeysTakenAway() const;

    Frame m_frame;
    bool m_fillsWindow = false;
    Arguments m_arguments;
    Columns m_boundColumns;
    std::unique_ptr<Arrangement> m_arrangement;
    QBoxLayout* m_bar;

    std::vector<Control*> m_controls;
    std::vector<Control*> m_barControls;
    std::vector<Control*> m_lastControls;
    std::vector<Field*> m_fields;
    std::map<int, Action> m_keys;
    Button* m_defaultButton = nullptr;
    EnterPresses m_enterPresses = EnterPresses::InLastField;

    Control* m_current = nullptr;
    bool m_built = false;
    bool m_checking = false;
    bool m_refreshing = false;
};

template <class SomeScreen>
std::unique_ptr<Screen> makeScreen()
{
    return std::make_unique<SomeScreen>();
}
