/*
 * Plays the part of a user in the screen tests: it finds controls by their accessible names, sends
 * key and mouse events to the widgets, and lets settle() work off what these have set going.
 * Dialogs take another path: an application-wide event filter sees them open and queues
 * answerDialog(), which takes its replies from the Conversation and the chosen file. That
 * Conversation is shared with the messenger and the test, so answers and file names must be given
 * before the step that needs them. Whatever cannot be done ends the test with an exception. Office
 * puts the messenger, screens, menu and main window in place around this and takes them down
 * again.
 */
#include "tests/support/clerk.h"

#include "libs/application.h"
#include "libs/dialogs.h"
#include "libs/guard.h"
#include "libs/main_window.h"
#include "libs/preview.h"
#include "menus/mainmenu.h"
#include "menus/screens.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <numeric>

namespace {

// Throws instead of recording an expectation, so the test stops at the first step that cannot be
// done. Being noreturn, it can also stand at the end of functions such as pick() and grid() that
// have nothing left to return.
[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

/// Lets the program finish, and does the window manager's part of giving the top window the focus.
void settle()
{
    // Work done in the first pass can post new events, close windows or ask for further deletions;
    // the second pass takes those up.
    for (int pass = 0; pass < 2; ++pass) {
        // Deferred deletions are sent by name because processEvents() can leave them waiting when
        // no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // An open popup is left alone, for activating another window could take the keys away from
        // it.
        if (!QApplication::activePopupWidget() && QApplication::activeWindow() != dialogParent())
            QApplication::setActiveWindow(dialogParent());
    }
}

// Does not settle; callers do that when their step is complete.
void sendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // The target is looked up anew for the release, because the press may have moved the focus
        // or closed the popup. For the same reason only a press without a target is a failure: by
        // the release, the widget may rightly be gone.
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* target = popup ? popup : QApplication::focusWidget();
        QKeyEvent event(type, key, modifiers, text);
        if (target)
            QCoreApplication::sendEvent(target, &event);
        else if (type == QEvent::KeyPress)
            fail("Nothing has the focus.");
    }
}

// The point is in the widget's own coordinates.
void click(QWidget* widget, QPoint point)
{
    // The press alone may delete the widget, for instance by closing its screen. The guarded
    // pointer then turns null and the release is left out.
    const QPointer<QWidget> target(widget);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        if (!target)
            break;
        // Qt's convention for the held buttons: the left one is down during the press and no
        // longer down at its release.
        QMouseEvent event(type, point, target->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QCoreApplication::sendEvent(target, &event);
    }
    settle();
}

// One line per row, such as "Cash|500.00", or ">Cash|500.00" for a selected row when markSelected
// is set.
Texts textsOf(const ResultView& view, bool markSelected = false)
{
    Texts lines;
    for (int row = 0; row < view.rows().size(); ++row) {
        QStringList cells;
        for (int column = 0; column < int(view.columns().size()); ++column)
            cells << view.textAt(row, column);
        const bool marked = markSelected && view.selectionModel()->isRowSelected(row);
        lines.push_back((marked ? ">" : "") + cells.join(u'|').toStdString());
    }
    return lines;
}

// Tests the controls in the screen's order and stops at the first that passes. control() relies on
// this, since its test counts the matches as it goes.
template <class SomeControl>
SomeControl* firstOf(const Screen& screen, const std::function<bool(SomeControl&)>& test)
{
    for (Control* control : screen.controls()) {
        if (auto* found = dynamic_cast<SomeControl*>(control); found && test(*found))
            return found;
    }
    return nullptr;
}

// Null when no cell has exactly this caption.
Field* cellOf(const LineGrid& grid, const QString& caption)
{
    const auto found =
        std::find_if(grid.cells().begin(), grid.cells().end(), [&](Field* c) { return c->caption() == caption; });
    return found == grid.cells().end() ? nullptr : *found;
}

// A grid is known by one of its columns here; when several have that column, the first on the
// screen is taken.
LineGrid& gridWith(const Screen& screen, const QString& column)
{
    auto* grid = firstOf<LineGrid>(screen, [&](LineGrid& each) { return cellOf(each, column) != nullptr; });
    if (!grid)
        fail("No grid has the column " + column);
    return *grid;
}

// Null means that a prompt on the way is disabled, while a prompt that does not exist ends the
// test. For {"Masters", "Branch"} it finds "Masters" in the menu bar, announces that menu as about
// to show, and then looks for "Branch" among its actions.
QAction* menuAction(const QStringList& path)
{
    QWidget* menu = goapp().mainWindow().menuBar();
    QAction* found = nullptr;
    for (const QString& prompt : path) {
        const QList<QAction*> actions = menu ? menu->actions() : QList<QAction*>();
        // Unless an icon text has been set, iconText() is the action's text without its "&", so
        // paths are written as the user reads them.
        const auto match =
            std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->iconText() == prompt; });
        if (match == actions.end())
            fail("The menu has no " + prompt);
        found = *match;
        if (!found->isEnabled())
            return nullptr;
        menu = found->menu();
        // Handlers that fill a menu or enable its items on opening must have run before the next
        // prompt is looked up.
        if (menu)
            emit found->menu()->aboutToShow();
    }
    return found;
}

// Waits without a time limit. A program that cannot be started fails here as well as one that ends
// with a status other than 0.
QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        fail(program + " failed: " + process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Empty when no folder is named, which callers take as the sign to make no picture.
QString picturePath(const QString& name)
{
    const QString folder = qEnvironmentVariable("DRAVONA_TEST_PICTURES");
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

/// The real dialogs, with a record of the status texts that do not wait.
class RecordedDialogs : public Messenger {
public:
    // Holds the conversation by reference, so that must outlive this object. Messages and
    // questions are only passed on: answerDialog() records them when their dialogs appear, and
    // recording them here too would double them.
    explicit RecordedDialogs(Conversation& conversation) : m_conversation(conversation) {}

    void message(const QString& text) override { m_real->message(text); }
    bool question(const QString& text, Preselect preselect) override { return m_real->question(text, preselect); }
    void statusAndWait(const QString& text) override { m_real->statusAndWait(text); }
    void progress(const QString& text) override { m_real->progress(text); }
    void longText(const QString& title, const QString& text) override { m_real->longText(title, text); }
    void status(const QString& text) override
    {
        if (!text.isEmpty())
            m_conversation.statuses.push_back(text.toStdString());
        m_real->status(text);
    }

private:
    Conversation& m_conversation;
    std::unique_ptr<Messenger> m_real = makeDialogMessenger();
};

} // namespace

Clerk::Clerk(Conversation& conversation) : m_conversation(conversation)
{
    // On the application object the filter sees the events of every widget, including dialogs that
    // the program creates itself.
    qApp->installEventFilter(this);
}

// QObject's destructor takes the filter off the application.
Clerk::~Clerk() = default;

// Added to failure texts, since the dialog that explains why a step was refused has already been
// closed by then.
QString Clerk::saidSoFar() const
{
    return ". The program said: " + QString::fromStdString(testing::PrintToString(m_conversation.said));
}

bool Clerk::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, as when a window is restored, and must
    // not lead to a second answer.
    auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
    if (dialog && !event->spontaneous())
        QMetaObject::invokeMethod(
            dialog, [this, dialog] { answerDialog(dialog); }, Qt::QueuedConnection);
    // Only watches; the event goes on to its receiver.
    return false;
}

// A dialog for which nothing has been prepared is rejected, so a file or print dialog without a
// chosen file counts as cancelled.
void Clerk::answerDialog(QWidget* widget)
{
    auto* dialog = static_cast<QDialog*>(widget);
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        // A Yes button marks a question. Its text is not recorded here because answer() does that,
        // and also fails the test when no answer is waiting.
        if (box->button(QMessageBox::Yes))
            return box->button(m_conversation.answer(box->text()) ? QMessageBox::Yes : QMessageBox::No)->click();
        m_conversation.said.push_back(box->text().toStdString());
    } else if (auto* files = qobject_cast<QFileDialog*>(dialog); files && !m_file.isEmpty()) {
        // The exchange uses the name up, so a second file dialog is cancelled unless
        // choosingFile() is called again. The absolute path makes the result independent of the
        // folder the dialog stands in.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(std::exchange(m_file, {})).absoluteFilePath());
        return dialog->accept();
    } else if (auto* printing = qobject_cast<QPrintDialog*>(dialog); printing && !m_file.isEmpty()) {
        printing->printer()->setOutputFileName(std::exchange(m_file, {}));
        // The qualified call goes straight to QDialog, past any override of done() in the print
        // dialog.
        return dialog->QDialog::done(QDialog::Accepted);
    } else if (dialog->objectName() == "waitingStatus") {
        m_conversation.said.push_back(dialog->findChild<QLabel*>()->text().toStdString());
    }
    dialog->reject();
}

// Goes past the menu, so a prompt that menuAction() would find disabled does not stop it.
Clerk& Clerk::open(const QString& name, const std::vector<Value>& arguments)
{
    guarded([&] { doform(name, arguments); });
    settle();
    return *this;
}

Clerk& Clerk::choose(const QStringList& menuPath)
{
    QAction* action = menuAction(menuPath);
    if (!action)
        fail(menuPath.join(" > ") + " is disabled.");
    action->trigger();
    settle();
    return *this;
}

// False means disabled; a path that the menu does not have fails the test here too.
bool Clerk::canChoose(const QStringList& menuPath)
{
    return menuAction(menuPath) != nullptr;
}

QString Clerk::screenName() const
{
    settle();
    const Screen* active = goapp().mainWindow().activeScreen();
    return active ? active->objectName() : QString();
}

Screen& Clerk::screen() const
{
    Screen* active = goapp().mainWindow().activeScreen();
    if (!active)
        fail("No screen is open" + saidSoFar());
    return *active;
}

Control& Clerk::control(const QString& caption) const
{
    // "To#2" gives the name "To" and place 2; plain "To" has an empty second section, which reads
    // as 0 and is raised to 1. The countdown stands last in the condition, so hidden controls and
    // those with other names do not use up a place.
    const QString name = caption.section(u'#', 0, 0);
    int place = std::max(1, caption.section(u'#', 1).toInt());
    auto* found = firstOf<Control>(screen(), [&](Control& each) {
        return each.widget()->accessibleName() == name && each.widget()->isVisible() && --place == 0;
    });
    if (!found)
        fail(screen().objectName() + " shows no " + caption + saidSoFar());
    return *found;
}

// A caption that belongs to something other than a field, such as a button, ends in std::bad_cast.
Field& Clerk::field(const QString& caption) const
{
    return dynamic_cast<Field&>(control(caption));
}

// A field that refuses to be left keeps the cursor, and this does not count as a failure. Callers
// that depend on the move compare current() afterwards, as enter() does.
Clerk& Clerk::goTo(const QString& caption)
{
    Control& wanted = control(caption);
    if (!wanted.isEnabled())
        fail(caption + " is disabled" + saidSoFar());
    // As a click does, but without ticking a box or dropping a list.
    screen().handle([&] {
        if (screen().current() == &wanted || screen().leaveCurrent())
            wanted.focus();
    });
    settle();
    return *this;
}

// Expects the cursor to be in the field already, since the keys go to whatever has the focus.
void Clerk::fill(Field& field, const QString& text)
{
    if (field.kind() == Kind::Flag) {
        // Space toggles, so it is sent only when the box does not yet stand as wanted.
        if (field.flag() != (text == "1"))
            key(Qt::Key_Space);
    } else if (dynamic_cast<OptionGroup*>(&field)) {
        for (QAbstractButton* option : field.widget()->findChildren<QAbstractButton*>()) {
            // The "&" that marks the shortcut letter is not part of the caption a test gives.
            if (option->text().remove(u'&') == text)
                return click(option, {8, option->height() / 2});
        }
        fail("There is no option " + text);
    } else {
        // Selects and deletes the old content first, so that the text replaces it.
        sendKey(Qt::Key_A, Qt::ControlModifier, {});
        sendKey(Qt::Key_Delete, {}, {});
        type(text);
        if (dynamic_cast<mcombobox*>(&field)) // drops what the box has suggested beyond the text
            sendKey(Qt::Key_Delete, {}, {});
    }
}

// Each caption is looked up on the screen that is active at that moment, so entries can carry on
// in a screen that an earlier one has opened.
Clerk& Clerk::enter(const Entries& entries)
{
    for (const auto& [caption, text] : entries) {
        Field& wanted = field(caption);
        if (goTo(caption).screen().current() != &wanted)
            break;
        const size_t said = m_conversation.said.size();
        const Screen* worked = &screen();
        fill(wanted, text);
        // The typing itself has moved the cursor or changed the screen. A Tab now would leave a
        // field that has not been filled yet.
        if (&screen() != worked || screen().current() != &wanted)
            continue;
        key(Qt::Key_Tab);
        // A message alone does not stop the entries; the cursor must also have stayed in the
        // field. An open list stops them in any case, so that the test can pick from it.
        if (QApplication::activePopupWidget() || (m_conversation.said.size() > said && screen().current() == &wanted))
            break;
    }
    return *this;
}

// The entries must not be empty, for the first one's caption finds the grid.
Clerk& Clerk::enterLine(int line, const Entries& entries)
{
    LineGrid& lines = gridWith(screen(), entries.front().first);
    const auto moveTo = [&](int row, Field* cell) {
        // The current control is asked to let go only when the cursor is elsewhere; a refusal
        // leaves it there and moveTo answers false.
        const bool isThere = screen().current() == &lines && lines.currentLine() == row && lines.currentCell() == cell;
        screen().handle([&] { isThere || screen().leaveCurrent() ? lines.moveTo(row, cell) : void(); });
        settle();
        return lines.currentLine() == row && lines.currentCell() == cell;
    };
    if (line == lines.allLines().size()) {
        if (screen().current() != &lines || lines.currentLine() != line - 1)
            moveTo(line - 1, nullptr);
        key(Qt::Key_Down);
    }
    if (line >= lines.allLines().size())
        fail("The grid has no line " + QString::number(line));

    for (const auto& [caption, text] : entries) {
        Field* cell = cellOf(lines, caption);
        // Counted before the move, because leaving the previous cell may bring up a message. A
        // cell that cannot be reached is a failure only when the program has said nothing about
        // it; otherwise the entries just stop.
        const size_t said = m_conversation.said.size();
        if (!cell || (!moveTo(line, cell) && m_conversation.said.size() == said))
            fail("The cell " + caption + " cannot be reached.");
        if (m_conversation.said.size() > said)
            break;
        fill(*cell, text);
        key(Qt::Key_Tab);
        if (QApplication::activePopupWidget() || m_conversation.said.size() > said)
            break;
    }
    return *this;
}

// The column only serves to find the grid. The click lands on the line's row header, 5 pixels
// below its upper edge.
Clerk& Clerk::removeLine(int line, const QString& column)
{
    const QTableView& view = gridWith(screen(), column).view();
    click(view.verticalHeader()->viewport(), {5, view.rowViewportPosition(line) + 5});
    return *this;
}

Clerk& Clerk::type(const QString& text)
{
    for (const QChar character : text) {
        // Qt's key codes for Latin-1 characters are those of the capitals, so "a" is sent as Key_A
        // with the text "a". Characters beyond go with key 0 and their text alone.
        sendKey(character.unicode() < 0x100 ? character.toUpper().unicode() : 0, {}, character);
        // Settles between characters only when the focus is lost or another window is active, so
        // that the next character finds its target. Otherwise posted events wait for the next
        // settle().
        if (!QApplication::focusWidget() || QApplication::activeWindow() != dialogParent())
            settle();
    }
    return *this;
}

Clerk& Clerk::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A keyboard gives a letter, digit or space its text even with Alt held, and leaves it to the program not to type
    // it.
    const bool isPrintable =
        key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
    const QChar letter(key);
    // Key_A gives "a", with Shift "A", and with Control no text, so that a shortcut does not type
    // a letter. Keys such as Tab carry no text either.
    sendKey(key, modifiers,
            isPrintable && !(modifiers & Qt::ControlModifier)
                ? QString(modifiers & Qt::ShiftModifier ? letter : letter.toLower())
                : QString());
    settle();
    return *this;
}

Clerk& Clerk::press(const QString& button)
{
    QWidget* widget = control(button).widget();
    if (!widget->isEnabled())
        fail(button + " is disabled" + saidSoFar());
    click(widget, widget->rect().center());
    return *this;
}

// The whole cell must match apart from blanks around it: "Cash" does not find "Cash Book". The
// first matching row in any column is taken.
Clerk& Clerk::pick(const QString& text)
{
    auto* view = dynamic_cast<ResultView*>(QApplication::activePopupWidget());
    if (!view) {
        const DataGrid* first = firstOf<DataGrid>(screen(), [](DataGrid&) { return true; });
        // The grid's view is reached through its widget's focus proxy.
        view = first ? dynamic_cast<ResultView*>(first->widget()->focusProxy()) : nullptr;
        if (!view)
            fail("No list is open.");
        goTo(first->caption());
    }
    for (int row = 0; row < view->rows().size(); ++row) {
        for (int column = 0; column < int(view->columns().size()); ++column) {
            if (view->textAt(row, column).trimmed() == text) {
                view->selectRow(row);
                return key(Qt::Key_Return);
            }
        }
    }
    fail("The list has no " + text);
}

// Joins the end of the queue, behind answers that have not been used yet.
Clerk& Clerk::answering(std::initializer_list<bool> answers)
{
    m_conversation.answers.insert(m_conversation.answers.end(), answers);
    return *this;
}

// Good for one file or print dialog; the one that uses it clears it.
Clerk& Clerk::choosingFile(const QString& path)
{
    m_file = path;
    return *this;
}

// Prefers the text in the line edit, whether that is the field's widget or lies inside it. Without
// one, a flag gives "1" or "0" and other fields their text.
QString Clerk::shown(const QString& caption) const
{
    const Field& wanted = field(caption);
    auto* edit = qobject_cast<QLineEdit*>(wanted.widget());
    if (edit || (edit = wanted.widget()->findChild<QLineEdit*>()))
        return edit->text();
    return wanted.kind() == Kind::Flag ? QString::number(wanted.whole()) : wanted.text();
}

// Compares the whole caption, so the "#2" form that control() understands does not work here.
bool Clerk::canUse(const QString& caption) const
{
    return firstOf<Control>(
        screen(), [&](Control& each) { return each.widget()->accessibleName() == caption && each.isEnabled(); });
}

QString Clerk::cursor() const
{
    settle();
    // The focus may be in an inner widget without a name, so the search climbs to the nearest
    // parent that has one.
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->accessibleName().isEmpty())
            return widget->accessibleName();
    }
    return {};
}

// Both kinds of grid are looked for in one pass, so without a name the screen's order decides
// which comes first.
Texts Clerk::grid(const QString& name) const
{
    for (Control* each : screen().controls()) {
        if (!name.isEmpty() && each->caption() != name)
            continue;
        if (const auto* lines = dynamic_cast<LineGrid*>(each))
            return textsOf(lines->view());
        if (const auto* data = dynamic_cast<DataGrid*>(each))
            return textsOf(data->view());
    }
    fail("There is no grid " + name);
}

// The first row of the totals, or "" when no such grid exists.
std::string Clerk::totals(const QString& name) const
{
    const auto* found =
        firstOf<DataGrid>(screen(), [&](DataGrid& each) { return name.isEmpty() || each.caption() == name; });
    return found ? textsOf(found->totalsView()).at(0) : "";
}

// Answers a fixed text instead of failing, so a test can also expect that no list is open.
Texts Clerk::list() const
{
    const auto* view = dynamic_cast<ResultView*>(QApplication::activePopupWidget());
    return view ? textsOf(*view, true) : Texts{"no list is open"};
}

Texts Clerk::labels() const
{
    Texts all;
    for (const QLabel* label : screen().findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            all.push_back(label->text().toStdString());
    }
    return all;
}

std::string Clerk::printed()
{
    const auto* preview = dynamic_cast<Preview*>(&screen());
    if (!preview)
        fail("No preview is open" + saidSoFar());
    // Belongs to the preview, so it must be used before Escape closes that below.
    const report::Document& document = preview->document();
    {
        // The inner block ends the writer before other programs read the file.
        QPdfWriter writer("preview.pdf");
        // The exact page size and no margins keep the pages at the document's own measurements.
        writer.setPageSize(QPageSize(document.pageSize(), QPageSize::Point, {}, QPageSize::ExactMatch));
        writer.setPageMargins({});
        std::vector<int> pages(document.pageCount());
        // Page numbers count from 0: three pages give 0, 1, 2.
        std::iota(pages.begin(), pages.end(), 0);
        document.print(writer, pages);
    }
    // Only the first page is pictured. pdftoppm adds ".png" itself, which is why the path has no
    // ending here, unlike in snapshot().
    if (const QString path = picturePath("layout-" + preview->layoutName()); !path.isEmpty())
        outputOf("pdftoppm", {"-png", "-r", "80", "-singlefile", "preview.pdf", path});
    key(Qt::Key_Escape);
    return textOfPdf("preview.pdf");
}

// Checks that the screen fits into the main window even when no pictures are wanted; a screen that
// is too large is recorded as a failure, but the test goes on.
Clerk& Clerk::snapshot(const QString& name)
{
    settle();
    MainWindow& window = goapp().mainWindow();
    const QWidget* frame = screen().isWindow() ? &screen() : screen().parentWidget();
    EXPECT_TRUE(frame->width() <= window.width() && frame->height() <= window.centralWidget()->height())
        << name.toStdString() << " needs " << frame->width() << "x" << frame->height();
    if (const QString path = picturePath(name + ".png"); !path.isEmpty()) {
        QPixmap whole = window.grab();
        // Grabbing the main window leaves out a screen that is a window of its own, so that is
        // drawn over the middle: 400x300 on 1000x700 starts at (300, 200).
        if (screen().isWindow())
            QPainter(&whole).drawPixmap(whole.rect().center() - screen().rect().center(), screen().grab());
        whole.save(path);
    }
    return *this;
}

// "-layout" keeps columns apart with varying runs of blanks; made one, "Cash    500.00" reads
// "Cash 500.00". Line breaks stay.
std::string textOfPdf(const QString& path)
{
    static const QRegularExpression blanks("[ \\t]+");
    return outputOf("pdftotext", {"-layout", path, "-"}).replace(blanks, " ").toStdString();
}

// Empty lines in the reader's output are dropped, so positions in the result count only lines with
// content.
Texts readWorkbook(const QString& path)
{
    Texts lines;
    for (const QString& line : outputOf("/usr/bin/python3", {PROJECT_FOLDER "/tests/support/read_workbook.py", path})
                                   .split(u'\n', Qt::SkipEmptyParts))
        lines.push_back(line.toStdString());
    return lines;
}

// The conversation belongs to the base class and the clerk is declared before the dialogs, so both
// exist when the messenger is made.
Office::Office() : m_dialogs(std::make_unique<RecordedDialogs>(conversation))
{
    setMessenger(m_dialogs.get());
    installScreens(allScreens);
    // The application object outlasts a single test, so a status left by an earlier one must not
    // count for this one.
    goapp().exitStatus.reset();
    installMainMenu();
    goapp().mainWindow().setWindowTitle("Dravona");
    goapp().mainWindow().show();
    settle();
}

Office::~Office()
{
    EXPECT_EQ(programEnded(), std::nullopt) << "The program ended.";
    // Screens close while the clerk and the messenger are still there, so dialogs that come up on
    // closing are answered. The messenger is withdrawn last, before its object is destroyed with
    // the members.
    goapp().mainWindow().closeScreens();
    settle();
    setMessenger(nullptr);
}

// Takes the status away as it reads it. A test that expects the program to end calls this, and the
// destructor then finds nothing to complain about.
std::optional<int> Office::programEnded()
{
    return std::exchange(goapp().exitStatus, std::nullopt);
}
