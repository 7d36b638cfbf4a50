/*
 * Checks the trial balances, the group summary, profit and loss, the balance sheet and the
 * transfer of closing balances to the next year. The fixture fills in one set of worked books, and
 * a test may change a ledger, add an entry or rename lines before it asks for a statement. Small
 * helpers hand the ledgers and grouping to the reports and turn the rows into text, columns parted
 * by bars. The same balances recur in several statements, so one changed figure in the worked
 * books moves many expectations.
 */
#include "progs/funcpr/posting_engine.h"
#include "progs/reports/final_accounts.h"
#include "progs/reports/trial_balances.h"
#include "tests/support/books.h"
#include "tests/support/worked_books.h"

using testing::IsSupersetOf;

namespace {

/// Those columns as a grid shows them, with nothing for 0; rows that are wholly blank are left out.
Texts shown(ResultSet rows, const QStringList& columns)
{
    rows = rows.selected(columns);
    for (Row& row : rows) {
        for (const QString& column : columns)
            row[column] = row[column].isEmpty() ? "" : row[column];
    }
    // Blanking has to come first: an empty row of four columns is then just "|||", one bar fewer
    // than the columns, and a leftover 0 would keep it from matching.
    Texts lines = linesOf(rows);
    std::erase(lines, std::string(columns.size() - 1, '|'));
    return lines;
}

Texts balances(const std::optional<ResultSet>& rows)
{
    // After the name come opening, period and closing, each as a debit and a credit column.
    // value() throws when the report gave no result, which fails the test.
    return shown(rows.value(), {"ac_desc", "o_dr_amt", "o_cr_amt", "dr_amt", "cr_amt", "dr_amount", "cr_amount"});
}

Texts side(const ResultSet& rows)
{
    return shown(rows, {"desc", "ac_amt", "sg_amt", "amount"});
}

class FinalStatements : public Books {
protected:
    FinalStatements() { givenWorkedBooks(); }

    static Texts trial(const Period& period, TrialBalanceOptions options = {})
    {
        return balances(trialBalance(*statementLedgers(), period, options));
    }
    static Texts byGroup(const Period& period, bool detailed = true)
    {
        return shown(trialBalanceByGroup(*statementLedgers(), UseTable("group_sh"), period, detailed).value(),
                     {"desc", "ac_dr_amt", "ac_cr_amt", "sg_dr_amt", "sg_cr_amt", "dr_amount", "cr_amount"});
    }
    static Texts summary(const QString& subGroup, bool withBalanceOnly = true)
    {
        return balances(
            groupSummary(subGroup, *statementLedgers(keyIs("grsubdesc", subGroup)), workedMay, withBalanceOnly));
    }
    static BalanceSheet sheet(const Period& period, bool detailed = true)
    {
        return balanceSheet(*statementLedgers(hasBalanceSheetCode("code1")), readGrouping(), period, detailed).value();
    }
    static void change(const QString& ledger, const Row& values)
    {
        // Exactly one row must change, so a misspelt ledger fails here. ASSERT_EQ leaves only this
        // function, and the test itself runs on.
        ASSERT_EQ(Update_On_Sql(FinTable("mast"), values, keyIs("ac_desc", ledger)), 1);
    }
    static Texts openingsOf(const QString& year)
    {
        // Also asks for a side without an amount, so a transfer that cleared y_obal but left drcr
        // behind would show up.
        ResultSet openings = requireRows("select ac_desc, y_obal, drcr from " + yearTable("mast", year) +
                                         " where y_obal <> 0 or drcr <> ''");
        openings.sortBy("ac_desc");
        return linesOf(openings);
    }
};

TEST_F(FinalStatements, TrialBalanceCarriesTheEarlierResultForwardAndEvensTheOpenings)
{
    // Debit openings are 62400.50 and credit ones 62100.50, so the last line adds 300.00 in
    // credit, and the closings agree at 64651.25. April's rent of 900 stands in the C/F line,
    // which is why Vehicle Rental has no opening.
    EXPECT_THAT(trial(workedMay),
                ElementsAre("Profit & Loss C/F||900.00||||900.00", "Bank|50000.00||2000.00|2500.00|49500.00|",
                            "Capital||58000.00||||58000.00", "Cash|10500.25||1700.00|2000.00|10200.25|",
                            "Mohan|300.00||800.00|1100.00||", "Ravi|1600.25||1000.00|600.00|2000.25|",
                            "Salaries|||2500.00||2500.00|", "Sharma Motors||3200.50||450.75||3651.25",
                            "Vehicle Rental||||1800.00||1800.00", "Vehicle Repairs|||450.75||450.75|",
                            "Diff. in Opening Balance||300.00||||300.00"));
}

TEST_F(FinalStatements, TrialBalanceOptionsAndOddPeriods)
{
    const Texts storedOnly = trial(workedMay, {.withBalanceOnly = false, .withOpeningBalance = false});
    // Ravi starts from his stored 1200.50, and 1200.50 + 1000 - 600 gives 1600.50; Mohan starts
    // from nothing and ends 300 in credit. Discount has no figures and is listed because
    // withBalanceOnly is off.
    EXPECT_THAT(storedOnly, IsSupersetOf({"Discount||||||", "Mohan|||800.00|1100.00||300.00",
                                          "Ravi|1200.50||1000.00|600.00|1600.50|"}));
    EXPECT_THAT(storedOnly, Not(Contains(HasSubstr("Balance")))) << "neither a difference nor OPENING BALANCE";
    EXPECT_THAT(storedOnly, Not(Contains(HasSubstr("C/F"))));

    // A period that starts before the year opens with the stored balance; one that ends before it
    // starts has an opening but no movement.
    EXPECT_THAT(trial({"01/03/2024"_day, "01/04/2024"_day}), Contains("Ravi|1200.50||1600.00||2800.50|"));
    EXPECT_THAT(trial({workedMay.from, workedYear.from}), Contains("Ravi|1600.25||||1600.25|"));
}

TEST_F(FinalStatements, AnOpeningEntryIsOneAtAnyTimeOfFromButNotOnARevenueAccount)
{
    // At 18:00 on the first day this still joins the opening: 1600.25 + 0.75 = 1601.00, and the
    // period's debit stays 1000.
    givenEntry("JB", 3, "01/05/2024 18:00:00"_at, "Ravi", "OPENING BALANCE", "0.75"_rs);
    givenEntry("JB", 4, "01/05/2024"_at, "Salaries", "OPENING BALANCE", "40"_rs);
    // In SQL a comparison with null is neither true nor false, so a condition on ref_desc could
    // lose this line; Ravi's unchanged movements show that it still counts.
    RunOnSql("update fatrns set ref_desc = null where ref_no1 = 'DR-2'");
    EXPECT_THAT(trial(workedMay),
                IsSupersetOf({"Ravi|1601.00||1000.00|600.00|2001.00|", "Salaries|||2500.00||2500.00|"}));
}

TEST_F(FinalStatements, TrialBalanceByGroup)
{
    // Three spaces of indent mark each level. DRIVER and Sundry Creditors show a total without
    // their ledgers even in the detailed form.
    EXPECT_THAT(byGroup(workedMay),
                ElementsAre("Profit & Loss C/F||||||900.00", "Capital Account||||||58000.00", "   OWNER||||58000.00||",
                            "      Capital||58000.00||||", "Current Assets|||||61700.50|",
                            "   Bank Accounts|||49500.00|||", "      Bank|49500.00|||||",
                            "   Cash In Hand|||10200.25|||", "      Cash|10200.25|||||", "   DRIVER|||2000.25|||",
                            "Current Liabilities||||||3651.25", "   Sundry Creditors||||3651.25||",
                            "Direct Expenses|||||450.75|", "   Vehicle Running Expenses|||450.75|||",
                            "      Vehicle Repairs|450.75|||||", "Direct Income||||||1800.00",
                            "   Rental Income||||1800.00||", "      Vehicle Rental||1800.00||||",
                            "Indirect Expenses|||||2500.00|", "   Administrative Expenses|||2500.00|||",
                            "      Salaries|2500.00|||||", "Diff. in Opening Balance||||||300.00"));
    EXPECT_THAT(byGroup(workedMay, false), Not(Contains(StartsWith("      "))));

    // This stored 300 Cr fills the gap between the openings, so the ledger's own line takes the
    // place of the difference line.
    change("OPENING BALANCE", {{"y_obal", 300}, {"drcr", "Cr"}});
    EXPECT_THAT(byGroup(workedMay), Contains("      OPENING BALANCE||300.00||||"));
    EXPECT_THAT(byGroup(workedMay), Not(Contains(StartsWith("Diff."))));
}

TEST_F(FinalStatements, EachStatementHasItsOwnWayWithLinesOfNoLedger)
{
    // Before the first ledger's name, two in one gap, and after the last.
    const std::vector<std::pair<QString, QString>> lines{
        {"Aa", "DR-1"}, {"Ca", "DR-2"}, {"Cab", "RE-2"}, {"Zz", "RE-1"}};
    for (const auto& [name, document] : lines)
        replaceValue("fatrns", "ac_desc", "Ravi", name, keyIs("ref_no1", document));

    EXPECT_THAT(trial(workedMay), Contains("Ravi|1200.50||||1200.50|"));
    EXPECT_THAT(summary("DRIVER"), ElementsAre("Ravi|1200.50||||1200.50|"));
    // By group the strays are kept under a blank head and sub group: 799.75 is the 2000.25 that
    // DRIVER had less the 1200.50 now left to it.
    EXPECT_THAT(byGroup(workedMay), IsSupersetOf({"|||||799.75|", "|||799.75|||", "   DRIVER|||1200.50|||"}));
    EXPECT_EQ(sheet(workedMay).closings["Ravi"], "1200.50"_rs);
    EXPECT_THAT(messages(), ElementsAre("Aa not found in master.", "Zz not found in master.", "Ca not found in master.",
                                        "Cab not found in master."));
}

TEST_F(FinalStatements, GroupSummaryGoesByTheSubGroupOnTheLinesAndOpensRevenueLedgersToo)
{
    EXPECT_THAT(summary("DRIVER"), ElementsAre("Ravi|1600.25||1000.00|600.00|2000.25|"));
    // Mohan's 300 + 800 - 1100 comes to 0, so the summary hides him by default, while the trial
    // balance lists him.
    EXPECT_THAT(summary("DRIVER", false), ElementsAre("Mohan|300.00||800.00|1100.00||", _));
    EXPECT_THAT(summary("Rental Income"), ElementsAre("Vehicle Rental||900.00||1800.00||2700.00"));

    // The lines carry a sub group of their own besides the ledger's. With the RE lines moved away,
    // Ravi's opening drops by 900 to 700.25 and May's debit of 1000 is gone.
    replaceValue("fatrns", "grsubdesc", "DRIVER", "Sundry Debtors", "book_type = 'RE'");
    EXPECT_THAT(summary("DRIVER"), Contains("Ravi|700.25|||600.00|100.25|"));
}

TEST_F(FinalStatements, ProfitAndLoss)
{
    const TwoSides may = profitAndLoss(readGrouping(), workedMay).value();
    EXPECT_THAT(side(may.left),
                ElementsAre("Direct Expenses|||450.75", "Vehicle Running Expenses||450.75|",
                            "Indirect Expenses|||2500.00", "Administrative Expenses||2500.00|", "Total|||2950.75"));
    EXPECT_THAT(side(may.right), ElementsAre("Direct Income|||1800.00", "Rental Income||1800.00|", "Net Loss|||1150.75",
                                             "Total|||2950.75"));
    // Both sides are padded to the same number of rows; side() has dropped one blank row on the
    // left and two on the right.
    EXPECT_EQ(may.left.size(), 6);
    EXPECT_EQ(may.right.size(), 6);

    const auto netOf = [](const Period& period, qint64 branch) {
        return side(profitAndLoss(readGrouping(), period, branch).value().left);
    };
    // 1800 - 450.75 = 1349.25, so the salaries fall outside branch 2.
    EXPECT_THAT(netOf(workedMay, 2), Contains("Net Profit|||1349.25")) << "the rent has no branch, and counts";
    EXPECT_THAT(netOf({"01/03/2024"_day, "30/04/2024"_day}, 0), Contains("Net Profit|||900.00"));
    EXPECT_THAT(netOf({"01/07/2024"_day, "31/07/2024"_day}, 0), ElementsAre("Net Profit|||", "Total|||"));
}

TEST_F(FinalStatements, ProfitAndLossShowsASubGroupAgainstItsHeadAndDropsAHeadThatCancelsOut)
{
    // Crediting a purchase ledger turns its sub group negative, and the head shows 450.75 - 450 =
    // 0.75. The next 0.75 brings the head to 0, and it goes together with its sub groups, though
    // these are not 0 themselves.
    givenEntry("JB", 3, "21/05/2024"_at, "Sharma Motors", "Purchase Stock", "450"_rs);
    EXPECT_THAT(side(profitAndLoss(readGrouping(), workedMay)->left),
                IsSupersetOf({"Direct Expenses|||0.75", "Purchase Accounts||-450.00|"}));
    givenEntry("JB", 4, "21/05/2024"_at, "Sharma Motors", "Purchase Stock", "0.75"_rs);
    EXPECT_THAT(side(profitAndLoss(readGrouping(), workedMay)->left),
                ElementsAre("Indirect Expenses|||2500.00", _, "Total|||2500.00"));
}

TEST_F(FinalStatements, BalanceSheet)
{
    const TwoSides year = sheet(workedYear).sides;
    EXPECT_THAT(side(year.left),
                ElementsAre("Capital Account|||58300.00", "   OWNER||58000.00|", "      Capital|58000.00||",
                            "   Reserves and Surplus||300.00|", "      OPENING BALANCE|300.00||",
                            "Current Liabilities|||3651.25", "   Sundry Creditors||3651.25|", "Total|||61951.25"));
    // The loss is May's 1150.75 less April's profit of 900, and it brings both sides to 61951.25.
    EXPECT_THAT(side(year.right),
                ElementsAre("Current Assets|||61700.50", "   Cash In Hand||10450.25|", "      Cash|10450.25||",
                            "   Bank Accounts||49500.00|", "      Bank|49500.00||", "   DRIVER||1750.25|",
                            "Profit & Loss C/F|||250.75", "   Net Loss||250.75|", "Total|||61951.25"));

    // The balances run from the year's first day, the result only from From: April's 900 is on neither side.
    EXPECT_THAT(side(sheet(workedMay, false).sides.right),
                ElementsAre("Current Assets|||61700.50", "Profit & Loss C/F|||1150.75", "   Net Loss||1150.75|",
                            "Total|||62851.25"));
}

TEST_F(FinalStatements, BalanceSheetEvensOutTheStoredOpenings)
{
    change("Sharma Motors", {{"drcr", ""}}); // no longer counts
    const TwoSides april = sheet({workedYear.from, "30/04/2024"_day}, false).sides;
    // Without a side the 3200.50 drops out of the credit openings, and the gap gets a line of its
    // own: 58000 + 3200.50 + 900 = 62100.50.
    EXPECT_THAT(side(april.left),
                ElementsAre("Capital Account|||58000.00", "Diff. in Opening Balance|||3200.50",
                            "Profit & Loss C/F|||900.00", "   Net Profit||900.00|", "Total|||62100.50"));
    EXPECT_THAT(side(april.right), ElementsAre("Current Assets|||62100.50", "Total|||62100.50"));

    const TwoSides year = sheet(workedYear).sides;
    // Over the year OPENING BALANCE holds 300 of its own and takes the gap in: 300 + 3200.50 =
    // 3500.50.
    EXPECT_THAT(side(year.left), IsSupersetOf({"      OPENING BALANCE|3500.50||", "Total|||61951.25"}));
}

TEST_F(FinalStatements, TransferReplacesTheNextYearsOpeningsWholeOrNotAtAll)
{
    transferOpeningBalances(workedYear);
    EXPECT_THAT(messages(), ElementsAre("Next Fin .Year not found."));

    const QString next = givenNextYear();
    // Neither ledger has anything to carry, so the transfer must clear these stale amounts as well
    // as write the new ones.
    Update_On_Sql(yearTable("mast", next), {{"y_obal", 77}, {"drcr", "Dr"}}, oneOf("ac_desc", {"Mohan", "Salaries"}));
    const Texts before = everything();
    // The transfer breaks off at an update, and the snapshot shows that nothing written before it
    // stays.
    failStatement("update", 4);
    transferOpeningBalances(workedYear);
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("made this statement fail")));
    EXPECT_EQ(everything(), before);

    transferOpeningBalances(workedYear);
    EXPECT_THAT(messages(), ElementsAre("Opening Balance Transfered"));
    // Debits come to 61700.50 and credits to 61951.25; they differ by the year's loss of 250.75,
    // which is not carried to a ledger.
    EXPECT_THAT(openingsOf(next),
                ElementsAre("Bank|49500.00|Dr", "Capital|58000.00|Cr", "Cash|10450.25|Dr", "OPENING BALANCE|300.00|Cr",
                            "Ravi|1750.25|Dr", "Sharma Motors|3651.25|Cr"));
}

TEST_F(FinalStatements, TransferNamesTheBalancesThatTheNextYearHasNoLedgerFor)
{
    const QString next = givenNextYear();
    deleteRows(yearTable("mast", next), oneOf("ac_desc", {"Mohan", "Ravi"}));
    change("Sharma Motors", {{"grsubdesc", "Gone"}}); // under no head, and carried all the same

    transferOpeningBalances(workedMay);
    // Mohan has no ledger there either, but he closes May at 0, so only Ravi is named. The other
    // balances are still carried.
    EXPECT_THAT(messages(), ElementsAre(testing::EndsWith("were.\nRavi : 2000.25 Dr")));
    EXPECT_THAT(openingsOf(next), IsSupersetOf({"Cash|10200.25|Dr", "Sharma Motors|3651.25|Cr"}));
}

} // namespace
