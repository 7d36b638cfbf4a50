/*
 * Moves through records, edits, searches and deletes them with the buttons and keys of a screen,
 * and checks the row shown, the rows stored and the messages. Most tests share three places and an
 * open place screen, which starts at the first name in alphabetical order; each press moves that
 * screen on, so the order of the checks is part of the test. The others walk a RecordCursor
 * without a screen, and save a branch together with the users in its grid.
 */
#include "tests/support/clerk.h"

#include "libs/screens/record_cursor.h"

class Navigator : public Office {
protected:
    Navigator()
    {
        // Inserted out of alphabetical order, so that moving by name (AIRPORT, CITY, STATION) can
        // be told from moving by order of entry.
        for (const char* route : {"CITY", "AIRPORT", "STATION"})
            insert("place", {{"place", route}, {"km", 10}});
        clerk.open("place_f");
    }
    QString after(const QString& button) { return clerk.press(button).shown("Route"); }
};

TEST_F(Navigator, MovesStopAtTheEndsAndADeleteShowsTheRowThatTookThePlace)
{
    // The screen opened on AIRPORT, the first row, so there is nothing before it and the row
    // stays.
    EXPECT_EQ(after("Previous"), "AIRPORT");
    EXPECT_EQ(after("Last"), "STATION");
    EXPECT_EQ(after("Next"), "STATION");
    EXPECT_EQ(after("Previous"), "CITY");
    clerk.answering({true, true, true});
    // The screen stands on CITY. Deleting it brings up STATION, which followed it; deleting that,
    // the last row, falls back to AIRPORT; deleting the only row left blanks the screen.
    for (const char* left : {"STATION", "AIRPORT", ""})
        EXPECT_EQ(after("Delete"), left);
    clerk.press("Edit").press("Delete");
    // Three questions for three deletes: with the table empty, Edit and Delete neither ask nor do
    // anything.
    EXPECT_EQ(messages().size(), 3U);
    EXPECT_FALSE(clerk.canUse("Save"));
}

TEST_F(Navigator, ARowIsEnteredFromTheKeyboardAlone)
{
    clerk.key(Qt::Key_A, Qt::AltModifier)
        .type("bus 'stand")
        .key(Qt::Key_Return)
        .type("12x")
        .key(Qt::Key_Return)
        .type("1.555");
    clerk.snapshot("place_f").key(Qt::Key_Return);
    EXPECT_EQ(clerk.cursor(), "Save");
    clerk.key(Qt::Key_Return);
    // The quote and the third decimal are refused with a message each, while the "x" of "12x" is
    // dropped without one.
    EXPECT_THAT(messages(), ElementsAre("Special charector not allowed.", "Trip Time takes at most 2 decimals."));
    EXPECT_THAT(rows("select place, km, trip_time from place where km = 12"), ElementsAre("BUS STAND|12|1.55"));
    EXPECT_EQ(clerk.cursor(), "Add");
    // The saved row stays current and takes its place by name, between AIRPORT and CITY.
    EXPECT_EQ(after("Next"), "CITY");
    EXPECT_THAT(userLog(), ElementsAre("Route Master", "Route Master Added : BUS STAND"));
    EXPECT_THAT(clerk.answering({false}).press("Print").printed(), HasSubstr("2 BUS STAND 12 1.55"));
    messages();
}

TEST_F(Navigator, ACheckRunsOnceHoweverTheFieldIsLeftAndNeverOnCancel)
{
    // Forwards, backwards, by going to another field, by the Save button and by its access key.
    // Each must set off the check exactly once.
    const std::function<void()> waysOut[] = {
        [&] { clerk.key(Qt::Key_Return); }, [&] { clerk.key(Qt::Key_Backtab, Qt::ShiftModifier); },
        [&] { clerk.press("KM"); }, [&] { clerk.press("Save"); }, [&] { clerk.key(Qt::Key_S, Qt::AltModifier); }};
    clerk.press("Add").type("city");
    for (const auto& leave : waysOut) {
        leave();
        EXPECT_THAT(messages(), ElementsAre("Route Already Exists."));
        // The refused text and the cursor stay in Route, which is what lets the next way out start
        // from the same state.
        EXPECT_EQ(clerk.cursor(), "Route");
    }
    clerk.open("slab_f").key(Qt::Key_Escape);
    EXPECT_EQ(clerk.cursor(), "Route");
    EXPECT_EQ(after("Cancel"), "AIRPORT");
}

TEST_F(Navigator, ARowChangedElsewhereIsNotOverwritten)
{
    clerk.press("Edit").enter({{"KM", "20"}});
    // Changes the stored row between Edit and Save, as a second user would. The typed 20 stays on
    // the screen after the refusal, and Cancel then reads the 30.
    RunOnSql("update place set km = 30");
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre("It seems record has been deleted or edited by some other users!"));
    EXPECT_EQ(clerk.shown("KM"), "20");
    EXPECT_EQ(clerk.press("Cancel").shown("KM"), "30");
}

TEST_F(Navigator, SearchFindsAnyPartOfAText)
{
    clerk.press("Search").key(Qt::Key_Return).type("i").snapshot("search");
    // All three names contain an I, none as its first letter, so a search from the start of the
    // text would find nothing.
    EXPECT_EQ(after("Find First"), "AIRPORT");
    EXPECT_EQ(after("Next"), "CITY");
    EXPECT_EQ(after("Last"), "STATION");
    // STATION is the last match, so the row stays and the status line reports that there is no
    // further one.
    EXPECT_EQ(after("Next"), "STATION");
    EXPECT_THAT(statuses(), ElementsAre("No Record Found."));
    EXPECT_TRUE(clerk.key(Qt::Key_Escape).canUse("Edit"));
}

TEST_F(Navigator, SearchTakesQuotes)
{
    // Inside an SQL text a doubled quote stands for one, so the stored name is D'SOUZA ROAD.
    RunOnSql("update place set place = 'D''SOUZA ROAD' where place = 'CITY'");
    clerk.press("Search").key(Qt::Key_Return).type("d's");
    EXPECT_EQ(after("Find First"), "D'SOUZA ROAD");
}

TEST_F(Navigator, SearchTakesInTheWholeDayALongNumberAndNullAsZero)
{
    const QString receipts = FinTable("payment_receipt");
    insert("payment_receipt", {{"voucher_dt", "09/05/2024"_at}, {"server_id", 1}});
    insert("payment_receipt", {{"voucher_dt", "10/05/2024 15:30:00"_at}, {"server_id", 123456789012}});
    // Names no server_id, so voucher 3 has null there, and the search for 0 below has to find it.
    RunOnSql({"insert into " + receipts + " (voucher_dt) values (?)", {"11/05/2024"_at}});
    clerk.open("payment_receipt_f").press("Search");
    // Field, text sought, and number of the voucher found. 123456789012 does not fit in 32 bits,
    // and the bare date 10052024 must find voucher 2 although that was stamped at 15:30.
    const std::array<QString, 3> searches[] = {
        {"Server ID", "123456789012", "2"}, {"Server ID", "0", "3"}, {"Date", "10052024", "2"}};
    for (const auto& [field, sought, found] : searches)
        EXPECT_EQ(clerk.enter({{"Search In", field}, {"Search For", sought}}).press("Find First").shown("Voucher No."),
                  found);
}

TEST_F(Navigator, AFailedLastKeepsTheRowAndTheProgram)
{
    RunOnSql("drop table place");
    EXPECT_EQ(after("Last"), "AIRPORT");
    EXPECT_EQ(messages().size(), 1U);
    EXPECT_FALSE(statuses().empty());
    EXPECT_FALSE(programEnded());
}

using Cursor = Books;

TEST_F(Cursor, WalksTiesDescendingColumnsAndNullsBothWaysWithinItsFilter)
{
    for (const char* number : {"C", "A", "B"})
        givenVehicle(number);
    givenVehicle("M", {{"owned_by", "MARKET"}});
    givenVehicle("X", {{"br_code", 2}});
    // Gives no owner, so owned_by is null. Where such a row sorts depends on the database.
    RunOnSql("insert into vehicle (veh_no, br_code) values ('N', 1)");

    RecordCursor cursor;
    cursor.table = {"vehicle", false, "owned_by desc, veh_no", "veh_no", "br_code = 1"};
    QString walked;
    cursor.toFirst();
    // Nine readings: four steps forward reach the fifth and last row, and four back return to the
    // first. A, B and C share an owner, so only veh_no keeps them apart. X belongs to branch 2 and
    // must never appear.
    for (int step = 0; step < 9; ++step) {
        walked += cursor.row()["veh_no"].text();
        step < 4 ? cursor.toNext() : cursor.toPrevious();
    }
    EXPECT_EQ(walked, dialect().sortsNullFirst() ? "ABCMNMCBA" : "NABCMCBAN");
    // X is in the table but outside the filter, so the cursor must not find it.
    EXPECT_FALSE(cursor.fetchcurrentposition("X"));
}

using Branches = Office;

TEST_F(Branches, UsersAreEnteredInTheGridAndSavedOnceEach)
{
    for (const char* user : {"ASHA", "BINA"})
        insert("users", {{"user_id", user}});
    clerk.open("branch_f").press("Add").enter({{"Branch Name", "north"}, {"Cash A/c", "c"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Bank A/c can't be left blank"));
    clerk.key(Qt::Key_F1).pick("Bank").enter({{"Credit Card A/c", "Bank"}, {"E-Mail", "north@example.com"}});
    // Beginnings of names are enough: these give SUPER, ASHA, BINA and SUPER again.
    for (const char* user : {"su", "a", "b", "s"})
        clerk.type(user).key(Qt::Key_Return);
    clerk.removeLine(2, "User ID").snapshot("branch_f");

    // Takes number 1 while the new branch is still being entered, so that one has to be saved as
    // 2.
    givenBranch(1, "TAKEN MEANWHILE");
    failStatement("insert into \"branch_user\"", 1); // the users, who go in together
    clerk.key(Qt::Key_Return).key(Qt::Key_Return);
    EXPECT_EQ(messages().size(), 1U);
    EXPECT_THAT(clerk.grid(), ElementsAre("SUPER", "ASHA", "BINA", "SUPER", ""));
    // Only the branch added meanwhile is there: when the users fail to go in, the new branch must
    // not remain without them. The grid keeps its lines for another try.
    EXPECT_EQ(count("branch"), 1);

    EXPECT_EQ(clerk.press("Save").shown("Branch Code"), "2");
    // The removed BINA is gone, and SUPER, entered twice, was saved once.
    EXPECT_THAT(clerk.grid(), ElementsAre("ASHA", "SUPER"));

    insert("books_jb", {{"br_code", 2}});
    clerk.answering({true}).press("Delete");
    EXPECT_EQ(messages().back(), "Access Denied\nEntry exits in Journal Voucher.");
}
