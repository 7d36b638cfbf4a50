/*
 * Follows the statement screens from their lists and date prompts to the figures, the printout,
 * the export and the reports behind each row. The reports that list lines are replaced by a class
 * that notes its name and arguments and declines to open, so the statement stays in front and a
 * test can go on picking rows. The fixture installs the changed screen table and puts the real one
 * back afterwards. Tests read the notes through opened(), which also empties them, so each check
 * covers the openings since the one before.
 */
#include "libs/screens/screen.h"
#include "menus/screens.h"
#include "tests/support/clerk.h"
#include "tests/support/worked_books.h"

#include <QTemporaryDir>

using testing::AllOf;
using testing::IsSupersetOf;

namespace {

/// Stands in for a report that lists lines, and says what it was opened with.
class Announcer : public Screen {
public:
    Announcer() : Screen({}) {}
    // Static because the screen table creates the objects and a test never holds one. It outlives
    // a single test, so notes that are not read would turn up in the next one.
    static inline Texts opened;

private:
    bool mayOpen() override
    {
        // Joins the name and the arguments up to the first null one, for example
        // "ledger_dwise_f|01/04/2024|31/05/2024|ac_desc|Cash". An argument that is empty but not
        // null stays as an empty place.
        QStringList words{objectName()};
        for (size_t place = 0; !argument(place).isNull(); ++place)
            words << argument(place).text();
        opened.push_back(words.join(u'|').toStdString());
        // Refusing here keeps the calling screen in front, which the chains of picks in the tests
        // depend on.
        return false;
    }
    void build() override {}
};

class StatementScreens : public Office {
protected:
    StatementScreens()
    {
        givenWorkedBooks();
        // A copy, so that allScreens stays intact for the destructor to install again.
        ScreenTable screens = allScreens;
        for (const char* name : {"ledger_dwise_f", "monthw_ledger_d_f", "cash_bank_flow_f"})
            screens[name] = makeScreen<Announcer>;
        installScreens(screens);
    }
    ~StatementScreens() override { installScreens(allScreens); }

    static Texts opened() { return std::exchange(Announcer::opened, {}); }

    Texts exportedBy(const QString& button)
    {
        // Exports of one test share this name, so each must be read before the next; the folder
        // goes with the fixture.
        const QString file = folder.filePath("statement.xls");
        clerk.choosingFile(file).press(button);
        return readWorkbook(file);
    }

    const Arguments may{workedMay.from, workedMay.to};
    QTemporaryDir folder;
};

TEST_F(StatementScreens, LedgerQueryLeadsThroughTheListsToTheReport)
{
    clerk.open("ledger_query").snapshot("ledger_query").press("Ok").pick("Cash").snapshot("from_to_f");
    // A blank From falls back to the first day of the year, 01/04/2024, and a date typed without
    // slashes is accepted. The end date entered here is remembered in state() as well.
    clerk.enter({{"From", ""}, {"To", "31052024"}}).press("Ok");
    EXPECT_THAT(opened(), ElementsAre("ledger_dwise_f|01/04/2024|31/05/2024|ac_desc|Cash"));
    EXPECT_EQ(state().vto_dt, workedMay.to);

    clerk.open("ledger_query").enter({{"Show", "Month Wise"}, {"Choose", "Group Wise"}}).press("Ok");
    clerk.snapshot("list_of_groups").pick("DRIVER");
    EXPECT_THAT(clerk.grid(), ElementsAre("Mohan", "Ravi"));
    clerk.pick("Ravi");
    // The end of May remembered above has given way to the end of the year after a fresh start
    // from the ledger query.
    EXPECT_EQ(state().vto_dt, workedYear.to);
    clerk.key(Qt::Key_Return);
    EXPECT_THAT(opened(), ElementsAre("monthw_ledger_d_f|01/04/2024|31/03/2025|ac_desc|Ravi"));

    clerk.open("list_of_ledgers", {"CASH/BANK FLOW"});
    EXPECT_THAT(clerk.grid(), ElementsAre("Bank", "Cash"));
    // Nothing reads the notes between the two reports, so they are checked together in the order
    // of opening.
    clerk.pick("Bank").press("Ok").open("from_to_f", {"Payment Register"}).press("Ok");
    EXPECT_THAT(opened(), ElementsAre("cash_bank_flow_f|01/04/2024|31/03/2025|ac_desc|Bank",
                                      "ledger_dwise_f|01/04/2024|31/03/2025|book_type|RV|Route Payment Register"));
}

TEST_F(StatementScreens, OnlyTheFinalStatementsNeedARightOfTheirOwn)
{
    // The user has no right to the balance sheet or the group summary. The first is refused, while
    // the second opens from the list of groups without one.
    workAs("ASHA", {"from_to_f", "list_of_groups", "profit_loss"});
    EXPECT_EQ(clerk.open("from_to_f", {"Balance Sheet"}).press("Ok").screenName(), "from_to_f");
    EXPECT_THAT(messages(), ElementsAre("Access Denied"));
    EXPECT_EQ(clerk.open("from_to_f", {"Profit Loss"}).press("Ok").screenName(), "profit_loss");
    EXPECT_EQ(clerk.open("list_of_groups", {"group_summary"}).pick("DRIVER").press("Ok").screenName(), "group_summary");
    // The refused balance sheet leaves no trace in the log.
    EXPECT_THAT(userLog(), ElementsAre("Profit & Loss", "Group Summary"));
}

TEST_F(StatementScreens, TrialBalance)
{
    clerk.open("trial_balance", may).snapshot("trial_balance");
    // Each pair of debit and credit agrees. The text is kept because the same totals must still
    // stand after the failed refresh below.
    const std::string totals = "Total|62400.50|62400.50|8450.75|8450.75|64651.25|64651.25";
    EXPECT_EQ(clerk.totals(), totals);
    // The first two rows have no ledger behind them and open nothing, which is why a single report
    // is noted.
    clerk.pick("Profit & Loss C/F").pick("Diff. in Opening Balance").pick("Ravi");
    EXPECT_THAT(opened(), ElementsAre("ledger_dwise_f|01/05/2024|31/05/2024|ac_desc|Ravi"));

    EXPECT_THAT(clerk.press("Print").printed(), AllOf(HasSubstr("Ravi 2000.25"), Not(HasSubstr("Mohan"))));
    // With this option off the row shows how the balance came about: 1600.25 + 1000.00 - 600.00 =
    // 2000.25.
    clerk.enter({{"Print Closing Balance Only", "0"}});
    EXPECT_THAT(clerk.press("Print").printed(), HasSubstr("Ravi 1600.25 1000.00 600.00 2000.25"));
    EXPECT_THAT(exportedBy("Excel"), Contains(StartsWith("Mohan|")));

    // The failure strikes once: the refresh empties the rows but keeps the totals line, and the
    // next change of an option computes the statement again.
    failStatement("from fatrns");
    EXPECT_THAT(clerk.key(Qt::Key_F5).grid(), IsEmpty());
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("made this statement fail")));
    EXPECT_EQ(clerk.totals(), totals);
    EXPECT_THAT(clerk.enter({{"With Opening Balance", "0"}}).grid(), Contains(StartsWith("Ravi|1200.50|")));
}

TEST_F(StatementScreens, TrialBalanceByGroupKnowsItsRowsEvenWithoutAnAmount)
{
    // This payment lowers the closing total of each side from 64651.25 to 61000.00, a difference
    // of 3651.25.
    givenEntry("BP", 2, "30/05/2024"_at, "Sharma Motors", "Bank", "3651.25"_rs);
    clerk.open("trial_balance_group", may).snapshot("trial_balance_group");
    EXPECT_EQ(clerk.totals(), "Total|||||61000.00|61000.00");
    EXPECT_THAT(clerk.press("Print").printed(),
                AllOf(HasSubstr("Cash 10200.25"), HasSubstr("Total 61000.00 61000.00")));
    EXPECT_THAT(exportedBy("Excel"), Contains("desc|sg_dr_amt|sg_cr_amt|ac_dr_amt|ac_cr_amt|dr_amount|cr_amount"));

    // A head and the carried profit lead nowhere, a ledger opens its lines, and a sub-group,
    // picked below, opens its summary.
    clerk.pick("Current Liabilities").pick("Profit & Loss C/F").pick("Cash");
    EXPECT_THAT(opened(), ElementsAre("ledger_dwise_f|01/05/2024|31/05/2024|ac_desc|Cash"));
    EXPECT_EQ(clerk.pick("Sundry Creditors").screenName(), "group_summary");
}

TEST_F(StatementScreens, GroupSummaryPrintsWhatIsLeftAfterRowsAreDropped)
{
    givenDriver("Anil");
    givenEntry("DR", 5, "02/05/2024"_at, "Cash", "Anil", "5000"_rs);
    clerk.open("group_summary", {"DRIVER", workedMay.from, workedMay.to}).enter({{"With Balance Only", "0"}});
    EXPECT_THAT(statuses(), Contains(StartsWith("Total Time Taken : 0.")));
    // The closing side nets 2000.25 against the 5000.00 credited above, hence 2999.75 Cr.
    EXPECT_THAT(clerk.snapshot("group_summary").press("Print").printed(),
                HasSubstr("Net Balance 1900.25 Dr 2999.75 Cr"));

    // Shift with Down extends the selection and Shift with Delete drops the selected rows from the
    // view. Totals, printout and export must then follow the one row left, 1600.25 + 1000.00 -
    // 600.00 = 2000.25.
    clerk.pick("Anil").key(Qt::Key_Down, Qt::ShiftModifier).key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_THAT(clerk.grid(), ElementsAre(StartsWith("Ravi|")));
    EXPECT_EQ(clerk.totals(), "Total|1600.25|0.00|1000.00|600.00|2000.25|0.00");
    EXPECT_THAT(clerk.press("Print").printed(), HasSubstr("Net Balance 1600.25 Dr 2000.25 Dr"));
    EXPECT_THAT(exportedBy("Export to Exl."), Not(Contains(StartsWith("Anil|"))));

    // F5 computes the statement again and brings the dropped rows back. The notes then hold the
    // pick made before the rows were dropped, the pick here, and the final Return.
    clerk.key(Qt::Key_F5).pick("Mohan").key(Qt::Key_Up).key(Qt::Key_F5).key(Qt::Key_Return);
    EXPECT_THAT(opened(), ElementsAre(HasSubstr("Anil"), HasSubstr("Mohan"), HasSubstr("Mohan")));
    EXPECT_THAT(clerk.enter({{"With Opening Balance", "0"}}).press("Print").printed(),
                AllOf(HasSubstr("Total 2000.25 5000.00"), Not(HasSubstr("Opening"))));
}

TEST_F(StatementScreens, ProfitAndLossOfABranchThatTheUserMaySee)
{
    workAs("ASHA", {"profit_loss"}, {2});
    clerk.open("profit_loss").snapshot("profit_loss");
    EXPECT_THAT(clerk.grid("Incomes"), Contains("Net Loss||250.75"));
    // Without a branch there is a loss of 250.75. This branch shows 2249.25, which is 2500.00
    // better, the amount of the salaries ledger.
    EXPECT_THAT(clerk.enter({{"Branch", "Noida"}}).grid("Expenses"), Contains("Net Profit||2249.25"));
    // The refused branch changes nothing in the grid; the figures of the permitted one remain.
    EXPECT_THAT(clerk.enter({{"Branch", "Delhi"}}).grid("Expenses"), Contains("Net Profit||2249.25"));
    EXPECT_THAT(messages(), ElementsAre("Access Denied to select this branch."));

    const QString file = folder.filePath("pl.pdf");
    // After Tab the statement is back to no branch, so the print carries the loss of 250.75 again.
    clerk.key(Qt::Key_Tab).choosingFile(file).press("Print");
    EXPECT_THAT(textOfPdf(file), AllOf(HasSubstr("Net Loss 250.75"), HasSubstr("Total 2950.75 Total 2950.75")));
    EXPECT_EQ(clerk.pick("Direct Expenses").screenName(), "profit_loss");
    EXPECT_THAT(clerk.pick("Administrative Expenses").grid(), ElementsAre(StartsWith("Salaries|")));
}

TEST_F(StatementScreens, BalanceSheetIsTransferredOnlyWhenComputedAndTwiceConfirmed)
{
    const QString next = yearTable("mast", givenNextYear());
    clerk.open("balance_sheet", {workedYear.from, workedYear.to}).snapshot("balance_sheet").pick("Capital");
    EXPECT_THAT(opened(), ElementsAre("ledger_dwise_f|01/04/2024|31/03/2025|ac_desc|Capital"));
    EXPECT_THAT(clerk.press("Print").printed(), HasSubstr("Total 61951.25 Total 61951.25"));
    EXPECT_THAT(exportedBy("Excel"),
                Contains("parti1|cr_ac_amt|cr_sg_amt|cr_amount|parti2|dr_ac_amt|dr_sg_amt|dr_amount"));

    // Agreeing to the first question and declining the second stops the transfer. The refresh then
    // fails, and the next attempt is turned down before any question is asked, so the messages
    // hold just one pair of questions.
    clerk.answering({true, false}).press("Transfer Opening Balance");
    failStatement("as debits");
    clerk.press("Refresh").press("Transfer Opening Balance");
    EXPECT_THAT(messages(), ElementsAre("Make sure that all user are closed. Continue?",
                                        "All opening balance will be updated. Are sure wants to update?",
                                        HasSubstr("made this statement fail"), HasSubstr("could not be computed")));
    EXPECT_EQ(count(next, "y_obal <> 0"), 0);

    // A successful refresh is needed first, since the last one left nothing that could be
    // transferred.
    clerk.press("Refresh").answering({true, true}).press("Transfer Opening Balance");
    EXPECT_THAT(messages(), ElementsAre(_, _, "Opening Balance Transfered"));
    EXPECT_EQ(count(next, "y_obal <> 0"), 6);
}

TEST_F(StatementScreens, ASubGroupMovedUnderAHeadOfAnotherKindAsksForTheBooksToBeUpdated)
{
    // Saving only warns: the statements take up the new kind once the account numbers are updated
    // from the menu below.
    clerk.open("group_subheads", {"Administrative Expenses"}).press("Edit");
    clerk.enter({{"Group Desc.", "Current Assets"}}).press("Save").press("Close");
    EXPECT_THAT(messages(), ElementsAre("Pls. do update books because you changed the group."));

    clerk.answering({true}).choose({"System", "Update Accounts Nos"});
    EXPECT_THAT(messages(), ElementsAre(_, "A/c Nos Updated."));
    clerk.open("profit_loss");
    EXPECT_THAT(clerk.grid("Expenses"), Contains("Net Profit||2249.25"));
    clerk.open("balance_sheet", {workedYear.from, workedYear.to});
    // The 2500.00 of salaries moves from expenses to assets, so the loss of 250.75 becomes a
    // profit of 2249.25. The earlier total of 61951.25 grows by that profit on the liability side
    // to 64200.50, and the assets reach the same sum: 61951.25 - 250.75 + 2500.00.
    EXPECT_THAT(clerk.grid("Assets"),
                IsSupersetOf({"   Administrative Expenses||2500.00|", "      Salaries|2500.00||", "Total|||64200.50"}));
    EXPECT_THAT(clerk.grid("Liability"), IsSupersetOf({"   Net Profit||2249.25|", "Total|||64200.50"}));
}

} // namespace
