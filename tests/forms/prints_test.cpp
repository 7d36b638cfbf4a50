/*
 * Works statement and report screens through `clerk`, collects what a button prints, and compares
 * captions together with the figures beside them. The fixture fills the worked books before each
 * test, so the expected sums follow from those entries and from what the test itself adds. The
 * usual path is to open a screen, enter its filters, press a button through print() and match the
 * returned text; where a file is chosen instead, the workbook or PDF is read back.
 */
#include "progs/funcpr/statements.h"
#include "tests/support/clerk.h"
#include "tests/support/worked_books.h"

using testing::AllOf;
using testing::ContainsRegex;

namespace {

/// Pages that are read away from the screen: they add up, and every caption has its figure.
class Prints : public Office {
protected:
    Prints() { givenWorkedBooks(); }

    std::string print(const QString& button = "Print") { return clerk.press(button).printed(); }
};

TEST_F(Prints, ALedgerOpensAndClosesWithAFigureEvenAt0)
{
    clerk.open("ledger_dwise_f", {workedYear.from, workedYear.to, "ac_desc", "Mohan"});
    for (const char* button : {"Print", "Daily Balance", "Summary"}) {
        EXPECT_THAT(print(button),
                    AllOf(ContainsRegex("Balance\n+ ?Opening Balance 0.00\n"), HasSubstr("Closing Balance 0.00")));
    }
    clerk.open("monthw_ledger_d_f", {workedYear.from, workedYear.to, "ac_desc", "Mohan"});
    EXPECT_THAT(print(), AllOf(HasSubstr("Net Balance 0.00"), Not(HasSubstr("Total"))));
}

TEST_F(Prints, AGroupSummaryHasItsNetBalance)
{
    // The 5000.00 credited here outweighs the 2000.25 owed by the group: 2000.25 - 5000.00 =
    // -2999.75, printed without a sign as 2999.75 Cr.
    givenEntry("DR", 5, "02/05/2024"_at, "Cash", "Mohan", "5000"_rs);
    clerk.open("group_summary", {"DRIVER", workedMay.from, workedMay.to}).enter({{"With Opening Balance", "0"}});
    EXPECT_THAT(print(), AllOf(HasSubstr("Total 2000.25 5000.00"), HasSubstr("Net Balance 2999.75 Cr")));
}

TEST_F(Prints, AReminderSaysWhoOwesWhat)
{
    clerk.open("bill_payment_report").enter({{"Imp. Name", "Ravi"}});
    EXPECT_THAT(print("Ok"),
                AllOf(ContainsRegex("Payments on account\n+ ?DR-1"), HasSubstr("Net Total 2600.00 1350.25 1249.75"),
                      HasSubstr("Net amount due from you 1249.75"), Not(HasSubstr("on all bills"))));
    // The later start date narrows what is listed but not the overall position: the listed part
    // now shows 250.00 the other way, while 2600.00 - 1350.25 = 1249.75 still stands for all
    // bills. The line about all bills has to appear now, and was unwanted while nothing was left
    // out.
    clerk.enter({{"Bill Date From", "15/05/2024"}});
    EXPECT_THAT(print("Ok"), AllOf(HasSubstr("due to you on what is listed above 250.00"),
                                   HasSubstr("due from you on all bills and payments 1249.75")));
    clerk.enter({{"Imp. Name", "Sharma Motors"}});
    EXPECT_THAT(print("Ok"), HasSubstr("Net amount due to you 450.75"));
}

TEST_F(Prints, BookDebtsAddAcrossAndWaitForTheirQuery)
{
    // Both layouts reach the same debt: 1200.50 + 1000.00 + 900.00 - 1100.25 = 2000.25, and
    // 1000.00 + 900.00 + 100.25, where 100.25 is 1200.50 less 1100.25.
    for (const auto& [screen, row] : {std::pair("book_debts", "Ravi 1200.50 1000.00 900.00 1100.25 2000.25"),
                                      {"book_debts_auto", "Ravi 1000.00 900.00 100.25 2000.25"}}) {
        clerk.open(screen).enter({{"Group", "DRIVER"}, {"On Date", "31/05/2024"}}).press("Print");
        EXPECT_THAT(messages(), ElementsAre("Press Query first."));
        clerk.press("Query");
        EXPECT_THAT(print(), HasSubstr(row));
    }
}

TEST_F(Prints, TheDataFilterKeepsDebitsAndCreditsApart)
{
    clerk.open("export_ac_data_f").enter({{"A/c", "Ravi"}});
    EXPECT_THAT(print("Ok"), HasSubstr("(5 lines) 1900.00 1350.25\n"));
    for (const char* kind : {"A/c to A/c Summary", "A/c to Group (SubTtl) Summary", "A/c to Group Summary"}) {
        clerk.enter({{"Report Type", kind}});
        // The last figure adds the two sides, 1900.00 + 1350.25 = 3250.25, and does not net them.
        EXPECT_THAT(print("Ok"), HasSubstr("Grand Total 1900.00 1350.25 3250.25")) << kind;
    }
    clerk.enter({{"Print Mode", "Excel"}}).choosingFile("sums.xls").press("Ok");
    EXPECT_EQ(readWorkbook("sums.xls").front(), "ac_desc|ref_grsubdesc|amount");
}

TEST_F(Prints, APeriodWithoutRevenueShowsItsZeros)
{
    clerk.open("profit_loss", {"01/07/2024"_day, "31/07/2024"_day});
    EXPECT_THAT(clerk.grid("Expenses"), ElementsAre("Net Profit||0.00", "||", "Total||0.00"));
    clerk.choosingFile("pl.pdf").press("Print");
    EXPECT_THAT(textOfPdf("pl.pdf"), AllOf(HasSubstr("Net Profit 0.00"), HasSubstr("Total 0.00 Total 0.00")));

    clerk.open("balance_sheet", {"01/07/2024"_day, "31/07/2024"_day});
    EXPECT_THAT(clerk.grid("Assets"), Contains("Profit & Loss C/F|||0.00"));
    EXPECT_THAT(print(), HasSubstr("Profit & Loss C/F 0.00"));
}

TEST_F(Prints, ALongChequeNumberIsStoredFoundAndPrintedWhole)
{
    const char* number = "NEFT/HDFCN52024051500012345678";
    // The 30 characters go straight into the table; if that fails, the searches below would prove
    // nothing, so the test stops here.
    ASSERT_TRUE(RunOnSql({"update fatrns set chq_no = ? where ref_no1 = 'BP-1'", {number}}));
    clerk.open("ledger_dwise_f", {workedMay.from, workedMay.to, "ac_desc", "Bank"});
    EXPECT_EQ(clerk.enter({{"Chq.No.", number}}).press("Search").shown("Chq.No."), number);
    EXPECT_THAT(print(), HasSubstr(number));
    clerk.open("bank_reco_repo_f").enter({{"Bank Name", "Bank"}}).press("Query");
    EXPECT_THAT(print(), HasSubstr(number));
}

} // namespace
