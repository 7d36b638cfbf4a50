/*
 * Checks the ledger, cash flow, bank, reminder, book debt and data filter reports against one set
 * of worked books, whose figures recur from report to report. Some tests call the report functions
 * directly; others open a screen, press Query or Print and compare the grid or the printed text.
 * Tests alter the books first through change(), adjust() or givenEntry(), and the expected sums
 * follow from that. Where a filter is typed but not queried, the print keeps to the last query.
 */
#include "progs/funcpr/posting_engine.h"
#include "progs/reports/account_ledger.h"
#include "progs/reports/bank_statement.h"
#include "progs/reports/book_debts.h"
#include "progs/reports/data_filter.h"
#include "progs/reports/payment_reminder.h"
#include "tests/support/clerk.h"
#include "tests/support/worked_books.h"

#include <QTemporaryDir>

using testing::AllOf;

namespace {

class LedgerReports : public Office {
protected:
    LedgerReports() { givenWorkedBooks(); }

    // Updates every account line that has this key in ref_no1. ASSERT_TRUE returns from this
    // function alone, so after a failed update the test still runs on.
    static void change(const QString& documentKey, const Sql& settings)
    {
        ASSERT_TRUE(RunOnSql("update fatrns set" + settings + where(keyIs("ref_no1", documentKey))));
    }

    /// Matches a part of one of Ravi's bills with one of his payments.
    static void adjust(const QString& bill, const QString& payment, Money amount)
    {
        // The match is stored once from each side, so the bill and the payment both know of it.
        for (const auto& [from, to] : {std::pair{bill, payment}, {payment, bill}}) {
            // The document must have a line for Ravi, whose first one is used.
            const auto lineOf = [](const QString& key) {
                return UseTable("fatrns", Sql::all({keyIs("ref_no1", key), keyIs("ac_desc", "Ravi")}))[0];
            };
            const Row one = lineOf(from);
            const Row other = lineOf(to);
            insert("fatrns1", {{"ref_no1", one["e_no"]},
                               {"no1_dt", one["date"]},
                               {"ref_no2", other["e_no"]},
                               {"no2_dt", other["date"]},
                               {"amount", amount}});
            AddTrans_E_no(from, one["date"].dateTime());
        }
    }

    Clerk& openMay(const QString& screen, const QString& ledger)
    {
        return clerk.open(screen, {workedMay.from, workedMay.to, "ac_desc", ledger});
    }
};

// Mohan's 300 and RE-3 make 1100, which DR-3 of 31 May brings to 0, so the last day is included.
TEST_F(LedgerReports, LedgerTakesWholeDaysAndCountsNothingTwice)
{
    const AccountLedger mohan = accountLedgerOf({.period = workedMay, .name = "Mohan"});
    EXPECT_EQ(mohan.opening, "300"_rs);
    EXPECT_THAT(linesOf(mohan.lines.selected({"ref_no1", "branch", "bal_amt_a"})),
                ElementsAre("RE-3||1100.00", "DR-3|Noida|0.00"));

    // The period begins before the year does. The closing must still be 1750.25, on which June
    // ends in the month-wise ledger, so the opening is not added a second time.
    const AccountLedger early = accountLedgerOf({.period = {"01/03/2024"_day, workedYear.to}, .name = "Ravi"});
    EXPECT_EQ(early.closing(), "1750.25"_rs);

    workAs("NOIDA", {}, {2});
    const AccountLedger limited = accountLedgerOf({.period = workedMay, .name = "Cash"});
    // The branch limit hides the Delhi lines but not their share of the opening: 10500.25 is the
    // full figure, which DR-2's 600.00 raises to 11100.25 in the next test.
    EXPECT_EQ(limited.opening, "10500.25"_rs);
    EXPECT_EQ(limited.lines.texts("ref_no1"), QStringList{"DR-3"});
}

TEST_F(LedgerReports, LedgerIsFilteredSearchedPrintedAndExported)
{
    change("DR-2", "chq_no = '77', particular = 'Rent for April', veh_no = 'DL1RY1234'");
    openMay("ledger_dwise_f", "Cash").snapshot("ledger_dwise_f");
    EXPECT_THAT(clerk.grid(), ElementsAre("DR-2|01/05/2024|Ravi|Rent for April|DL1RY1234|Delhi|77|600.00||11100.25 Dr",
                                          "CP-1|25/05/2024|Bank|||Delhi|||2000.00|9100.25 Dr",
                                          "DR-3|31/05/2024|Mohan|||Noida||1100.00||10200.25 Dr"));
    EXPECT_THAT(userLog(), Contains("Account Ledger : Cash"));
    EXPECT_THAT(clerk.press("Print").printed(), AllOf(HasSubstr("Rent for April"), Not(HasSubstr("Mohan"))));
    EXPECT_THAT(clerk.press("Daily Balance").printed(), HasSubstr("25/05/24 0.00 2000.00 9100.25 Dr"));
    EXPECT_THAT(clerk.press("Summary").printed(), HasSubstr("Mohan 1100.00"));

    const QTemporaryDir folder;
    clerk.choosingFile(folder.filePath("cash.xls")).press("Export to Exl.");
    EXPECT_THAT(readWorkbook(folder.filePath("cash.xls")), Contains(HasSubstr("runingbalance")));

    // Three searches: with the field blank, with 78, which is not there, and with 77, which is
    // found and brings no message.
    clerk.press("Search").enter({{"Chq.No.", "78"}}).press("Search").enter({{"Chq.No.", "77"}}).press("Search");
    EXPECT_THAT(messages(), ElementsAre("Enter Cheuqe No.", "Cheque No. not found"));

    clerk.key(Qt::Key_D, Qt::AltModifier).enter({{"Ref.A/c", "Mohan"}}).key(Qt::Key_F5);
    EXPECT_THAT(clerk.grid(), ElementsAre("DR-3|31/05/2024|Mohan|||Noida||1100.00||"));
    // Under a filter the running balance stays empty, and the closing is the opening plus the
    // lines left: 10500.25 + 1100.00.
    EXPECT_EQ(clerk.shown("Closing Balance"), "11600.25 Dr");
    clerk.enter({{"Branch", "Delhi"}}); // typed, but not queried
    EXPECT_THAT(clerk.press("Print").printed(), HasSubstr("Filters: Entries: Dr.Amt.; Ref.A/c: Mohan\n"));
}

// The rupee sign cannot be kept in this kind of file. The clerk is told which cell suffers and
// agrees before it is written as a question mark.
TEST_F(LedgerReports, AnExportSaysWhichTextLosesLettersBeforeItWritesThem)
{
    change("DR-2", "particular = 'Diesel ₹500'");
    openMay("ledger_dwise_f", "Cash");
    const QTemporaryDir folder;
    clerk.choosingFile(folder.filePath("cash.xls")).answering({true}).press("Export to Exl.");
    EXPECT_THAT(messages(), ElementsAre(StartsWith("1 cell loses letters in this kind of Excel file, which shows \"?\""
                                                   " for a letter beyond the Western ones and keeps 255 characters of"
                                                   " a text. The first is \"Diesel ₹500\" under particular.")));
    EXPECT_THAT(readWorkbook(folder.filePath("cash.xls")), Contains(HasSubstr("|Diesel ?500|")));
}

TEST_F(LedgerReports, JournalRegisterListsBothSidesAndLeadsToTheVoucherByRight)
{
    // The right covers the register but not the voucher's own screen, hence the refusal on picking
    // JB-2.
    workAs("CLERK", {"ledger_dwise_f"});
    clerk.open("ledger_dwise_f", {workedMay.from, workedMay.to, "book_type", "JB", "Journal Book"});
    // Two vouchers with two sides each; 300.00 and 450.75 make the printed 750.75.
    EXPECT_THAT(clerk.grid(), AllOf(testing::SizeIs(4), Contains("JB-1|01/05/2024|OPENING BALANCE|||Delhi||300.00||")));
    EXPECT_THAT(clerk.press("Print").printed(), AllOf(HasSubstr("Journal Book"), HasSubstr("750.75 750.75")));
    clerk.pick("JB-2");
    EXPECT_THAT(messages(), ElementsAre("Access Denied"));
}

TEST_F(LedgerReports, MonthsCarryTheirBalancesAndLeadToTheirDays)
{
    EXPECT_THAT(linesOf(monthWiseLedgerOf("Vehicle Rental", workedMay)->selected({"op_bal", "cl_bal"})),
                ElementsAre("0.00|-1800.00"));
    // Starting on 15 April still takes April whole, as its days open from the 1st. Each month
    // begins with the close of the one before: 2100.50 - 500.25 = 1600.25, then + 1000.00 - 600.00
    // = 2000.25.
    clerk.open("monthw_ledger_d_f", {"15/04/2024"_day, workedYear.to, "ac_desc", "Ravi"}).snapshot("monthw_ledger_d_f");
    EXPECT_THAT(clerk.grid(), ElementsAre("April|2100.50|||500.25|1600.25|", "May|1600.25||1000.00|600.00|2000.25|",
                                          "June|2000.25|||250.00|1750.25|"));
    EXPECT_THAT(clerk.press("Print").printed(), HasSubstr("May 2000.25"));
    EXPECT_THAT(clerk.enter({{"Print Closing Balance Only", "0"}}).press("Print").printed(),
                HasSubstr("May 1600.25 1000.00 600.00 2000.25"));
    EXPECT_THAT(clerk.pick("April").labels(), Contains("From 01/04/2024 To 30/04/2024"));
}

TEST_F(LedgerReports, CashFlowIsNettedBySubGroupAndReadAgainOnReturn)
{
    openMay("cash_bank_flow_f", "Cash").snapshot("cash_bank_flow_f");
    // DRIVER nets two ledgers: 600.00 received from Ravi and 1100.00 from Mohan.
    EXPECT_THAT(clerk.grid(), ElementsAre("Bank Accounts||2000.00", "DRIVER|1700.00|"));
    // Paying out 1700.50 turns 1700.00 received into 0.50 on the other side. The print still holds
    // the earlier reading; the grid shows the new one after the key press.
    givenEntry("CP", 2, "02/05/2024"_at, "Ravi", "Cash", "1700.50"_rs);
    EXPECT_THAT(clerk.press("Print").printed(), HasSubstr("DRIVER 1700.00"));
    EXPECT_THAT(clerk.key(Qt::Key_Home).grid(), ElementsAre("Bank Accounts||2000.00", "DRIVER||0.50"));
}

TEST_F(LedgerReports, BankStatementTakesBackWhatWasNotClearedByTheDay)
{
    // Cleared on the 26th, BP-1 is still open in a statement of the 25th. CP-1 moves to the last
    // second of the 25th, which must still count as that day.
    change("BP-1", {"reco_dt = ?", {"26/05/2024"_at}});
    change("CP-1", {R"("date" = ?)", {"25/05/2024 23:59:59"_at}});
    EXPECT_EQ(bankStatementOf("Bank", "26/05/2024"_day).atBank(), -"47500"_rs);

    clerk.open("bank_reco_repo_f").press("Query").enter({{"Bank Name", "Nowhere"}});
    EXPECT_THAT(messages(), ElementsAre("Bank Name can't be left blank", "Please select from list."));
    clerk.enter({{"Bank Name", "Bank"}, {"On Date", "25/05/2024"}}).press("Query").snapshot("bank_reco_repo_f");
    EXPECT_THAT(clerk.grid(),
                ElementsAre("BP-1|15/05/2024||Salaries||2500.00|Dr", "CP-1|25/05/2024||Cash||2000.00|Cr"));
    EXPECT_EQ(clerk.shown("Balance As Per Book"), "50000.00 Cr");
    EXPECT_THAT(clerk.enter({{"On Date", "01/06/2024"}}).press("Print").printed(), HasSubstr("As On 25/05/24"));

    givenLedger("Empty Bank", "Bank Accounts", {{"bank_acc", true}});
    // Type 1 holds each bank's own balance: 50000.00 Cr in the books, less the uncleared payment
    // of 2500.00, plus the uncleared deposit of 2000.00, gives 49500.00. A bank without entries
    // still gets its row of 0.00.
    EXPECT_THAT(
        linesOf(statementOfAllBanks({"Bank", "Empty Bank"}, "25/05/2024"_day).rows.selected({"type", "amount"})),
        ElementsAre("1|49500.00", "1|0.00", "2|2500.00", "2|2000.00", "3|-50000.00"));
    clerk.open("bank_reco_all_repo_f").press("Query").snapshot("bank_reco_all_repo_f");
    EXPECT_THAT(clerk.grid(), ElementsAre("CP-1|25/05/2024||Bank|Cash||2000.00|Cr"));
    EXPECT_THAT(clerk.press("Print").printed(), HasSubstr("47500.00 Cr"));
}

TEST_F(LedgerReports, ReminderSetsPaymentsAgainstBillsAndAgesWhatIsOpen)
{
    // Leaves RE-1 with 900.00 - 500.25 - 300.00 = 99.75 open, and DR-2 with 300.00 of its 600.00
    // unmatched.
    adjust("RE-1", "DR-1", "500.25"_rs);
    adjust("RE-1", "DR-2", "300"_rs);
    givenEntry("JB", 7, "31/03/2025 18:00:00"_at, "Ravi", "OPENING BALANCE", "5"_rs);
    const auto reminder = paymentReminderOf("Ravi", Bills::Pending, "25/05/2024"_day);
    // A bill matched twice takes two rows, with its amount on the first and its balance on the
    // last, so a column total counts each once. What is left of the payments follows as type O.
    EXPECT_THAT(linesOf(reminder->rows.selected({"type", "bill_no", "bill_amt", "ref_no", "ref_amt", "bal_amt"})),
                ElementsAre("|RE-9|700.00||0.00|700.00", "|RE-1|900.00|DR-1|500.25|0.00",
                            "|RE-1|0.00|DR-2|300.00|99.75", "|RE-2|1000.00||0.00|1000.00", "|OPENING|5.00||0.00|5.00",
                            "O||0.00|DR-2|300.00|0.00", "O||0.00|DR-4|250.00|0.00"));
    // 1005.00 is RE-2's 1000.00 and the 5.00 entered above; 799.75 is RE-9's 700.00 and RE-1's
    // 99.75; 550.00 is the 300.00 left of DR-2 and DR-4's 250.00.
    EXPECT_EQ(reminder->notes, "Under 15 Days:     1005.00\nUnder 30 Days:        0.00\nUnder 45 Days:        0.00\n"
                               "Under 60 Days:      799.75\nUnder 75 Days:        0.00\nOver  75 Days:        0.00\n"
                               "On A/c Pymts :      550.00");
    EXPECT_EQ(paymentReminderOf("Sharma Motors", Bills::All, {})->rows.sum("bill_amt"), "450.75"_rs);

    clerk.open("bill_payment_report").press("Ok");
    EXPECT_THAT(messages(), ElementsAre("Select Party"));
    clerk.enter({{"Under Group", "DRIVER"}, {"Imp. Name", "Ravi"}, {"Bill Date From", "01/04/2024"}});
    EXPECT_THAT(clerk.snapshot("bill_payment_report").press("Ok").printed(),
                AllOf(HasSubstr("99.75"), Not(HasSubstr("RE-9"))));
}

TEST_F(LedgerReports, BookDebtsLeaveNoGapBetweenSlabs)
{
    adjust("RE-1", "DR-1", "500.25"_rs);
    // These entries sit at the slab borders. 1 May is 30 days old and joins the first slab, 30
    // April falls into the second whatever its hour. So 1000 + 8 + 9 = 1017.00, and RE-1's open
    // 399.75 + 7 = 406.75.
    givenEntry("JB", 7, "30/04/2024 18:00:00"_at, "Ravi", "Discount", "7"_rs); // 31 days old
    givenEntry("JB", 8, "01/05/2024"_at, "Ravi", "Discount", "8"_rs);
    givenEntry("JB", 9, "31/05/2024 23:59:59"_at, "Ravi", "Discount", "9"_rs);
    clerk.open("book_debts")
        .enter({{"Group", "DRIVER"}, {"On Date", "31/05/2024"}})
        .press("Query")
        .snapshot("book_debts");
    EXPECT_THAT(clerk.grid(), ElementsAre("Ravi|2024.25|1017.00|406.75||||600.00"));
    EXPECT_THAT(clerk.enter({{"Group", "OWNER"}}).press("Print").printed(), HasSubstr("Book Debts of DRIVER"));
    // What is owed to creditors comes out negative here, while bookDebtsOldestFirst gives the same
    // sum as positive.
    EXPECT_EQ(bookDebtsByAdjustment("Sundry Creditors", workedMay.to)->rows.sum("total"), -"3651.25"_rs);
}

// Payments need no match here, they go against bills by age. RE-2's 1000.00, the newest, stays
// open in full, and 750.25 remains of what is older.
TEST_F(LedgerReports, PaymentsAreKnockedOffTheOldestBillsFirst)
{
    clerk.open("book_debts_auto").enter({{"Group", "DRIVER"}, {"On Date", "01/06/2024"}}).press("Query");
    EXPECT_THAT(clerk.grid(), ElementsAre("Ravi|1750.25|1000.00||750.25|||"));
    EXPECT_EQ(bookDebtsOldestFirst("Sundry Creditors", workedMay.to)->rows.sum("total"), "3651.25"_rs);

    // 1750.25 - 1800.00 leaves 49.75 paid in excess: the slabs go empty and the excess stands in
    // the last column.
    givenEntry("DR", 5, "01/06/2024"_at, "Cash", "Ravi", "1800"_rs);
    // Moves Mohan to another sub-group in the ledger table alone; the query reports him as not
    // found and still lists Ravi.
    RunOnSql("update " + FinTable("mast") + " set grsubdesc = 'OWNER' where ac_desc = 'Mohan'");
    EXPECT_THAT(clerk.press("Query").grid(), ElementsAre("Ravi|-49.75||||||49.75"));
    EXPECT_EQ(messages(), Texts(3, "Mohan not found."));
}

TEST_F(LedgerReports, DataFilterKeepsLinesWithoutABranchOrACounterLedger)
{
    const auto found = [](const DataFilter& filter) {
        return linesOf(filteredLines(filter)->selected({"book_type", "ref_no", "branch"}));
    };
    // The new ref_desc leaves RE-2 without a counter ledger, and it has no branch either. The
    // filters must still find it, also by a part of its text that contains a percent sign.
    change("RE-2", "ref_desc = 'Vehicle Rent Entry', particular = 'Rent 100%', trk_no = 'DL1RY1234'");
    EXPECT_THAT(found({.period = workedMay, .ledger = "Ravi"}), ElementsAre("DR|2|Delhi", "RE|2|"));
    EXPECT_THAT(found({.period = workedYear, .firstNumber = 3, .lastNumber = 4, .counterSubGroup = "Cash In Hand"}),
                ElementsAre("DR|3|Noida", "DR|4|Delhi"));
    EXPECT_THAT(
        found(
            {.period = workedMay, .user = "SUPER", .particular = "0%", .vehicle = "DL1RY1234", .sides = Sides::Debits}),
        ElementsAre("RE|2|"));
    // RE-2's 1000.00 gets a row with a blank sub-group instead of dropping out. Cash In Hand is
    // 500.25 + 600.00 + 250.00 = 1350.25.
    EXPECT_THAT(linesOf(*filteredSums({.period = workedYear, .ledger = "Ravi"}, SumBy::CounterSubGroup)),
                ElementsAre("Ravi||1000.00|1000.00|0.00", "Ravi|Cash In Hand|1350.25|0.00|1350.25",
                            "Ravi|Rental Income|900.00|900.00|0.00"));

    clerk.open("export_ac_data_f").enter({{"Group", "DRIVER"}, {"A/c", "Mohan"}}).snapshot("export_ac_data_f");
    // Mohan's debits and credits come to 1100.00 each however the lines are grouped, so one
    // expectation serves the four kinds.
    for (const char* kind :
         {"Date Wise", "A/c to A/c Summary", "A/c to Group (SubTtl) Summary", "A/c to Group Summary"})
        EXPECT_THAT(clerk.enter({{"Report Type", kind}}).press("Ok").printed(), HasSubstr("1100.00 1100.00")) << kind;
}

} // namespace
