#include "tests/support/clerk.h"

#include "libs/screens/screen.h"

#include <QApplication>
#include <QMouseEvent>

class Controls : public Office {
protected:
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
    EXPECT_EQ(clerk.key(Qt::Key_Home).type("x").shown("Notes"), "abcde");
}

TEST_F(Controls, OneClickChoosesFromTheListOfAComboBox)
{
    givenBranch(2, "Noida");
    clerk.open("books").press("Add").press("Branch");
    const auto& list = dynamic_cast<ResultView&>(*QApplication::activePopupWidget());
    const QPoint second(5, list.rowViewportPosition(1) + 5);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, second, list.viewport()->mapToGlobal(second), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(list.viewport(), &click);
    }
    EXPECT_THAT(clerk.list(), ElementsAre("no list is open"));
    EXPECT_EQ(clerk.shown("Branch"), "Noida");
}

TEST_F(Controls, RemovingALineAndTakingItBackGetsNoValuePastItsCheck)
{
    clerk.open("books").press("Add").enter({{"Branch", "Delhi"}}).enterLine(0, {{"Vehicle No.", "NO SUCH CAB"}});
    EXPECT_EQ(messages().size(), 1U);
    clerk.key(Qt::Key_T, Qt::ControlModifier).key(Qt::Key_Return).key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_THAT(clerk.grid(), ElementsAre(Not(HasSubstr("NO SUCH CAB"))));
}

TEST_F(Controls, TheKeysGoToTheTopScreenAfterAClickOnTheBackgroundAndAfterMinimising)
{
    Screen* background = openDirectly("back_f");
    clerk.open("place_f").press("Add").goTo("KM");
    background->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(clerk.cursor(), "KM");

    QWidget* frame = clerk.open("branch_f").press("Edit").goTo("Address").screen().parentWidget();
    frame->showMinimized();
    EXPECT_EQ(clerk.cursor(), "KM");
    EXPECT_EQ(frame->parentWidget()->childAt(frame->geometry().center()), frame) << "Its title bar is hidden.";
    frame->raise();
    frame->showNormal();
    EXPECT_EQ(clerk.cursor(), "Address");
}
