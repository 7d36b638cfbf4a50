/*
 * Walks the main menu, opens the screens it finds, and checks that they answer in plain words and
 * do not end the program, whatever is pressed or typed. The suite runs once per menu pad:
 * forEachScreen() filters the menu by that pad, hands each opened screen to a visitor, and then
 * closes lists and screens again. One test presses the usual buttons, first on an empty database
 * and then on a filled one; the other types bad text into the fields and compares what was saved
 * with what was typed. Questions are answered from a shared queue, which expectOnlyPlainWords()
 * refills with No.
 */
#include "tests/support/clerk.h"

#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/screens/master_screen.h"
#include "progs/schema/schema.h"
#include "tests/support/worked_books.h"

#include <QClipboard>
#include <QMenuBar>

// These tests walk the menu and the controls that they find, so a new screen is covered without a line here.

namespace {

/// Fits the other tables' values in the columns of the same name.
Value plausibleValue(const Column& column, int row)
{
    // Each pair holds the values for the first and the second row. An empty pair leaves the column
    // blank in both, and a name listed here takes precedence over the column's kind.
    static const std::map<QString, std::array<Value, 2>> known{{"driver", {"Ravi", "Mohan"}},
                                                               {"ac_desc", {"Sharma Motors", "Sharma Motors"}},
                                                               {"ref_desc", {"Vehicle Repairs", "Vehicle Repairs"}},
                                                               {"tran_name", {"Sharma Motors", "Sharma Motors"}},
                                                               {"drcr", {"Dr", "Dr"}},
                                                               {"owned_by", {"OWN", "OWN"}},
                                                               {"payment_mode", {"Cash", "Cash"}},
                                                               {"payment_type", {"Scheme", "Security"}},
                                                               {"user_id", {superUser, superUser}},
                                                               {"working", {true, true}},
                                                               {"qoh", {1000, 1000}},
                                                               {"po_no", {}},
                                                               {"server_id", {}},
                                                               {"ret_dt", {}},
                                                               {"scrap_dt", {}},
                                                               {"dor", {}}};
    if (const auto found = known.find(column.name); found != known.end())
        return found->second.at(row);
    switch (column.kind) {
    case Kind::Text:
        // Quote, wildcard, markup and an accented letter are in the text on purpose. The row's own
        // letter comes first, so the two rows still differ when a narrow column cuts the text to
        // one character.
        return (QChar('A' + row) + QString("'%<B>É")).left(column.width);
    case Kind::Whole:
    case Kind::Amount:
        return row + 1;
    case Kind::DateTime:
        return QDate(2024, 5, 10 + row);
    default:
        return {};
    }
}

/// What a clerk might type by a slip, or in malice.
QStringList badTextsFor(Kind kind)
{
    switch (kind) {
    case Kind::Whole:
    case Kind::Amount:
        // A negative number, and one with far more digits than an amount can be expected to hold.
        return {"-5", "99999999999999999999.999"};
    case Kind::Date:
    case Kind::DateTime:
        // The 31st of February, a date long past, and the last second of the year 2999. The first
        // does not exist; the other two are real dates but far out of range for the books.
        return {"31022024", "01011900", "31122999235959"};
    case Kind::Flag:
        return {};
    default:
        return {"z'\"%_[<b>&\\{टैक्सी"};
    }
}

// Flattens the menu into full paths by calling itself for submenus, with the pad as the first
// element. iconText() is the caption without its mnemonic mark, and separators and Exit are left
// out.
std::vector<QStringList> entriesUnder(const QWidget& menu, const QStringList& path)
{
    std::vector<QStringList> entries;
    for (const QAction* action : menu.actions()) {
        const QStringList own = path + QStringList{action->iconText()};
        if (action->menu())
            std::ranges::copy(entriesUnder(*action->menu(), own), std::back_inserter(entries));
        else if (!action->isSeparator() && action->iconText() != "Exit")
            entries.push_back(own);
    }
    return entries;
}

/// A field, or a cell of a grid's first line.
struct Place {
    // The grid stays null for a field that stands alone, and enter() uses this to decide how to
    // move the cursor.
    Field* field;
    LineGrid* grid = nullptr;
};

std::vector<Place> placesOf(const Screen& screen)
{
    std::vector<Place> places;
    for (Control* control : screen.controls()) {
        // A grid contributes its cells and not itself. Option groups are passed over, since there
        // is no text to type into them.
        if (auto* grid = dynamic_cast<LineGrid*>(control)) {
            for (Field* cell : grid->cells())
                places.push_back({cell, grid});
        } else if (auto* field = dynamic_cast<Field*>(control); field && !dynamic_cast<OptionGroup*>(field)) {
            places.push_back({field});
        }
    }
    return places;
}

} // namespace

/// The parameter is a pad of the menu.
class EveryScreen : public Office, public testing::WithParamInterface<const char*> {
protected:
    // expectOnlyPlainWords() leaves up to a hundred answers in the queue, so they are removed when
    // the test is done.
    ~EveryScreen() override { conversation.answers.clear(); }

    static void givenRowsInEveryTable()
    {
        givenWorkedBooks();
        for (const schema::Table& table : schema::tables()) {
            // Tables that the worked books have already filled keep their consistent rows. Only
            // the empty ones get two made-up rows, and form_name is left as it is.
            if (count(table.storedName(state()._comp_path)) > 0 || table.name == "form_name")
                continue;
            ResultSet rows(table.columns);
            for (int number = 0; number < 2; ++number) {
                Row& row = rows.append();
                for (const Column& column : table.columns)
                    row[column.name] = plausibleValue(column, number);
                insert(table.name, row);
            }
        }

        // A row of a tyre's history is a fitting or a retread, never both: each tyre has been to the party of its
        // retread bill, and is on a vehicle now.
        const ResultSet fittings = UseTable("tyre1");
        RunOnSql("update tyre1 set veh_no = '', ref_desc = 'Sharma Motors', ret_dt = i_dt");
        for (const Row& fitting : fittings)
            insert("tyre1", fitting, {{"ref_desc", ""}, {"tr_no", 0}});
    }

    /// Chooses each entry of the pad, and visits the screen that it opens. Every question is answered with No.
    void forEachScreen(const std::function<void(Screen&)>& visit)
    {
        for (const QStringList& entry : entriesUnder(*goapp().mainWindow().menuBar(), {})) {
            // Entries of other pads, and those that cannot be chosen at present, are skipped
            // without a failure.
            if (entry.front() != GetParam() || !clerk.canChoose(entry))
                continue;
            SCOPED_TRACE(entry.join(" > ").toStdString());
            // Clears away earlier messages and refills the answers, so that a message found after
            // choosing belongs to this entry.
            expectOnlyPlainWords();
            clerk.choose(entry);
            const bool explained = !expectOnlyPlainWords().empty();
            // An entry that opens no screen must at least have said something; otherwise the clerk
            // would get no reaction at all.
            if (clerk.screenName().isEmpty())
                EXPECT_TRUE(explained) << "Nothing happened.";
            else
                visit(clerk.screen());
            // Lists go first, then the screens. The check that follows catches what closing itself
            // may have said.
            closeLists();
            goapp().mainWindow().closeScreens();
            expectOnlyPlainWords();
        }
    }

    Texts expectOnlyPlainWords()
    {
        // Answers are assigned and not appended, so the queue again holds exactly a hundred No's,
        // whatever was used before. The messages are returned for callers that need to know
        // whether anything was said.
        conversation.answers.assign(100, false);
        const Texts said = messages();
        EXPECT_THAT(said, Not(Contains(testing::ContainsRegex("Error Code|unexpected error|Error in the report|"
                                                              "Error Sending|Field Name not found"))));
        EXPECT_EQ(programEnded(), std::nullopt) << testing::PrintToString(said);
        return said;
    }

    void closeLists()
    {
        while (QApplication::activePopupWidget())
            clerk.key(Qt::Key_Escape);
    }

    /// Presses the button if it can be used, and closes whatever that opens.
    void press(const QPointer<Screen>& screen, const QString& button)
    {
        // A QPointer turns null when its screen is destroyed, so a button that closes the screen
        // makes the later calls in a sequence do nothing.
        if (!screen || !clerk.canUse(button))
            return;
        clerk.press(button);
        closeLists();
        // Dismisses whatever the button opened on top until the original screen is in front again,
        // or has gone.
        while (screen && &clerk.screen() != screen) {
            clerk.screen().dismiss();
            clerk.screenName();
        }
    }

    /// Types the text and fills a text field up to its limit. False when the cursor cannot get there.
    bool enter(const Place& place, const QString& text)
    {
        Screen& screen = place.field->screen();
        if (!(place.grid ? place.grid->isEnabled() : place.field->isEnabled()))
            return false;
        screen.handle([&] { place.grid ? place.grid->moveTo(0, place.field) : place.field->focus(); });
        // The grid may refuse to leave its present cell, and the text would then land in the wrong
        // place.
        if (place.grid && place.grid->currentCell() != place.field)
            return false;
        clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).type(text);
        if (place.field->kind() == Kind::Text || place.field->kind() == Kind::LongText) {
            // Halving the length fills the field to its limit even where a paste that is too long
            // is refused whole: a room of 20 takes 16 and then 4. The pastes add up to 511
            // characters at most.
            for (int length = 256; length > 0; length /= 2) {
                QApplication::clipboard()->setText(QString(length, u'w'));
                clerk.key(Qt::Key_V, Qt::ControlModifier);
            }
        }
        expectOnlyPlainWords();
        return true;
    }

    /// Answers whether the text was saved.
    bool saveBadText(MasterScreen& screen, const Place& place, const QString& text)
    {
        Field& field = *place.field;
        // An existing record is edited if there is one. Add is the fallback for screens where Edit
        // did not start an entry.
        press(&screen, "Edit");
        if (!screen.isEntering())
            press(&screen, "Add");
        const Value before = field.value();
        bool passed = false;
        // Leaving the field runs its own check, so passed means that the text was typed and the
        // field let the cursor go.
        if (screen.isEntering() && enter(place, text))
            screen.handle([&] { passed = screen.leaveCurrent(); });
        closeLists();

        const Value typed = field.value();
        const auto* combo = dynamic_cast<const mcombobox*>(&field);
        // Only a value that belongs to a column and is not empty can be compared after the save. A
        // combo box with a chosen row is exempt as well.
        const bool isKept = !typed.isEmpty() && !field.column().isEmpty() && !(combo && combo->chosenRow());
        if (passed)
            press(&screen, "Save");
        const bool saved = passed && !screen.isEntering();
        if (saved) {
            // For a grid the value is looked for in any of the lines, not just the first where it
            // was typed. A plain field must hold exactly the value it had before the save.
            EXPECT_TRUE(!isKept || (place.grid ? place.grid->lines().find(field.column(), typed) != nullptr
                                               : field.value() == typed))
                << typed.text().toStdString() << " came back as " << field.text().toStdString();
            // The next field starts from a row that can be saved.
            press(&screen, "Edit");
            field.setValue(before);
            press(&screen, "Save");
        }
        // Ends an entry that is still open after a refusal; press() ignores the button when it
        // cannot be used.
        press(&screen, "Cancel");
        return saved;
    }

    void useBadText(const QPointer<Screen>& screen, const Place& place, const QString& text)
    {
        const Value before = place.field->value();
        if (!enter(place, text))
            return;
        // These screens have no common way to save, so each likely button is tried. One of them
        // may close the screen, and the field may only be touched again while the screen exists.
        for (const char* button : {"Ok", "Show", "Save", "Update", "Print"})
            press(screen, button);
        if (screen)
            place.field->setValue(before);
    }
};

TEST_P(EveryScreen, OpensAndFitsOnAnEmptyDatabaseAndOnAFilledOne)
{
    const auto tryOut = [this](Screen& opened) {
        const QPointer<Screen> screen(&opened);
        clerk.snapshot("every-" + screen->objectName());
        // Saves once after Edit and once after Add without typing anything, so both an unchanged
        // record and an entry with nothing filled in are tried.
        for (const char* button : {"Last", "Edit", "Save", "Cancel", "Add", "Save", "Cancel", "Ok"})
            press(screen, button);
    };
    forEachScreen(tryOut);
    givenRowsInEveryTable();
    forEachScreen(tryOut);
}

TEST_P(EveryScreen, RefusesBadInputInPlainWordsOrKeepsItFaithfully)
{
    givenRowsInEveryTable();
    forEachScreen([this](Screen& opened) {
        const QPointer<Screen> screen(&opened);
        auto* master = dynamic_cast<MasterScreen*>(&opened);
        // Counts successful saves for the check at the end. Without it, a screen that refused
        // everything would pass without its stored values ever being compared.
        int saves = 0;
        for (const Place& place : placesOf(opened)) {
            for (const QString& text : badTextsFor(place.field->kind())) {
                SCOPED_TRACE((place.field->caption() + ": " + text).toStdString());
                if (master)
                    saves += saveBadText(*master, place, text);
                else
                    useBadText(screen, place, text);
                expectOnlyPlainWords();
                // The places point to fields of the closed screen, so the walk over them has to
                // stop here.
                if (!screen) // its Ok has closed it
                    return;
            }
        }
        if (master && opened.objectName() != "fin_year_f") { // no bad text makes a year
            EXPECT_GT(saves, 0) << "Every save was refused, so nothing was tried.";
        }
    });
}

// Only the pads named here are walked, so a new pad has to be added. Spaces are taken out because
// test names may not contain them: "Accounts Report" becomes AccountsReport.
INSTANTIATE_TEST_SUITE_P(Menu, EveryScreen,
                         testing::Values("Company", "Masters", "Transactions", "Reports", "Accounts Report", "System"),
                         [](const auto& pad) { return QString(pad.param).remove(u' ').toStdString(); });
