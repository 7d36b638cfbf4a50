#include "tests/support/clerk.h"

#include "libs/form_opener.h"
#include "menus/mainmenu.h"
#include "progs/funcpr/passwords.h"
#include "progs/funcpr/settings.h"
#include "tests/support/older_database.h"

#include <QDir>
#include <QThread>

class SystemCommands : public Office {
protected:
    const std::string othersClosed = "Make sure that all user are closed. Continue?";
    const QString hiddenKey = QChar(230);
};

TEST_F(SystemCommands, SuperReachesTheUpgradeOnAnOlderDatabase)
{
    makeDatabaseOlder();
    makePasswordsOlder("");
    startProgram();
    for (int tries = 0; tries < 1000 && clerk.screenName() == "splash_f"; ++tries)
        QThread::msleep(1);
    clerk.enter({{"Password", "one"}, {"Confirm Password", "one"}}).press("Ok");
    EXPECT_FALSE(clerk.canChoose({"System", "Update Software"}));
    clerk.press("Set");
    EXPECT_LE(messages().size(), 1) << "Only the alert board may miss its tables.";

    clerk.answering({true}).choose({"System", "Update Software"});
    EXPECT_THAT(messages(), ElementsAre(othersClosed, "Updation Complete."));
    EXPECT_TRUE(passwordMatches("one", ExecuteScallerStr("select details from users")));
    workAs("ASHA");
    EXPECT_FALSE(clerk.canChoose({"System", "Update Software"}));
}

TEST_F(SystemCommands, TwoLedgersThatAreOneNameNowArePartedByARenameBeforeTheirAccountsAreGiven)
{
    // The older program folded only A to Z, so these were two ledgers to it.
    givenLedger("Émile", "Sundry Debtors");
    givenLedger("émile", "Sundry Debtors");
    givenEntry("JB", 1, "10/05/2024"_at, "Émile", "Cash", "100"_rs);
    givenEntry("JB", 2, "11/05/2024"_at, "émile", "Cash", "200"_rs);
    const QString nextYear = givenNextYear();
    makeDatabaseOlder();
    clerk.answering({true}).choose({"System", "Update Software"});
    EXPECT_THAT(messages(), ElementsAre(othersClosed, HasSubstr("\n2024-2025: Émile and émile\n"),
                                        "The update is incomplete: 1 of its steps failed."));

    clerk.open("accnts_f", {"émile"});
    const bool partsTheFirst = clerk.shown("A/c desc") == "Émile";
    clerk.press("Edit").enter({{"A/c desc", "Emile Two"}}).press("Save").press("Close");
    clerk.answering({true}).choose({"System", "Update Software"});
    EXPECT_THAT(messages(), ElementsAre(othersClosed, "Updation Complete."));
    const Texts parted =
        partsTheFirst ? Texts{"Emile Two|100.00", "émile|200.00"} : Texts{"Émile|100.00", "Emile Two|200.00"};
    EXPECT_EQ(rows("select ac_desc, amount from fatrns where ref_desc = 'Cash' order by amount"), parted);
    for (const QString& ledgers : {FinTable("mast"), yearTable("mast", nextYear)}) {
        EXPECT_EQ(count(ledgers, "ac_desc = 'Emile Two'"), 1);
        EXPECT_EQ(ExecuteScaller("select count(distinct account_no) as accounts from " + ledgers).whole(),
                  count(ledgers));
    }
}

TEST_F(SystemCommands, AnyUserRunsTheRepairsAndGetsTheUnbalancedDocumentsInAFile)
{
    workAs("ASHA");
    clerk.answering({true, true})
        .choose({"System", "Update Accounts Nos"})
        .choose({"System", "Update Bill Adjustment"});
    EXPECT_THAT(messages(), ElementsAre(othersClosed, "A/c Nos Updated.",
                                        "Are you sure wants to update Bill Adjustment Amount?", "Updated."));

    const QStringList check{"System", "Check Error in Accounts"};
    EXPECT_EQ(clerk.answering({false}).choose(check).screenName(), "");
    EXPECT_THAT(clerk.answering({true}).choose(check).grid(), IsEmpty());
    EXPECT_FALSE(QFile::exists("err_records.xls"));
    clerk.key(Qt::Key_Escape);
    EXPECT_THAT(messages(), ElementsAre(othersClosed, othersClosed, "Date Export To ERR_RECORDS.XLS"));
    EXPECT_THAT(readWorkbook("err_records.xls").back(), HasSubstr("book_type|ref_no|date|dr_amount|cr_amount"));

    givenEntry("DR", 12, "10/05/2024 15:30:00"_at, "Cash", "Bank", "1250.50"_rs);
    RunOnSql("update fatrns set amount = 1200 where drcr = 'Cr'");
    EXPECT_THAT(clerk.answering({true}).choose(check).snapshot("fatrns_err").grid(),
                ElementsAre("DR|12|10/05/2024 15:30:00|1250.50|1200.00"));
    clerk.press("Close");
    EXPECT_EQ(messages().back(), "Date Export To ERR_RECORDS.XLS");
    EXPECT_THAT(readWorkbook("err_records.xls").back(), testing::ContainsRegex(R"(^DR\|12.*\|1250\.5.*\|1200)"));

    QFile::remove("err_records.xls");
    QDir().mkdir("err_records.xls");
    clerk.answering({true}).choose(check).press("Close");
    EXPECT_THAT(messages(), ElementsAre(othersClosed, StartsWith("Unable to write")));
}

TEST_F(SystemCommands, TheHiddenKeyDeletesAllDataAfterTheSuperPassword)
{
    givenVehicle("DL1");
    EXPECT_EQ(openDirectly("get_pass_f"), nullptr);
    openDirectly("back_f");
    EXPECT_EQ(clerk.type(hiddenKey.toUpper()).screenName(), "back_f");
    ASSERT_EQ(clerk.type(hiddenKey).screenName(), "get_pass_f");

    clerk.press("Ok").type("unset").key(Qt::Key_Return);
    storeSecret("SuperPasswordHash", hashPassword("Sesame"));
    clerk.enter({{"Password", "sesame"}}).snapshot("get_pass_f").press("Ok");
    EXPECT_THAT(messages(), ElementsAre("Enter Password", "Invalid Password", "Invalid Password"));
    EXPECT_EQ(clerk.cursor(), "Password");
    EXPECT_EQ(clerk.enter({{"Password", "Sesame"}}).press("Cancel").screenName(), "back_f");
    EXPECT_EQ(count("vehicle"), 1);

    clerk.type(hiddenKey).type(" Sesame ").answering({true}).key(Qt::Key_Return);
    EXPECT_THAT(messages(), ElementsAre("Are you sure wants to delete data?", "Data Deleted."));
    EXPECT_EQ(count("vehicle"), 0);

    workAs("ASHA");
    EXPECT_EQ(clerk.type(hiddenKey).screenName(), "back_f");
}
