/*
 * Lays out a screen's controls and decides which of them has the cursor, which is kept in
 * m_current apart from Qt's own focus. prepare builds and starts the screen, and until it sets
 * m_built, refresh and filterEvent do nothing. Afterwards filterEvent passes keys and clicks to
 * handleKey and handleClick, which run the current control's check through leaveCurrent before the
 * cursor moves. m_checking and m_refreshing stop a check or a refresh from being entered again by
 * the events that it causes itself.
 */
#include "libs/screens/screen.h"

#include "libs/guard.h"
#include "libs/look.h"
#include "libs/screens/arrangement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>

Screen::Screen(const QString& caption, Frame frame) : m_frame(frame), m_bar(new QHBoxLayout)
{
    setWindowTitle(caption);
    auto* page = new QVBoxLayout(this);
    const int margin = frame == Frame::BareModal ? 22 : 8;
    page->setContentsMargins(margin, margin, margin, margin);
    page->setSpacing(6);
    m_arrangement = std::make_unique<Arrangement>(*page);
    m_bar->setSpacing(2);
    // Together with the stretch that prepare adds after the last button, this one centres the
    // buttons in the bar.
    m_bar->addStretch();
}

Screen::~Screen()
{
    // The controls go before their widgets do, and must not be called back meanwhile.
    m_built = false;
    m_current = nullptr;
    // The views are child widgets, which the QWidget base deletes only after this class's members
    // are gone; a callback at that point would reach a screen that is half destroyed.
    for (QTableView* view : findChildren<QTableView*>()) {
        if (auto* results = dynamic_cast<ResultView*>(view))
            results->onLaidOut = {};
    }
}

Screen* Screen::of(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* screen = dynamic_cast<Screen*>(widget))
            return screen;
        // A dialog or a popup is a window of its own, so its widgets do not count as the screen's
        // even when the screen is its parent. The screen test comes first because a screen can
        // itself be a window.
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

bool Screen::prepare(const Arguments& arguments)
{
    // Stored before mayOpen and assemble, since both may ask for argument().
    m_arguments = arguments;
    if (!mayOpen())
        return false;
    assemble();
    m_arrangement->layOut();
    m_bar->addStretch();
    // The bar joins the page only now, so that it lies below every group that assemble has added.
    static_cast<QBoxLayout*>(layout())->addLayout(m_bar);
    m_built = true;
    // Brings the controls up to date before start() works with them; the second refresh takes in
    // what start() has changed.
    refresh();
    if (!start())
        return false;
    refresh();
    return true;
}

void Screen::group(const QString& title, int columns)
{
    m_arrangement->startGroup(title, columns, Arrangement::Where::NewBand);
}

void Screen::groupBeside(const QString& title, int columns)
{
    m_arrangement->startGroup(title, columns, Arrangement::Where::Beside);
}

void Screen::groupUnder(const QString& title, int columns)
{
    m_arrangement->startGroup(title, columns, Arrangement::Where::Under);
}

template <class SomeControl>
SomeControl* Screen::place(SomeControl* control)
{
    // The order of these calls is both the place on the page and the order in which the cursor
    // visits the controls.
    m_arrangement->add(control->widget(), control, 1);
    m_controls.push_back(control);
    return control;
}

void Screen::adopt(Field* field)
{
    // A field is listed twice: among the controls for the cursor, and in m_fields for loading,
    // storing and confirming.
    m_fields.push_back(place(field));
}

OptionGroup* Screen::addOptions(const QString& title, const QStringList& captions, int perLine)
{
    auto* options = new OptionGroup(*this, title, captions, perLine);
    adopt(options);
    return options;
}

DataGrid* Screen::addGrid(const QString& name, GridColumns columns, int visibleRows)
{
    return place(new DataGrid(*this, name, std::move(columns), visibleRows));
}

LineGrid* Screen::addLineGrid(const QString& name, const Columns& columns, int visibleRows)
{
    return place(new LineGrid(*this, name, columns, visibleRows));
}

QLabel* Screen::addHeading(const QString& text)
{
    QLabel* heading = addNote(text);
    heading->setObjectName("heading");
    return heading;
}

QLabel* Screen::addNote(const QString& text)
{
    auto* note = new QLabel(text);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
    addWidget(note, 0);
    return note;
}

void Screen::addWidget(QWidget* widget, int span)
{
    widget->setParent(this);
    // Without a control the widget gets a place in the layout but is no stop for the cursor.
    m_arrangement->add(widget, nullptr, span);
}

Button* Screen::addButton(const QString& caption, Action action)
{
    auto* button = new Button(*this, caption, std::move(action));
    m_bar->addWidget(button->widget());
    enlistInBar(button);
    return button;
}

Button* Screen::addGroupButton(const QString& caption, Action action)
{
    auto* button = new Button(*this, caption, std::move(action));
    // Keeps the button at its natural size instead of letting it stretch over its column.
    button->widget()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return place(button);
}

Button* Screen::addCloseButton(const QString& caption)
{
    return addButton(caption, [this] { dismiss(); })->withoutChecks();
}

void Screen::setDefaultButton(Button* button, EnterPresses where)
{
    m_defaultButton = button;
    m_enterPresses = where;
}

void Screen::onKey(Qt::Key key, Action action)
{
    // A second action for the same key replaces the first.
    m_keys[key] = std::move(action);
}

void Screen::enlistInBar(Control* control)
{
    m_barControls.push_back(control);
}

void Screen::enlistAfterBar(Control* control)
{
    m_lastControls.push_back(control);
}

// Fields and grids come first, then the bar, then what was enlisted after it. nextStop,
// checkEntryAgain and the search for access keys all depend on this order.
std::vector<Control*> Screen::controls() const
{
    std::vector<Control*> all = m_controls;
    all.insert(all.end(), m_barControls.begin(), m_barControls.end());
    all.insert(all.end(), m_lastControls.begin(), m_lastControls.end());
    return all;
}

QStringList Screen::shownElsewhere() const
{
    QStringList shown;
    for (const Control* control : m_controls) {
        if (const auto* grid = dynamic_cast<const LineGrid*>(control)) {
            for (const Row& line : grid->allLines()) {
                QString cells;
                for (const Column& column : grid->allLines().columns())
                    cells += line[column.name].text() + u'|';
                // A line becomes one string with a bar after each cell, such as "Rice|5|". The
                // lines of a grid are listed even while that grid has the cursor.
                shown << cells;
            }
        } else if (const auto* field = dynamic_cast<const Field*>(control); field && control != m_current) {
            shown << field->value().text();
        }
    }
    return shown;
}

void Screen::bindTo(const QString& table)
{
    m_boundColumns = CreateCursor(table).columns();
}

void Screen::loadFields(const Row& row)
{
    // A bound field whose column the row lacks is set to NULL, so that nothing of the row shown
    // before remains. A field without a column keeps its value.
    for (Field* field : m_fields) {
        if (!field->column().isEmpty())
            field->setValue(row.has(field->column()) ? row[field->column()] : Value());
    }
}

void Screen::storeFields(Row& row) const
{
    for (const Field* field : m_fields) {
        // An untouched field keeps what it cannot show, such as the time of a date.
        if (row.has(field->column()) && row[field->column()].as(field->kind()).text() != field->value().text())
            row[field->column()] = field->kind() == Kind::Text ? field->text() : field->value();
    }
}

bool Screen::checkEntryAgain()
{
    // The first refusal ends the run, so the controls after it are not checked.
    return std::ranges::all_of(controls(), [this](Control* control) {
        if (auto* grid = dynamic_cast<LineGrid*>(control))
            return grid->checkCellsAgain([&](const Row& line) { return isKeptAsItWas(*grid, line); });
        auto* field = dynamic_cast<Field*>(control);
        // Buttons, and fields that never went through adopt, pass without a check.
        return !field || std::ranges::find(m_fields, field) == m_fields.end() || !isCheckedAgain(*field) ||
               field->checkAgain();
    });
}

bool Screen::confirmFields(const Row& before)
{
    return checkEntryAgain() && confirmFieldNames(before);
}

bool Screen::confirmFieldNames(const Row& before) const
{
    return std::ranges::all_of(m_fields, [&](Field* field) {
        // A column that the earlier row does not have counts as NULL before.
        return field->confirm(before.has(field->column()) ? before[field->column()] : Value());
    });
}

void Screen::handle(const Action& handler)
{
    // The handler may close and delete the screen, so the refresh must first ask whether it still
    // exists.
    const QPointer<Screen> alive(this);
    guarded(handler);
    if (alive)
        guarded([this] { refresh(); });
}

void Screen::refresh()
{
    if (!m_built || m_refreshing)
        return;
    // While this is set, the setFocus below does not make focusInEvent send the focus straight
    // back, and a control's refresh cannot start another one.
    const QScopedValueRollback busy(m_refreshing, true);
    for (Control* control : controls())
        control->refresh();
    // A refresh can disable the very control that has the cursor. m_current still names it here,
    // so the search goes on from its place; if nothing takes the cursor, there is no current
    // control.
    if (m_current && !m_current->isEnabled()) {
        setFocus(); // Qt would hand the focus to another screen
        if (Control* next = nextStop(Direction::Forward))
            next->enter(Direction::Forward);
        else
            setCurrent(nullptr);
    }
}

void Screen::reloadLists()
{
    // Only direct children are looked at, so a list inside another container widget is not
    // reached.
    for (QObject* child : children()) {
        if (auto* list = dynamic_cast<mcombobox*>(child))
            list->reload();
    }
}

void Screen::dismiss()
{
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window->close();
    else
        close();
}

bool Screen::holdsUnsavedEntry() const
{
    return std::ranges::any_of(m_controls, [](const Control* control) {
        const auto* grid = dynamic_cast<const LineGrid*>(control);
        return grid && grid->isChanged();
    });
}

void Screen::setCurrent(Control* control)
{
    // m_current already names the new control when the old one hears that it was left.
    if (Control* left = std::exchange(m_current, control); left && left != control)
        left->exited();
}

bool Screen::leaveCurrent()
{
    // A check may show a message or move the focus, and the events from that can lead back here.
    // The inner request is refused, so the cursor cannot slip out before the outer check has its
    // answer.
    if (m_checking) // it has not passed yet
        return false;
    if (!m_current)
        return true;
    const QScopedValueRollback busy(m_checking, true);
    const bool passed = m_current->leave();
    // What the check has changed may enable or disable other controls, and this can move the
    // cursor too, even when the check has passed.
    refresh();
    return passed;
}

Control* Screen::nextStop(Direction direction) const
{
    std::vector<Control*> all = controls();
    if (direction == Direction::Back)
        std::reverse(all.begin(), all.end());
    // With A, B, C, D and the cursor in B, forward looks at C, D, A, B and back looks at A, D, C,
    // B. The search thus wraps round and tries the current control last. With no current control
    // it starts at the first, or at the last when going back.
    if (const auto here = std::find(all.begin(), all.end(), m_current); here != all.end())
        std::rotate(all.begin(), here + 1, all.end());
    const auto found = std::find_if(all.begin(), all.end(), [](Control* control) { return control->takesCursor(); });
    return found == all.end() ? nullptr : *found;
}

void Screen::moveOn(Direction direction)
{
    // Leaving refreshes the screen, and either step may have placed the cursor already; entering
    // the next control as well would skip one.
    const Control* from = m_current;
    if (leaveCurrent() && m_current == from) // else the check has sent the cursor elsewhere
        enterNext(direction);
}

void Screen::enterNext(Direction direction)
{
    if (Control* next = nextStop(direction))
        next->enter(direction);
}

void Screen::takeFocus()
{
    auto* grid = dynamic_cast<LineGrid*>(m_current);
    // In a line grid the focus belongs to the cell being edited and not to the grid. If no control
    // can take it, the screen itself does, so that keys still arrive here.
    if (grid && grid->currentCell())
        grid->currentCell()->widget()->setFocus();
    else if (m_current && m_current->isEnabled())
        m_current->widget()->setFocus();
    else if (nextStop(Direction::Forward))
        enterNext(Direction::Forward);
    else if (!hasFocus())
        setFocus();
}

Control* Screen::controlOf(const QWidget* widget) const
{
    for (Control* control : controls()) {
        // The focus is often in an inner part of a control, so a widget inside it counts as the
        // control.
        if (control->widget() == widget || control->widget()->isAncestorOf(widget))
            return control;
    }
    return nullptr;
}

QWidget& Screen::receiverOfKeys(QWidget& addressed)
{
    if (const Control* control = controlOf(&addressed); !control || control == m_current)
        return addressed;
    takeFocus(); // the key has overtaken the focus on its way back to the cursor
    // Before any child has had the focus there is no focusWidget, and the key stays where it was
    // addressed.
    return focusWidget() ? *focusWidget() : addressed;
}

bool Screen::filterEvent(QWidget& receiver, QEvent& event)
{
    if (!m_built)
        return false;
    // A key or a click may close and delete the screen, so nothing of it may be used after the
    // handlers until this has been asked.
    const QPointer<Screen> alive(this);
    Control* control = controlOf(&receiver);
    bool taken = false;
    switch (event.type()) {
    case QEvent::FocusIn:
        // Qt moves the focus by itself when a window is activated; the cursor stays in the control that it was in.
        if (control && !m_current)
            setCurrent(control);
        else if (control && control != m_current && !m_refreshing)
            whenIdle(this, [this] { Screen::of(QApplication::focusWidget()) == this ? takeFocus() : void(); });
        return false;
    case QEvent::FocusOut:
        // True swallows the event, because keepSelection has then sent the field another in its
        // place.
        return control && control == m_current && keepSelection(receiver, static_cast<QFocusEvent&>(event));
    case QEvent::ShortcutOverride: // the screen's access keys come before the menu's
        // This only asks whether an action exists; handleKey runs it when the key press itself
        // arrives.
        return bool(shortcutFor(static_cast<QKeyEvent&>(event)));
    case QEvent::Shortcut: // Qt's own access keys would press a button or tick a box without a check
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    case QEvent::ContextMenu: // only the field that has the cursor will be checked, so only that may change
    case QEvent::InputMethod:
        return control != m_current;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent&>(event).button() != Qt::MiddleButton)
            return false;
        // Only the control with the cursor takes the pasted selection. Over any other the middle
        // button is swallowed, so no text gets into a field that no check will visit.
        if (control && control == m_current)
            control->paste(QApplication::clipboard()->text(QClipboard::Selection));
        taken = true;
        break;
    case QEvent::KeyPress:
        taken = handleKey(static_cast<QKeyEvent&>(event));
        break;
    // The cast relies on the caller: apart from the types listed above, only mouse events may be
    // passed in.
    default:
        taken = handleClick(receiver, static_cast<QMouseEvent&>(event));
    }
    if (alive && taken)
        refresh();
    return taken;
}

/// A field lends the focus to a list, the menu or another screen, and keeps the cursor. Qt drops its selection, so that
/// the next key would add to the text and not replace it, unless it believes that the whole window has lost the focus.
bool Screen::keepSelection(QWidget& receiver, const QFocusEvent& focusOut) const
{
    // A real loss of the window's focus needs no replacement. The same test lets the event sent
    // below through, should it come back by way of filterEvent, and so prevents an endless loop.
    if (focusOut.reason() == Qt::ActiveWindowFocusReason || !receiver.isEnabled() ||
        controlOf(QApplication::focusWidget()) || QApplication::focusWidget() == this)
        return false;
    QFocusEvent withTheWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&receiver, &withTheWindow);
    return true;
}

Action Screen::shortcutFor(const QKeyEvent& key)
{
    // The screen's own keys are looked up first, so an action set for Esc replaces escape(). Held
    // with Alt, such a key is left for the access keys.
    if (const auto own = m_keys.find(key.key()); own != m_keys.end() && !(key.modifiers() & Qt::AltModifier))
        return own->second;
    if (key.key() == Qt::Key_Escape)
        return [this] { escape(); };
    // Alt must be the only modifier. The first enabled control that answers to the key wins, and a
    // disabled one leaves it to a later control.
    if (key.modifiers() == Qt::AltModifier) {
        for (Control* control : controls()) {
            if (Action action = control->isEnabled() ? control->accessAction(key.key()) : Action())
                return action;
        }
    }
    return {};
}

bool Screen::handleKey(const QKeyEvent& key)
{
    if (const Action shortcut = shortcutFor(key)) {
        shortcut();
        return true;
    }
    if (hasKeysTakenAway()) { // only a key that moves the cursor brings it back
        if (const auto direction = movement(key))
            moveOn(*direction);
        return true;
    }
    // Handled before the control sees the key, so that the text goes in through its paste. With
    // Ctrl and Shift both held it comes from the mouse selection instead of the clipboard.
    if (m_current && key.matches(QKeySequence::Paste)) {
        const bool fromSelection = key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        m_current->paste(
            QApplication::clipboard()->text(fromSelection ? QClipboard::Selection : QClipboard::Clipboard));
        return true;
    }
    // The control comes before the cursor rules, so it can keep for itself a key that would
    // otherwise move on to the next control.
    if (m_current && m_current->handleKey(key))
        return true;
    if (isCommandKey(key)) // an Alt key that presses nothing is no letter for the field either
        return true;
    const auto direction = movement(key);
    if (!direction)
        return false;

    // The last field is the one whose next stop is a button: with A, B and then Ok, Enter in A
    // moves to B and Enter in B presses the default button. A group button that follows a field
    // has the same effect.
    const bool isLastField = dynamic_cast<Button*>(nextStop(Direction::Forward)) != nullptr;
    if (isEnterKey(key) && m_defaultButton && m_defaultButton->isEnabled() &&
        (isLastField || m_enterPresses == EnterPresses::Anywhere))
        m_defaultButton->click();
    else
        moveOn(*direction);
    return true;
}

bool Screen::handleClick(QWidget& receiver, const QMouseEvent& click)
{
    Control* control = controlOf(&receiver);
    if (control && !control->isEnabled() && control->clickMovesCursor()) {
        // A closed field takes no cursor, and what is typed next must not land in the field that had it unseen.
        if (control != m_current && click.type() == QEvent::MouseButtonPress && leaveCurrent())
            takeKeysAway();
        // The click is swallowed whether or not the check has passed.
        return true;
    }
    // Scrolling is no move of the cursor, so it runs no check and Qt deals with it alone.
    if (!control || !control->isEnabled() || !control->clickMovesCursor() || qobject_cast<QScrollBar*>(&receiver))
        return false;
    // When the check refuses, the click is swallowed, so the other control neither changes nor
    // gets the focus.
    if (control != m_current && !leaveCurrent())
        return true;
    if (control->handleClick(receiver, click))
        return true;
    if (control != m_current)
        control->focus();
    // Qt still receives the click and does its usual work with it, such as placing the caret.
    return false;
}

void Screen::takeKeysAway()
{
    const QScopedValueRollback busy(m_refreshing, true); // the focus would come straight back to the cursor
    setFocus(Qt::MouseFocusReason);
}

bool Screen::hasKeysTakenAway() const
{
    // The state has no flag of its own: there is a current control, yet the screen itself has the
    // focus. takeKeysAway brings this about by moving the focus and leaving m_current alone.
    return m_current && QApplication::focusWidget() == this;
}

bool Screen::focusNextPrevChild(bool)
{
    // Only moveOn moves the cursor. Qt asks for this when the widget that has the focus is hidden or disabled.
    const QScopedValueRollback busy(m_refreshing, true);
    setFocus();
    // True tells Qt that the focus has been dealt with, so it does not look for another widget.
    return true;
}

void Screen::focusInEvent(QFocusEvent*)
{
    // m_refreshing is set wherever the screen takes the focus on purpose; at other times the focus
    // is passed on to the control with the cursor.
    if (m_built && !m_refreshing)
        guarded([this] { takeFocus(); });
}

void Screen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), _b_c);
    if (m_frame == Frame::BareModal) {
        // The pen is centred on the edge of the widget, so only about 3 of its 6 pixels show
        // inside; the margin of 22 keeps the controls clear of them.
        painter.setPen(QPen(_btn_c, 6));
        painter.drawRect(rect());
    } else {
        painter.drawPixmap(rect(), picture("back.bmp"));
    }
}

void Screen::closeEvent(QCloseEvent* event)
{
    // A screen without a close box can still be told to close by the window manager.
    if (event->spontaneous() && m_frame == Frame::BareModal) {
        // Only a request from the window system is spontaneous; dismiss closes from code and is
        // let through. The request is answered like Esc, once the event is over, and is dropped
        // while a handler is running or if the screen has been hidden by then.
        event->ignore();
        if (!handlerIsRunning())
            whenIdle(this, [this] { isVisible() ? handle([this] { escape(); }) : void(); });
    }
}
