/*
 * Drives the login, user, company and financial-year screens as a clerk would, by keys, entries
 * and buttons, then checks the screen shown, the messages and the rows left in the database. The
 * tests run on the Office fixture; Login adds a start that waits out the splash screen, while
 * Users and Company are plain aliases that only name a suite. Several tests change the database
 * between two steps of a screen, as a second workstation would. messages() hands over what was
 * said since it was last read, so a check covers only the steps before it.
 */
#include "tests/support/clerk.h"

#include "libs/application.h"
#include "libs/main_window.h"
#include "menus/mainmenu.h"
#include "progs/core/schema_upgrade.h"
#include "progs/funcpr/passwords.h"
#include "progs/funcpr/settings.h"
#include "tests/support/older_database.h"

#include <QFile>
#include <QThread>

class Login : public Office {
protected:
    // Waits until the splash screen has gone, so that the first key reaches the login. The wait is
    // bounded: after 1000 sleeps of 1 ms it returns even if the splash is still up, and leaves it
    // to the test's own checks to fail.
    void start()
    {
        startProgram();
        for (int tries = 0; tries < 1000 && clerk.screenName() == "splash_f"; ++tries)
            QThread::msleep(1);
    }
    // Reads the column directly and not through a screen, so a test sees the stored form, be it a
    // hash or the legacy text.
    static QString storedPassword(const QString& user)
    {
        return ExecuteScallerStr("select details from users" + where(keyIs("user_id", user)));
    }
};

TEST_F(Login, SuperChoosesAPasswordAndAYearFromTheKeyboard)
{
    start();
    EXPECT_FALSE(clerk.canUse("User ID"));
    clerk.type("one").key(Qt::Key_Return).type("two").snapshot("ne_co_sc").key(Qt::Key_Return);
    EXPECT_THAT(statuses(), ElementsAre("Passwords does not match"));
    // One field is typed again before the two Returns, and the space in front does not count: what
    // is stored matches "two".
    clerk.type(" two").key(Qt::Key_Return).key(Qt::Key_Return);
    EXPECT_TRUE(passwordMatches("two", storedPassword("SUPER")));

    ASSERT_EQ(clerk.screenName(), "set_year_f");
    // Escape leaves the year unchosen, which keeps Masters / Branch out of reach until the year is
    // set from the menu.
    clerk.snapshot("set_year_f").key(Qt::Key_Escape);
    EXPECT_FALSE(clerk.canChoose({"Masters", "Branch"}));
    clerk.choose({"Company", "Set Financial Year"}).key(Qt::Key_Return);
    EXPECT_TRUE(clerk.canChoose({"Masters", "Branch"}));
    EXPECT_FALSE(clerk.canChoose({"System", "Update Stock"}));
    EXPECT_EQ(goapp().mainWindow().windowTitle(), "Dravona - Korvex - [2024-2025]");
    // The year screen was called up twice, after the login and from the menu, yet has one row.
    EXPECT_THAT(rows("select f_name from form_name order by f_name"), ElementsAre("SET_YEAR_F", "SPLASH_F"));
}

TEST_F(Login, ALegacyPasswordIsAcceptedAndStoredAgainSafely)
{
    storeSecret("LegacyPasswordByte", "200");
    insert("users", {{"user_id", "ASHA"}, {"details", NToP("Cab7")}, {"entry_days", 3}});
    insert("branch_user", {{"user_id", "ASHA"}, {"br_code", 2}});
    start();
    // "as" is enough to find ASHA. The first Ok meets a blank password; the second meets "cab7",
    // which fails because case counts.
    clerk.enter({{"User ID", "as"}}).press("Ok").enter({{"Enter Password", "cab7"}}).press("Ok");
    EXPECT_THAT(messages(), ElementsAre("Password Can't be left blank", "Invalid Password "));

    clerk.type("Cab7").key(Qt::Key_Return);
    // Nothing but the login has touched the row since the insert, so the accepted login is what
    // replaced the legacy text.
    EXPECT_TRUE(isSafeForm(storedPassword("ASHA")));
    EXPECT_EQ(state()._user_entry_days, 3);
    // Branch 2 comes from branch_user; 0 is added to the user's own branches.
    EXPECT_EQ(userBranches().spelledOut(), "br_code in (2, 0)");
}

TEST_F(Login, APasswordIsChangedOnlyWithTheOldOneAndCancelEndsTheProgram)
{
    Update_On_Sql("users", {{"details", hashPassword("old")}});
    start();
    clerk.key(Qt::Key_H, Qt::AltModifier).enter({{"Old Password", "guess"}});
    EXPECT_THAT(messages(), ElementsAre("Invalid Password "));
    EXPECT_FALSE(clerk.canUse("Ok"));
    clerk.key(Qt::Key_Escape);
    EXPECT_EQ(programEnded(), EXIT_SUCCESS);

    // The screen still takes entries after Escape has asked for the program's end, so this half
    // needs no second start().
    clerk.enter({{"Old Password", "old"}, {"Password", "new"}, {"Confirm Password", "new"}}).press("Ok");
    EXPECT_TRUE(passwordMatches("new", storedPassword("SUPER")));
}

TEST_F(Login, ALegacyPasswordStaysWhileItsColumnIsTooNarrowForAHash)
{
    storeSecret("LegacyPasswordByte", "200");
    makePasswordsOlder(NToP("Cab7"));
    start();
    // The two Alt keys are pressed with the cursor in the password. Had either left a character
    // there, "Cab7" would no longer match and the year screen would not come up.
    clerk.goTo("Enter Password").type("Cab7").key(Qt::Key_S, Qt::AltModifier).key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clerk.press("Ok").screenName(), "set_year_f") << "An Alt key typed into the password";
    EXPECT_EQ(storedPassword("SUPER"), NToP("Cab7"));
}

TEST_F(Login, APasswordThatWasSetMeanwhileIsNeitherPassedNorOverwritten)
{
    const auto setElsewhere = [](const char* password) {
        Update_On_Sql("users", {{"details", hashPassword(password)}});
    };
    const Clerk::Entries mine{{"Password", "mine"}, {"Confirm Password", "mine"}};
    start();
    setElsewhere("first");
    // The screen offered a new password because none was stored when it started. Saving finds the
    // row changed, refuses, and asks for the existing password instead.
    clerk.enter(mine).press("Ok");
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("edited by some other users")));
    ASSERT_EQ(clerk.cursor(), "Enter Password");

    setElsewhere("second");
    // "first" is out of date by now, so it fails both as the login password and as the old
    // password of a change.
    clerk.type("first").press("Ok").key(Qt::Key_H, Qt::AltModifier).enter({{"Old Password", "first"}});
    EXPECT_THAT(messages(), ElementsAre("Invalid Password ", "Invalid Password "));

    clerk.enter({{"Old Password", "second"}});
    // Changes the password after the old one was accepted but before Ok, so the check has to be
    // made again when saving.
    setElsewhere("third");
    clerk.enter(mine).press("Ok");
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("edited by some other users")));
    EXPECT_EQ(state()._user, "");
    EXPECT_EQ(clerk.enter({{"Enter Password", "third"}}).press("Ok").screenName(), "set_year_f");
}

TEST_F(Login, AUserIsTakenAsStoredWhenOkIsPressed)
{
    for (const char* user : {"ASHA", "USHA"})
        insert("users", {{"user_id", user}, {"details", hashPassword("old")}, {"entry_days", 0}});
    start();
    deleteRows("users", keyIs("user_id", "ASHA"));
    clerk.enter({{"User ID", "ASHA"}, {"Enter Password", "old"}}).press("Ok");
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("has been deleted")));
    ASSERT_EQ(state()._user, "");

    clerk.enter({{"User ID", "USHA"}, {"Enter Password", "old"}});
    // The row changes after "old" was typed, so Ok must judge by the row as it is now. The screen
    // then goes on to ask for a new password.
    Update_On_Sql("users", {{"details", ""}}, keyIs("user_id", "USHA"));
    clerk.press("Ok");
    EXPECT_THAT(messages(), ElementsAre("Invalid Password "));
    // Inserted as 0 and set to 2 only here: the 2 found in the state shows that the last Ok read
    // the row afresh.
    Update_On_Sql("users", {{"entry_days", 2}});
    clerk.enter({{"Password", "new"}, {"Confirm Password", "new"}}).press("Ok");
    EXPECT_EQ(state()._user, "USHA");
    EXPECT_EQ(state()._user_entry_days, 2);
}

TEST_F(Login, WithoutAConfigurationOrTablesTheProgramEndsInFailure)
{
    RunOnSql("drop table form_name");
    start();
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("form_name")));
    EXPECT_EQ(programEnded(), EXIT_FAILURE);

    // The table is still gone, yet the configuration is the only thing reported: it is looked for
    // first.
    QFile::remove(configFile);
    start();
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Kor.Config. not found. dravona-setup makes one")));
    EXPECT_EQ(programEnded(), EXIT_FAILURE);
}

using Users = Office;

TEST_F(Users, RightsAndBranchesFollowARenameAndGoWithTheUser)
{
    workAs("ASHA", {"branch_f"}, {2});
    clerk.open("new_user").open("new_user").open("users_r_f");
    EXPECT_THAT(messages(), ElementsAre("Access Denied", "Access Denied", "Access Denied"));

    state()._user = superUser;
    clerk.open("new_user").press("Edit").enter({{"User Name", "usha"}}).snapshot("new_user").press("Save");
    // "union all" keeps both rows; a plain "union" would merge them and hide a table that missed
    // the rename.
    EXPECT_THAT(rows("select user_id from users_r union all select user_id from branch_user"),
                ElementsAre("USHA", "USHA"));

    // With ASHA deleted, Edit falls on SUPER, which may not be edited.
    clerk.answering({true, true}).press("Reset Password").press("Delete").press("Edit");
    EXPECT_THAT(messages(), ElementsAre(_, "Password Reset Successfully", "Are you sure wants to delete?",
                                        "Unable to Edit id SUPER."));
    EXPECT_EQ(count("users_r") + count("branch_user"), 0);
}

TEST_F(Users, AStoredPasswordIsNeverReplacedByItsReading)
{
    if (FreshDatabase::isOnServer())
        GTEST_SKIP() << "Only the embedded engine can be given a byte that reads as another.";
    insert("users", {{"user_id", "ASHA"}});
    makePasswordsOlder("");
    RunOnSql("update users set details = cast(x'208141' as text)");
    clerk.open("new_user").press("Edit").enter({{"Entry Days", "3"}}).press("Save").answering({true});
    updateSoftware();
    EXPECT_THAT(messages(), ElementsAre(_, "Updation Complete."));
    // Compared in hex, so a single changed byte shows. ASHA's row went through an edit (entry days
    // 3) and the upgrade, SUPER's through the upgrade alone.
    EXPECT_THAT(rows("select entry_days, hex(details) from users order by user_id"),
                ElementsAre("3|208141", "0|208141"));
}

TEST_F(Users, NoRightsAreStoredForAUserWhoWasDeletedMeanwhile)
{
    insert("users", {{"user_id", "ASHA"}});
    clerk.open("users_r_f").enter({{"User ID", "ASHA"}}).press("Select: All");
    deleteRows("users", keyIs("user_id", "ASHA"));
    clerk.press("Ok");
    EXPECT_THAT(messages(), ElementsAre("ASHA Not Found"));
    EXPECT_EQ(count("users_r"), 0);
}

TEST_F(Users, OnlyScreensThatMayBeOpenedKeepRights)
{
    insert("users", {{"user_id", "ASHA"}});
    // Opening place_f and slab_f first gets them listed among the screens whose rights can be
    // given.
    clerk.open("place_f").open("slab_f").open("users_r_f").press("Ok");
    EXPECT_THAT(messages(), ElementsAre("First select user id"));
    clerk.enter({{"User ID", "ASHA"}})
        .press("Select: Edit")
        .enterLine(1, {{"Rights", "0"}, {"Add", "1"}})
        .snapshot("users_r_f")
        .press("Ok");
    EXPECT_THAT(rows("select f_name, add_flag, edit_flag from users_r order by f_name"),
                ElementsAre("PLACE_F|0|1", "USERS_R_F|0|1"));

    // ASHA may open place_f but not add there. Her stored row for USERS_R_F does not let her into
    // the rights screen.
    state()._user = "ASHA";
    clerk.open("place_f").press("Add").open("slab_f").open("users_r_f");
    EXPECT_THAT(messages(), ElementsAre("Access Denied", "Access Denied", "You are not supposed to use this."));
}

TEST_F(Users, TheLogIsReportedThroughTheWholeOfItsLastDay)
{
    // One second before midnight still belongs to the To date 10/05; midnight of the 11th does
    // not. The note must come out as typed, neither as a formula nor as markup.
    insert("user_det", {{"user_id", "SUPER"}, {"dt", "10/05/2024 23:59:59"_at}, {"notes", "=Late <b>work"}});
    insert("user_det", {{"user_id", "SUPER"}, {"dt", "11/05/2024"_at}, {"notes", "Next day"}});
    clerk.open("user_report")
        .enter({{"From Date", "10052024"}, {"To Date", "10/5/24"}})
        .snapshot("user_report")
        .press("Ok");
    const std::string paper = clerk.snapshot("preview").printed();
    EXPECT_THAT(paper, HasSubstr("10/05/24 23:59 =Late <b>work"));
    EXPECT_THAT(paper, Not(HasSubstr("Next day")));

    clerk.key(Qt::Key_X, Qt::AltModifier).choosingFile("log.xls").press("Ok");
    EXPECT_THAT(readWorkbook("log.xls"), ElementsAre("user_id|dt|notes", "SUPER|10/05/2024 23:59:59|=Late <b>work"));
    clerk.key(Qt::Key_P, Qt::AltModifier).choosingFile("log.pdf").press("Ok");
    EXPECT_THAT(textOfPdf("log.pdf"), HasSubstr("Page 1 of 1"));
}

using Company = Office;

TEST_F(Company, TheRentRunNeedsItsDate)
{
    clerk.choose({"Company", "Maintain Company"})
        .enter({{"Company", "City Cabs"}, {"Auto Update Driver Rent", "1"}})
        .press("Ok");
    // The refused Ok leaves the cursor in the date, so the two pieces typed there join to
    // 01/04/2024.
    clerk.type("0104").type("2024").snapshot("company_f").press("Ok");
    EXPECT_THAT(messages(), ElementsAre("Auto Update Date can't be left blank", "Saved Successfully"));
    EXPECT_THAT(rows("select comp_name, auto_update_driver_date from company"), ElementsAre("City Cabs|01/04/2024"));
    EXPECT_EQ(clerk.screenName(), "");
}

TEST_F(Company, AYearIsAddedAndDeletedWholeOrNotAtAll)
{
    givenLedger("Ravi", "DRIVER", {{"y_obal", 500}, {"drcr", "Dr"}});
    RunOnSql(R"(create table "mast@11" (kept int))");
    clerk.open("fin_year_f");
    const Texts before = everything();

    // The first entry ends before it begins; the second is a proper year but leaves out 2025-2026,
    // the one that follows the current year.
    clerk.press("Add").enter({{"Financial Year", "20262025"}}).enter({{"Financial Year", "20262027"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Invalid Financial Year", "Unable to add Financial Year."));
    // Fails while the year's tables are being made; those made earlier must go as well, or
    // everything() would differ from before.
    failStatement("create table", 20);
    clerk.enter({{"Financial Year", "2025-2026"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("The test made this statement fail.")));
    EXPECT_EQ(everything(), before);

    // The entry survived the failure, so Save alone repeats it. Ravi's ledger is carried into the
    // new year, his 500 Dr is not.
    const QString code = clerk.press("Save").snapshot("fin_year_f").shown("Code");
    EXPECT_THAT(rows("select y_obal, drcr from " + yearTable("mast", code) + " where ac_desc = 'ravi'"),
                ElementsAre("0.00|"));
    EXPECT_EQ(insertNumbered(yearTable("rent_entry", code), {{"tot_amt", 1}}, "entry_no"), 1);

    // The first Delete takes away the new year; the second meets the current one and is refused.
    clerk.answering({true, true, true}).press("Delete").press("Delete");
    EXPECT_EQ(messages().back(), "Access Denied to delete current Financial Year.");
    EXPECT_EQ(everything(), before);
}
