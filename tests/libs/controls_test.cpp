/*
 * Drives screens with the simulated typing, clicks, pastes and drops of a clerk and checks what
 * fields, lists, grids and messages then show. A test opens a screen by name, or builds a small
 * one of its own, acts on it through chained calls, and reads back the shown text, the cursor or
 * the stored rows. Reading messages() also empties it, so a count covers only what came since the
 * last read, and the order of acting and reading matters.
 */
#include "tests/support/clerk.h"

#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/screens/screen.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>

class Controls : public Office {
protected:
    // Branch 1 exists before a test body runs, so the tests that need a second entry in the branch
    // list add number 2.
    Controls() { givenBranch(1, "Delhi"); }
};

TEST_F(Controls, AFieldOfSeveralLinesKeepsWhatWasTypedUpToItsLimit)
{
    struct Notes : Screen {
        using Screen::Screen;
        void build() override { addMemo("Notes")->limitedTo(5); }
    };
    openDirectly(std::make_unique<Notes>("Notes"));
    EXPECT_EQ(clerk.goTo("Notes").type("abcdefg").shown("Notes"), "abcde");
    // The field is full here, and typing at its start must not push the last letter out: the text
    // stays "abcde" and does not become "xabcd".
    EXPECT_EQ(clerk.key(Qt::Key_Home).type("x").shown("Notes"), "abcde");
}

TEST_F(Controls, OneClickChoosesFromTheListOfAComboBox)
{
    givenBranch(2, "Noida");
    clerk.open("books").press("Add").press("Branch");
    // The open list is a popup window of its own, so it is found through the application and not
    // through the screen. The cast to a reference throws if the popup is of another type.
    const auto& list = dynamic_cast<ResultView&>(*QApplication::activePopupWidget());
    // Rows count from zero, so row 1 is Noida. The five pixels put the point inside the row and
    // not on its edge.
    const QPoint second(5, list.rowViewportPosition(1) + 5);
    // One click is a press and a release. Both go to the viewport, because that is the widget in
    // which an item view receives the mouse.
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, second, list.viewport()->mapToGlobal(second), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(list.viewport(), &click);
    }
    // The clerk gives this text in place of rows when no list is up, so it proves that the single
    // click also closed the list.
    EXPECT_THAT(clerk.list(), ElementsAre("no list is open"));
    EXPECT_EQ(clerk.shown("Branch"), "Noida");
}

TEST_F(Controls, RemovingALineAndTakingItBackGetsNoValuePastItsCheck)
{
    clerk.open("books").press("Add").enter({{"Branch", "Delhi"}}).enterLine(0, {{"Vehicle No.", "NO SUCH CAB"}});
    EXPECT_EQ(messages().size(), 1U);
    clerk.key(Qt::Key_T, Qt::ControlModifier).key(Qt::Key_Return).key(Qt::Key_T, Qt::ControlModifier);
    // A single matcher in ElementsAre also demands exactly one line: the line has to be there,
    // without the refused number.
    EXPECT_THAT(clerk.grid(), ElementsAre(Not(HasSubstr("NO SUCH CAB"))));

    // Here the removal works the lines out again.
    clerk.open("purchase_f").press("Add").enterLine(0, {{"Qty.", "-5"}});
    EXPECT_EQ(messages().size(), 1U);
    clerk.key(Qt::Key_T, Qt::ControlModifier).key(Qt::Key_Return).key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_THAT(clerk.grid(), ElementsAre(Not(HasSubstr("-5"))));
}

TEST_F(Controls, TheKeysGoToTheTopScreenAfterAClickOnTheBackgroundAndAfterMinimising)
{
    Screen* background = openDirectly("back_f");
    clerk.open("place_f").press("Add").goTo("KM");
    // Stands in for a click on the screen at the back, which asks for the focus but must not take
    // the keys from KM.
    background->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(clerk.cursor(), "KM");

    QWidget* frame = clerk.open("branch_f").press("Edit").goTo("Address").screen().parentWidget();
    frame->showMinimized();
    // With the top screen minimised, the keys belong to the one beneath it, at the field where its
    // cursor was left.
    EXPECT_EQ(clerk.cursor(), "KM");
    // childAt() gives the widget visible at that point, so it answers with the frame only if no
    // other window covers the minimised one.
    EXPECT_EQ(frame->parentWidget()->childAt(frame->geometry().center()), frame) << "Its title bar is hidden.";
    frame->raise();
    frame->showNormal();
    EXPECT_EQ(clerk.cursor(), "Address");
}

TEST_F(Controls, NothingActsBehindAMessage)
{
    clerk.open("place_f").press("Add").type("city").key(Qt::Key_Return).type("-5");
    // Runs inside the loop of the check's message, as the keys do that were typed ahead of it.
    QMetaObject::invokeMethod(
        qApp,
        [field = clerk.field("KM").widget()] {
            // sendEvent() hands each key straight to the field although the message is open. Alt+S
            // saves a place on this screen, so acting on it here would store one with the refused
            // -5.
            for (const auto key : {Qt::Key_S, Qt::Key_O}) {
                QKeyEvent typed(QEvent::KeyPress, key, Qt::AltModifier);
                QApplication::sendEvent(field, &typed);
            }
        },
        Qt::QueuedConnection);
    clerk.key(Qt::Key_Return);
    EXPECT_THAT(messages(), ElementsAre("Invalid Entry"));
    EXPECT_EQ(count("place"), 0);
    EXPECT_EQ(clerk.cursor(), "KM");
}

TEST_F(Controls, CopyingFromAnEmptyListDoesNothing)
{
    clerk.open("veh_issue_f").press("Add").goTo("Vehicle No.").key(Qt::Key_F1).key(Qt::Key_C, Qt::ControlModifier);
    // No vehicle has been entered, so the list is open but has no rows. That differs from a closed
    // list, for which the clerk gives a line of text.
    EXPECT_THAT(clerk.list(), IsEmpty());
    clerk.key(Qt::Key_Escape);
}

TEST_F(Controls, TypingReplacesTheTextWhereverTheFocusHasBeenMeanwhile)
{
    // Three ways for the focus to leave Payment Mode and come back: through the field's list,
    // through another screen, and through an Escape whose question is answered with No.
    const std::function<void()> errands[] = {
        [&] { clerk.key(Qt::Key_F1).key(Qt::Key_Escape); }, [&] { clerk.open("place_f").key(Qt::Key_Escape); },
        [&] {
            clerk.enter({{"Branch", "Delhi"}}).goTo("Payment Mode").answering({false}).key(Qt::Key_Escape);
        }};
    clerk.open("payment_receipt_f");
    for (const auto& errand : errands) {
        clerk.press("Add").goTo("Payment Mode");
        errand();
        // The field already holds a value when the errand ends. Typing has to replace it as a
        // whole, or "Cheque" would be mixed with the old text.
        EXPECT_EQ(clerk.type("Cheque").shown("Payment Mode"), "Cheque");
        clerk.press("Cancel");
    }
    messages();

    clerk.open("vehicle_checks").enterLine(0, {{"KM", "5"}}).key(Qt::Key_Up).key(Qt::Key_Return);
    clerk.answering({false}).press("Save").type("7");
    // Contains() compares whole lines, so "|57", the 7 typed behind the old 5, would not pass.
    EXPECT_THAT(clerk.grid(), Contains("|7"));
    messages();
}

TEST_F(Controls, APasteIsTrimmedOrRefusedAloud)
{
    // Caption, pasted text, text shown afterwards, and whether a message refuses the paste. The
    // rows build on each other, since the record stays open: "7,50" is refused and leaves the
    // 750.50 of the row before, and "Barter" leaves the Cheque that "cheque\n" had chosen.
    const std::tuple<QString, QString, QString, bool> pastes[] = {
        {"Amount", " 750.50\r\n", "750.50", false}, {"Amount", "7,50", "750.50", true},
        {"Bank Name", "State\nBank", "", true},     {"Payment Mode", "cheque\n", "Cheque", false},
        {"Payment Mode", "Barter", "Cheque", true}, {"Notes", "One\nTwo\n", "One\nTwo", false}};
    clerk.open("payment_receipt_f").press("Add");
    for (const auto& [caption, text, shown, isRefused] : pastes) {
        QApplication::clipboard()->setText(text);
        EXPECT_EQ(clerk.goTo(caption).key(Qt::Key_V, Qt::ControlModifier).shown(caption), shown);
        // The bool becomes a count: one message for a refused paste, none for one that was taken.
        EXPECT_EQ(messages().size(), size_t(isRefused)) << text.toStdString();
    }
}

TEST_F(Controls, NothingCanBeDroppedIntoAField)
{
    QWidget* field = clerk.open("place_f").press("Add").field("KM").widget();
    // The two events keep only a pointer to this data, so it has to outlive both of them.
    QMimeData dragged;
    dragged.setText("-5");
    QDragEnterEvent entering({5, 5}, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QDropEvent drop({5, 5}, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(field, &entering);
    QApplication::sendEvent(field, &drop);
    EXPECT_EQ(clerk.shown("KM"), "");
}

TEST_F(Controls, WhatTabSkipsHasAnAccessKey)
{
    // A ticked box reads as "1", so the access key has to tick the box and not merely move the
    // cursor to it.
    EXPECT_EQ(clerk.open("payment_receipt_f").press("Add").key(Qt::Key_U, Qt::AltModifier).shown("Returned"), "1");
    EXPECT_EQ(clerk.open("veh_issue_f").press("Add").key(Qt::Key_G, Qt::AltModifier).shown("Agreement Signed"), "1");
    EXPECT_EQ(clerk.open("books").press("Add").key(Qt::Key_F, Qt::AltModifier).cursor(), "Refrence No.");
}

TEST_F(Controls, AnAltKeyThatPressesNothingTypesNothing)
{
    clerk.open("place_f").press("Add").type("AB");
    for (const auto key : {Qt::Key_A, Qt::Key_E, Qt::Key_D, Qt::Key_N, Qt::Key_Q, Qt::Key_Z, Qt::Key_9})
        clerk.key(key, Qt::AltModifier);
    clerk.key(Qt::Key_S, Qt::AltModifier);
    // The saved name shows what reached the field: a letter from any of the Alt keys would stand
    // beside "AB". Alt+S itself still has to save.
    EXPECT_THAT(rows("select place from place"), ElementsAre("AB"));
}

TEST_F(Controls, AClickOnAClosedFieldLeavesTheTypingNowhere)
{
    struct Address : Screen {
        using Screen::Screen;
        void build() override
        {
            addText("Name");
            addText("Address1")->enabledWhen([] { return false; });
            addText("City");
        }
    };
    openDirectly(std::make_unique<Address>("Address"));
    QWidget* closed = clerk.goTo("Name").type("Ravi").field("Address1").widget();
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, {5, 5}, closed->mapToGlobal(QPoint(5, 5)), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(closed, &click);
    }
    // The click took the cursor out of Name, and the closed field accepts nothing, so these
    // letters must turn up in neither of them.
    clerk.type("Drawer one");
    EXPECT_EQ(clerk.shown("Name"), "Ravi");
    EXPECT_EQ(clerk.shown("Address1"), "");
    EXPECT_EQ(clerk.key(Qt::Key_Tab).cursor(), "City");
}

TEST_F(Controls, WhatANumberOrACapitalFieldCannotTakeAsTypedIsRefusedAloud)
{
    struct Reading : Screen {
        using Screen::Screen;
        void build() override
        {
            addWhole("KM")->limitedTo(7);
            addWhole("Voucher No")->described({});
            addAmount("Amount");
            addText("Street")->capitals();
            addDate("Date");
        }
    };
    // Caption, keys typed, text shown, and the message, blank where none may come. The eighth
    // digit of "12345678" is refused and the first seven stay. Digits of other scripts turn into
    // Western ones singly, so "1२3" gives "123", and they count towards the same limits. A capital
    // can be longer than its letter: "ß" becomes "SS".
    const std::tuple<QString, QString, QString, std::string> typings[] = {
        {"KM", "9600.", "9600", "KM takes a whole number, without a point."},
        {"KM", "12345678", "1234567", "KM takes at most 7 digits before the point."},
        {"KM", "-96", "-96", ""},
        {"Voucher No", "2.", "2", "Voucher No takes a whole number, without a point."},
        {"Amount", "12.345", "12.34", "Amount takes at most 2 decimals."},
        {"Amount", "1.2.", "1.2", "Amount takes one point."},
        {"KM", "१२००", "1200", ""}, // a Hindi keyboard's digits
        {"KM", "1२3", "123", ""},
        {"KM", "१२३४५६७८", "1234567", "KM takes at most 7 digits before the point."},
        {"Amount", "٤٥.٥", "45.5", ""},
        {"Date", "१००५२०२४", "10/05/2024", ""},
        {"Street", "straße 1", "STRASSE 1", ""},
        {"Street", "ü ß é", "Ü SS É", ""}};
    openDirectly(std::make_unique<Reading>("Reading"));
    for (const auto& [caption, typed, shown, message] : typings) {
        EXPECT_EQ(clerk.goTo(caption).type(typed).shown(caption), shown) << typed.toStdString();
        EXPECT_EQ(messages(), message.empty() ? Texts() : Texts{message}) << typed.toStdString();
        // Empties the field for the next row, as several rows use the same caption and the limits
        // count what is already there.
        clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete);
    }
}

TEST_F(Controls, AScreenOpenedOverAMaximisedOneHasItsOwnFrame)
{
    // Read before any screen fills the window, so the last check shows that a maximised screen
    // left no name in the title.
    const QString title = goapp().mainWindow().windowTitle();
    clerk.open("slab_f").screen().parentWidget()->showMaximized();
    EXPECT_FALSE(clerk.open("place_f").screen().parentWidget()->isMaximized());
    EXPECT_EQ(goapp().mainWindow().windowTitle(), title);
}

TEST_F(Controls, ALongMessageScrolls)
{
    int height = 0;
    // DispMess() returns only after its message is closed, so the measuring is queued first and
    // runs while the message is the active modal window.
    QMetaObject::invokeMethod(
        qApp, [&] { height = QApplication::activeModalWidget()->height(); }, Qt::QueuedConnection);
    DispMess(QString("A ledger\n").repeated(60));
    EXPECT_LT(height, 600);
    EXPECT_EQ(messages().size(), 1U);
}

TEST_F(Controls, ATickBoxShowsThatItHasTheCursor)
{
    struct Ticks : Screen {
        using Screen::Screen;
        void build() override
        {
            addText("Name");
            addCheck("Default");
        }
    };
    openDirectly(std::make_unique<Ticks>("Ticks"));
    QWidget* box = clerk.field("Default").widget();
    // Taken while the cursor is elsewhere, as the picture to compare with once Tab has brought it
    // to the box.
    const QImage without = box->grab().toImage();
    clerk.goTo("Name").key(Qt::Key_Tab);
    ASSERT_EQ(clerk.cursor(), "Default");
    EXPECT_TRUE(box->grab().toImage() != without) << "Space would tick a box that looks as if it had no cursor";
}

TEST_F(Controls, ANameTypedIntoAnOpenListChoosesThatName)
{
    givenBranch(2, "Delhi North");
    // Both branches begin with "Delhi". The full name has to choose its exact match and not the
    // longer one, while "delhi n" fits only the second, whatever its capitals.
    const std::pair<const char*, const char*> cases[] = {{"Delhi", "Delhi"}, {"delhi n", "Delhi North"}};
    for (const auto& [typed, chosen] : cases) {
        clerk.open("books").press("Add").press("Branch").type(typed).key(Qt::Key_Return);
        EXPECT_EQ(clerk.shown("Branch"), chosen) << typed;
    }
}
