/*
 * Implements the fields whose value is chosen: a combo box over a result set, a check box and a
 * group of radio buttons. Each wraps a Qt widget but handles its own keys and clicks, answering
 * true when the widget must not act on them too. In all three, show sets a value from the program
 * without reporting an edit, while the user's actions end in edited. The combo box tracks the
 * chosen row by position, because several entries may read alike, and completes typed text against
 * its rows. Its list comes from a Choices object, which can be asked for the rows again.
 */
#include "libs/controls/choice_fields.h"

#include "libs/controls/pick_list.h"
#include "libs/controls/text_fields.h"
#include "libs/screens/screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

/// Only the frame of a combo box: its entries are a result set, dropped as a pick list.
class ComboFrame : public QComboBox {
public:
    ComboFrame()
    {
        // Being editable gives the box a line edit. Qt's completer and insertion are turned off
        // because mcombobox completes the text and holds the entries itself.
        setEditable(true);
        setCompleter(nullptr);
        setInsertPolicy(QComboBox::NoInsert);
        setFocusPolicy(Qt::StrongFocus);
    }
    // Does nothing, since dropList shows the entries.
    void showPopup() override {}
};

} // namespace

Choices Choices::keptIn(const QString& masterTable) const
{
    Choices changed = *this;
    changed.table = masterTable;
    return changed;
}

Choices Choices::orTyped() const
{
    Choices changed = *this;
    changed.takesAnyText = true;
    return changed;
}

Choices Choices::refreshedOnEntry() const
{
    Choices changed = *this;
    changed.followsOtherFields = true;
    return changed;
}

Choices fixedChoices(const QStringList& texts)
{
    return {[texts] { return ResultSet("text", texts); }, "text"};
}

// The rows are held by reference and read on each call, so they must outlive the Choices.
Choices choicesAmong(const ResultSet& rows, const QString& column)
{
    return {[&rows, column] { return rows.selected({column}); }, column};
}

// The query text is fixed here but runs whenever the rows are asked for, so a reload picks up new
// names.
Choices namesFrom(const QString& table, const QString& column, const Sql& condition)
{
    const Sql query = "select " + column + " from " + quoted(table) + where(condition) + orderBy(column);
    return {.rows = [query] { return requireRows(query); }, .shown = column, .table = table};
}

Choices ledgersWhere(const Sql& condition)
{
    return namesFrom(FinTable("mast"), "ac_desc", condition);
}

mcombobox::mcombobox(Screen& screen, const QString& caption, const QString& column, Choices choices)
    : Field(screen, new ComboFrame, caption, column), m_box(static_cast<QComboBox*>(widget())),
      m_choices(std::move(choices))
{
    addLabel();
    addEditPopUp(m_box->lineEdit());
    naming({m_choices.table, m_choices.bound.isEmpty() ? m_choices.shown : m_choices.bound});
    // Blocked signals mark text set by the program, which must pass even if it is not in the list,
    // such as a stored name that has since been removed.
    m_box->setValidator(makeValidator(this, [this](QString& typed, int& caret) {
        return m_box->lineEdit()->signalsBlocked() || accepts(typed, caret);
    }));
    connect(m_box->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        complete(typed);
        edited();
    });
    mcombobox::adjust();
    // A list that depends on other fields is read on entry instead, when those fields have their
    // values.
    if (!m_choices.followsOtherFields)
        m_rows = m_choices.rows();
}

void mcombobox::adjust()
{
    if (kind() != Kind::Text && shownCharacters() < 18)
        sized(18); // it shows a name, not the code that it holds
    sizeWidget(28, true);
}

// The value is taken before the rows are replaced, since the chosen row lives in the old ones.
void mcombobox::reload()
{
    const Value held = value();
    const Row* chosen = chosenRow();
    const int place = chosen ? m_chosen : -1;
    m_rows = m_choices.rows();
    show(held);
    // Of two entries reading "Filter" at places 3 and 4, show finds the first. If 4 was chosen and
    // still reads the same, it is chosen again.
    if (place >= 0 && place < m_rows.size() && shownAt(place) == m_box->currentText())
        m_chosen = place; // of several entries that read alike, the same one
}

// The range is tested because the rows may have shrunk. The pointer holds only until the rows are
// next replaced.
const Row* mcombobox::chosenRow() const
{
    return m_chosen >= 0 && m_chosen < m_rows.size() ? &m_rows[m_chosen] : nullptr;
}

Value mcombobox::value() const
{
    if (const Row* row = chosenRow())
        return (*row)[m_choices.bound.isEmpty() ? m_choices.shown : m_choices.bound];
    // Without a bound column the text itself is the value. With one, a code that is not in the
    // list is kept as it was given, so showing and reading it back does not lose it.
    return m_choices.bound.isEmpty() ? Value(m_box->currentText()) : m_unlisted.as(kind());
}

void mcombobox::show(const Value& value)
{
    const bool isBound = !m_choices.bound.isEmpty();
    const Row* row = value.isEmpty() ? nullptr : m_rows.find(isBound ? m_choices.bound : m_choices.shown, value);
    m_unlisted = value;
    m_chosen = row ? int(row - &m_rows[0]) : -1;

    QLineEdit* edit = m_box->lineEdit();
    // The block also tells the validator to let this text through.
    const QSignalBlocker byProgram(edit);
    edit->setText(row ? shownAt(m_chosen) : value.isEmpty() ? QString() : value.text());
    edit->setCursorPosition(0);
    if (hasCursor())
        edit->selectAll();
}

// An exact match wins over an earlier prefix: for "oil" in a list of "Oil Filter" and "Oil", the
// second is returned. Blank text and text that begins no entry give -1.
int mcombobox::rowBeginning(const QString& typed) const
{
    int first = -1;
    for (int row = 0; row < m_rows.size() && !typed.isEmpty(); ++row) {
        const QString entry = shownAt(row);
        if (entry.compare(typed, Qt::CaseInsensitive) == 0)
            return row;
        if (first < 0 && entry.startsWith(typed, Qt::CaseInsensitive))
            first = row;
    }
    return first;
}

bool mcombobox::accepts(QString& typed, int& caret) const
{
    if (m_capitals) {
        caret = int(typed.left(caret).toUpper().size()); // "ß" becomes "SS"
        typed = typed.toUpper();
    }
    // Unless any text is allowed, a keystroke is refused when no entry begins with the result.
    // Free text is bounded by the field's limit, or by 254 characters if it has none.
    return typed.isEmpty() || rowBeginning(typed) >= 0 ||
           (m_choices.takesAnyText && typed.size() <= (m_limit > 0 ? m_limit : 254));
}

void mcombobox::complete(const QString& typed)
{
    QLineEdit* edit = m_box->lineEdit();
    // Typing replaces a code that was held without being listed.
    m_unlisted = {};
    m_chosen = rowBeginning(typed);
    if (m_chosen < 0)
        return;
    // Completing here would put back the letters just erased, or disturb typing in the middle of
    // the text.
    if (m_erasing || edit->cursorPosition() < typed.size()) {
        // Where free text is allowed, a mere beginning of an entry does not count as choosing it.
        if (m_choices.takesAnyText && !sameName(shownAt(m_chosen), typed))
            m_chosen = -1;
        return;
    }
    const QSignalBlocker byProgram(edit);
    edit->setText(shownAt(m_chosen));
    // The negative length selects backwards and leaves the caret after the typed part. For "oi"
    // completed to "Oil Filter", 8 characters are selected from position 10, so the next key
    // replaces them.
    edit->setSelection(int(edit->text().size()), int(typed.size() - edit->text().size()));
}

void mcombobox::choose(int row)
{
    show(m_rows[row][m_choices.bound.isEmpty() ? m_choices.shown : m_choices.bound]);
    // Set again after show, which picks the first of the entries that read alike.
    m_chosen = row;
    edited();
}

void mcombobox::dropList()
{
    // The rows carry their place, since two entries may read alike.
    ResultSet numbered = m_rows;
    numbered.addColumn({"place in list", Kind::Whole}, [place = 0](const Row&) mutable { return Value(place++); });
    const GridColumns columns = m_choices.columns.empty() ? GridColumns{{{}, m_choices.shown, 0}} : m_choices.columns;
    showPickList(
        m_box, columns, std::move(numbered), std::max(m_chosen, 0),
        [this](const Row& row) { choose(int(row["place in list"].whole())); }, PickedBy::Click);
}

// Rewrites the text as the entry spells it, so "oil" becomes "Oil". The chosen row is put back
// because show may have moved to an earlier one that reads the same. Nothing is refused here.
bool mcombobox::settle()
{
    const int chosen = m_chosen;
    show(value());
    m_chosen = chosen >= 0 ? chosen : m_chosen;
    return true;
}

void mcombobox::exited()
{
    m_box->lineEdit()->setCursorPosition(0);
}

bool mcombobox::insert(const QString& text)
{
    m_erasing = false;
    return insertLine(*m_box->lineEdit(), text);
}

// In a field that takes any text, a name missing from the list was simply typed and cannot have
// gone from the master table.
bool mcombobox::hasGone(const Value& name) const
{
    const bool isFreeText = m_choices.takesAnyText && !m_choices.table.isEmpty() && !m_rows.find(m_choices.shown, name);
    return !isFreeText && Field::hasGone(name);
}

bool mcombobox::refuseAsGone()
{
    if (!m_choices.takesAnyText) // or its new name could not be chosen
        reload();
    return Field::refuseAsGone();
}

void mcombobox::entered()
{
    // Reading again here gives, for example, the items of the category on the present line.
    if (m_choices.followsOtherFields)
        reload();
    m_box->lineEdit()->selectAll();
}

GridColumn mcombobox::asColumn() const
{
    GridColumn column = Field::asColumn();
    // The cell shows the name, even where the value is a numeric code.
    column.kind = Kind::Text;
    if (!m_choices.bound.isEmpty()) {
        // The field is consulted each time a cell is displayed, so it must outlive the column. A
        // code without a row shows as itself.
        column.display = [this](const Value& code) {
            const Row* row = m_rows.find(m_choices.bound, code);
            return row ? (*row)[m_choices.shown].text() : code.isEmpty() ? QString() : code.text();
        };
    }
    return column;
}

bool mcombobox::handleKey(const QKeyEvent& key)
{
    // Noted on every key, because complete runs after the text has changed and can no longer tell
    // an erasure from typing.
    m_erasing = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete || key.matches(QKeySequence::Cut);
    const bool isArrow = key.key() == Qt::Key_Down || key.key() == Qt::Key_Up;
    if (key.key() == Qt::Key_F1 || key.key() == Qt::Key_F4 || (isArrow && key.modifiers() == Qt::AltModifier)) {
        dropList();
        return true;
    }
    if (isArrow && !isCell() && !m_rows.empty()) {
        // Stops at either end: in a list of 5, Down at place 4 stays there. With nothing chosen,
        // both arrows give the first entry.
        choose(std::clamp(m_chosen + (key.key() == Qt::Key_Down ? 1 : -1), 0, m_rows.size() - 1));
        return true;
    }
    // Plain arrows in a grid cell are left for others to handle.
    return false;
}

bool mcombobox::handleClick(QWidget& receiver, const QMouseEvent& click)
{
    const bool arrives = Field::handleClick(receiver, click);
    // In a field that takes any text, a click in the text only places the caret; the list drops on
    // a click on the box beside it.
    if (click.button() != Qt::LeftButton || (m_choices.takesAnyText && &receiver != m_box))
        return arrives;
    dropList();
    return true;
}

CheckBox::CheckBox(Screen& screen, const QString& caption, const QString& column)
    : Field(screen, new QCheckBox(caption), caption, column), m_box(static_cast<QCheckBox*>(widget()))
{
    // clicked is not sent for changes made by the program, so show does not report an edit.
    connect(m_box, &QCheckBox::clicked, this, [this] { edited(); });
}

Value CheckBox::value() const
{
    return m_box->isChecked();
}

void CheckBox::show(const Value& value)
{
    m_box->setChecked(value.flag());
    if (isCell()) { // the column's head says what it is
        m_box->setText({});
        m_box->setStyleSheet(
            "QCheckBox { background: #fffbe0; } QCheckBox::indicator { subcontrol-position: center; }");
    }
}

void CheckBox::toggle()
{
    m_box->toggle();
    // Reported by hand, since QCheckBox's toggle does not send clicked.
    edited();
}

GridColumn CheckBox::asColumn() const
{
    return {caption(), column(), int(caption().size()) + 2, Kind::Flag};
}

bool CheckBox::handleKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Space)
        toggle();
    return key.key() == Qt::Key_Space;
}

bool CheckBox::handleClick(QWidget&, const QMouseEvent& click)
{
    focus();
    if (click.button() == Qt::LeftButton)
        toggle();
    // Taking the click keeps Qt from toggling the box a second time.
    return true;
}

Action CheckBox::accessAction(int key)
{
    const Action arrive = Field::accessAction(key);
    if (!arrive)
        return {};
    return [this, arrive] {
        arrive();
        // Arriving can fail if the current field refuses to be left, and then the box must keep
        // its state.
        if (screen().current() == this)
            toggle();
    };
}

OptionGroup::OptionGroup(Screen& screen, const QString& title, const QStringList& captions, int perLine)
    : Field(screen, new QGroupBox(title), title, {})
{
    widget()->setObjectName("options");
    auto* grid = new QGridLayout(widget());
    if (title.isEmpty())
        widget()->setStyleSheet("QGroupBox#options { padding-top: 0; }");
    grid->setContentsMargins(8, 5, 8, 5);
    grid->setVerticalSpacing(2);
    // Without perLine the options share one line. With 3 per line, the option at place 4 goes to
    // the second line, second column.
    const int columns = perLine > 0 ? perLine : int(captions.size());
    for (const QString& caption : captions) {
        const int place = int(m_options.size());
        grid->addWidget(m_options.emplace_back(new QRadioButton(caption)), place / columns, place % columns);
        connect(m_options.back(), &QRadioButton::clicked, this, [this, place] { choose(place); });
    }
    // Spare height goes to an empty row below the options, which keeps them together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    // One option is checked from the start, and index relies on that to find a place within the
    // list.
    check(0);
}

int OptionGroup::index() const
{
    return int(std::find_if(m_options.begin(), m_options.end(), [](auto* o) { return o->isChecked(); }) -
               m_options.begin());
}

Value OptionGroup::value() const
{
    // The ampersand only marks the access key, so it is left out of the value and ignored by show.
    return m_options[index()]->text().remove(u'&');
}

void OptionGroup::show(const Value& value)
{
    const auto found = std::find_if(m_options.begin(), m_options.end(),
                                    [&](auto* option) { return option->text().remove(u'&') == value.text(); });
    // A text that matches no option selects the first.
    check(found == m_options.end() ? 0 : int(found - m_options.begin()));
}

void OptionGroup::check(int option)
{
    m_options[option]->setChecked(true);
    // Focus given to the group lands on the checked button.
    widget()->setFocusProxy(m_options[option]);
}

// For the user's choices; show goes through check alone, so that it moves no focus and reports no
// edit.
void OptionGroup::choose(int option)
{
    check(option);
    focus();
    edited();
}

// The arrows wrap round: with 3 options, Right at 2 gives 0, and Left at 0 gives (0 + 3 - 1) % 3 =
// 2.
bool OptionGroup::handleKey(const QKeyEvent& key)
{
    const int count = int(m_options.size());
    if (key.key() == Qt::Key_Right || key.key() == Qt::Key_Down)
        choose((index() + 1) % count);
    else if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Up)
        choose((index() + count - 1) % count);
    else
        return false;
    return true;
}

bool OptionGroup::handleClick(QWidget& receiver, const QMouseEvent&)
{
    const auto clicked = std::find(m_options.begin(), m_options.end(), &receiver);
    // A click on the frame or title brings the focus without changing the choice.
    if (clicked == m_options.end())
        focus();
    else
        choose(int(clicked - m_options.begin()));
    return true;
}

// The first option with the key wins, and without a match the empty action says that the key is
// not for this group.
Action OptionGroup::accessAction(int key)
{
    for (int option = 0; option < int(m_options.size()); ++option) {
        if (hasAccessKey(m_options[option]->text(), key)) {
            return [this, option] {
                // The field being left may refuse, and then the option stays unchosen.
                if (screen().leaveCurrent())
                    choose(option);
            };
        }
    }
    return {};
}
