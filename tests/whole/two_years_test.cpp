/*
 * Drives the accounting screens through a scripted clerk, with two or three financial years side
 * by side, and checks that balances, links, names and documents stay with the year they belong to.
 * The fixture makes the second year before a test body runs and leaves the old one at work.
 * Ledgers are kept in a table per year, while the vouchers of the years share fatrns, so a test
 * picks the year first and then types, renames or queries. Messages and statuses are emptied by
 * being read, so an expectation sees what came up since the last reading.
 */
#include "tests/whole/small_fleet.h"

#include "progs/accounts/repairs.h"
#include "progs/fleet/default_year_jobs.h"
#include "progs/fleet/posting_rules.h"
#include "progs/reports/payment_reminder.h"

using testing::AllOf;
using testing::EndsWith;

namespace {

/// The small fleet with a second year, in which every number is given out again.
class TwoYears : public SmallFleet {
protected:
    // Static, like its twin below, so that the two can be put in a list as plain function pointers
    // and called in a loop, as the cash flow test does.
    static void inOldYear() { workInYear("2024-2025"); }
    static void inNewYear() { workInYear("2025-2026"); }

    // Types the usual head first and the exceptions after it, so a field named in both ends with
    // the exception: with {"Amount", "600"} the receipt's usual 500 becomes 600. It doesn't look
    // at messages, so a refused save shows only when the caller reads them.
    void add(const Typing& typing, const Clerk::Entries& otherwise)
    {
        clerk.open(typing.screen).press("Add").enter(typing.head).enter(otherwise);
        if (!typing.line.empty())
            clerk.enterLine(0, typing.line);
        clerk.press("Save").press("Close");
    }

    // Acts on the year at work, which must be chosen first. A rename in the old year also reaches
    // the later one, while a rename in the new year leaves the old year its own name; the tests
    // below lean on both.
    void rename(const QString& ledger, const QString& name)
    {
        clerk.open("accnts_f", {ledger}).press("Edit").enter({{"A/c desc", name}}).press("Save").press("Close");
    }

    /// On the balance sheet that is open; answers how it went.
    std::string transfer()
    {
        // The answers are queued before the press, because the questions come up during it.
        clerk.answering({true, true}).press("Transfer Opening Balance");
        // Only the last message is the outcome; questions asked on the way come before it. Reading
        // also throws away what earlier steps left, so a test that cares about those must read
        // them before it calls this.
        return messages().back();
    }

    // Leaves the bill's lines on the screen unsaved and hands back the clerk, so the caller goes
    // on with enterLine and Save. The bill is given by its bare number: "1" finds PU-1.
    Clerk& adjust(const QString& party, const QString& bill)
    {
        return clerk.open("bill_adjustment_f").enter({{"Balance Bills", "0"}, {"Party", party}, {"Bill No.", bill}});
    }

    // Names the year's table by its code, so the answer doesn't depend on the year at work.
    // Ledgers with a zero opening are left out, and the side stands apart from the amount, as in
    // "Cash|70.00|Dr".
    static Texts openingsOf(const QString& code)
    {
        return rows("select ac_desc, y_obal, drcr from " + yearTable("mast", code) +
                    " where y_obal <> 0 order by ac_desc");
    }
    // The date is part of the answer because a number comes back each year: CP-1/1 of 20/03/2025
    // and CP-1/1 of 20/04/2025 differ in nothing else that names the line.
    static Texts links()
    {
        return rows("select ref_no1, ref_no2, no2_dt, amount from fatrns1 where ref_no1 like 'PU%' order by no2_dt");
    }

    // Works on a copy, so the shared receipt stays as it is. The payment type goes in as the
    // fourth entry, since fields are typed in the order of the list; the head must hold at least
    // three entries for that.
    static Typing deposit()
    {
        Typing typed = receipt;
        typed.head.insert(typed.head.begin() + 3, {"Payment Type", "Security"});
        return typed;
    }

    // Set while the fixture is built, after the small fleet itself, so the second year exists
    // before the first line of any test. It holds the code that yearTable needs, not the
    // "2025-2026" that workInYear takes.
    const QString newYear = givenNextYear();
    const std::vector<Value> wholeOldYear{"01/04/2024"_day, "31/03/2025"_day};
};

// The balance sheet is opened before Loan exists and before Cash has an opening, so the transfer
// and the refresh can be right only if they read the ledgers again instead of using what the
// screen loaded.
TEST_F(TwoYears, TheTransferAndRefreshReadTheLedgersAsTheyAreNow)
{
    clerk.open("balance_sheet", wholeOldYear);
    // The old year comes last so that it is at work afterwards: FinTable below must mean its table
    // for the 70 to land there.
    for (const char* year : {"2025-2026", "2024-2025"}) {
        workInYear(year);
        givenLedger("Loan", "OWNER");
    }
    // The first ledger named is debited and the second credited, so Bank carries 50000 Dr and Loan
    // 50000 Cr into the new year.
    givenEntry("BR", 1, "30/03/2025"_at, "Bank", "Loan", "50000"_rs);
    Update_On_Sql(FinTable("mast"), {{"y_obal", 70}, {"drcr", "Dr"}}, keyIs("ac_desc", "Cash"));

    EXPECT_EQ(transfer(), "Opening Balance Transfered");
    EXPECT_THAT(openingsOf(newYear), ElementsAre("Bank|50000.00|Dr", "Cash|70.00|Dr", "Loan|50000.00|Cr"));
    EXPECT_THAT(clerk.press("Refresh").grid("Liability"), Contains("      Loan|50000.00||"));
}

// The second transfer has to replace the opening that the first one wrote: 700 and then 50 more
// make 750, where adding to the old figure would give 1450. It must also reach the ledger by
// something other than its name, which has changed in between.
TEST_F(TwoYears, TheTransferKeepsTheOpeningOfALedgerRenamedInTheNewYear)
{
    givenEntry("BR", 1, "30/03/2025"_at, "Ravi", "Bank", "700"_rs);
    clerk.open("balance_sheet", wholeOldYear);
    EXPECT_EQ(transfer(), "Opening Balance Transfered");
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    inOldYear();
    givenEntry("BR", 2, "31/03/2025"_at, "Ravi", "Bank", "50"_rs);
    clerk.open("balance_sheet", wholeOldYear);
    // Found by its code, which two ledgers added apart could also share: so the clerk is told.
    EXPECT_THAT(transfer(),
                AllOf(StartsWith("Opening Balance Transfered\n"), EndsWith("\nRavi : 750.00 Dr to Ravi Kumar")));
    EXPECT_THAT(openingsOf(newYear), ElementsAre("Bank|750.00|Cr", "Ravi Kumar|750.00|Dr"));
}

// Covers two causes of refusal. A ledger moved to another group leaves its lines under an outdated
// code, which updating the codes cures; a line whose name no ledger bears is not cured that way,
// so there the hint must be absent.
TEST_F(TwoYears, TheTransferIsRefusedWhileALineIsInNeitherStatement)
{
    givenEntry("CP", 1, "10/05/2024"_at, "Spares Bought", "Cash", "800"_rs);
    givenEntry("CP", 2, "10/05/2024"_at, "Carrier", "Cash", "5"_rs);
    clerk.open("group_subheads", {"Purchase Accounts"}).press("Edit").enter({{"Group Desc.", "Current Assets"}});
    clerk.press("Save").open("balance_sheet", wholeOldYear);
    EXPECT_THAT(transfer(), AllOf(EndsWith("\nSpares Bought"), HasSubstr("Update Accounts Nos")));

    clerk.answering({true});
    UpdateAcNos();
    replaceValue("fatrns", "ac_desc", "Carrier", "Gone");
    EXPECT_THAT(transfer(), AllOf(EndsWith("\nGone"), Not(HasSubstr("Update Accounts Nos"))));
    // A refusal is complete: the ledgers that were in order got no opening either.
    EXPECT_THAT(openingsOf(newYear), IsEmpty());

    replaceValue("fatrns", "ac_desc", "Gone", "Carrier");
    EXPECT_EQ(transfer(), "Opening Balance Transfered");
    // The group is now under Current Assets, so the 800 debited by the first voucher is carried
    // forward as a balance.
    EXPECT_THAT(openingsOf(newYear), Contains("Spares Bought|800.00|Dr"));

    // The codes are updated one year at a time, and an opening under an old one would be left behind too.
    givenNextYear();
    inNewYear();
    // Only the new year's ledger gets the odd code. That year has no voucher of its own here, so
    // the refusal can come only from the opening of 800 that the last transfer left.
    Update_On_Sql(FinTable("mast"), {{"code1", "TE1"}}, keyIs("ac_desc", "Spares Bought"));
    clerk.open("balance_sheet", {"01/04/2025"_day, "31/03/2026"_day});
    EXPECT_THAT(transfer(), AllOf(EndsWith("\nSpares Bought"), HasSubstr("Update Accounts Nos")));
}

// Periods that run across the end of March are the risk: a line of March is already inside the new
// year's opening, so counting it again would make 1000 + 1000 + 30 = 2030 instead of 1030.
TEST_F(TwoYears, NoLineIsCountedBothInAnOpeningAndInItsOwnRight)
{
    // The second transfer below is made from the new year and needs a year to go to.
    const QString thirdYear = givenNextYear();
    givenEntry("CR", 1, "15/03/2025"_at, "Cash", "Capital", "1000"_rs);
    givenEntry("CR", 1, "15/04/2025"_at, "Cash", "Capital", "30"_rs);
    clerk.open("balance_sheet", {"01/04/2024"_day, "30/04/2025"_day});
    transfer();
    // The sheet runs to the end of April, yet only March's 1000 is carried; the 30 of April
    // belongs to the new year itself.
    EXPECT_THAT(openingsOf(newYear), Contains("Cash|1000.00|Dr"));

    inNewYear();
    clerk.open("monthw_ledger_d_f", {"01/01/2025"_day, "31/03/2026"_day, "ac_desc", "Cash"});
    // Although asked from January, the ledger starts with April: opening 1000, debit 30, closing
    // 1030. March gets no row, being in the opening.
    EXPECT_THAT(clerk.grid(), ElementsAre("April|1000.00||30.00||1030.00|"));
    clerk.open("balance_sheet", {"01/01/2025"_day, "31/03/2026"_day});
    EXPECT_THAT(clerk.grid("Assets"), Contains("      Cash|1030.00||"));
    transfer();
    EXPECT_THAT(openingsOf(thirdYear), Contains("Cash|1030.00|Dr"));
    EXPECT_THAT(clerk.pick("OWNER").grid(), ElementsAre(EndsWith("|1030.00")));
}

// March's line says Carrier and April's, changed by the rename, says Carrier Ltd. Looked up in one
// year's ledgers alone, one of the two would have no group; found each in its own year, they add
// up to 400 + 50 = 450, whichever year is at work.
TEST_F(TwoYears, TheCashFlowFindsEachLinesCounterLedgerInItsOwnYear)
{
    givenEntry("CP", 1, "20/03/2025"_at, "Carrier", "Cash", "400"_rs);
    inNewYear();
    givenEntry("CP", 1, "20/04/2025"_at, "Carrier", "Cash", "50"_rs);
    rename("Carrier", "Carrier Ltd");
    for (const auto year : {inNewYear, inOldYear}) {
        year();
        clerk.open("cash_bank_flow_f", {"01/03/2025"_day, "30/04/2025"_day, "ac_desc", "Cash"});
        EXPECT_THAT(clerk.grid(), ElementsAre("Sundry Creditors||450.00")) << state()._fin_year.toStdString();
    }
}

// Both years hold a DR-1 of 02/04/2025, because the old year also accepts a date after its end.
// Number and day don't tell the two apart; the time and the year that keeps the document do.
TEST_F(TwoYears, ALineLeadsOnlyToItsOwnDocument)
{
    add(receipt, {{"Date", "02/04/2025 09:00:00"}});
    add(cashVoucher, {});
    inNewYear();
    add(receipt, {{"Date", "02/04/2025 17:00:00"}, {"Amount", "600"}});
    add({"books", {{"Branch", "Delhi"}, {"Voucher Date", "02042025"}}, cashVoucher.line}, {});

    clerk.open("ledger_dwise_f", {"01/04/2025"_day, "30/04/2025"_day, "ac_desc", "Ravi"});
    // Empties the statuses left by opening the ledger, so that the check after the pick sees only
    // what the pick caused.
    statuses();
    EXPECT_EQ(clerk.pick("600.00").shown("Amount"), "600.00");
    EXPECT_THAT(statuses(), IsEmpty());
    clerk.press("Close").pick("500.00");
    EXPECT_THAT(
        messages(),
        ElementsAre("DR-1 of 02/04/2025 is kept in the Financial Year 2024-2025. Choose that year to open it."));

    // Puts one cheque number on Carrier's line in both years, so the query brings up two vouchers
    // called CP-1, of which the older comes first and is refused.
    Update_On_Sql("fatrns", {{"chq_no", "7"}}, "ac_desc = 'Carrier'");
    clerk.open("bank_reco_f").enter({{"Chq.No.", "7"}}).press("Query").press("Show Voucher");
    EXPECT_THAT(
        messages(),
        ElementsAre("CP-1 of 10/05/2024 is kept in the Financial Year 2024-2025. Choose that year to open it."));
    clerk.enterLine(0, {{"Reco. Dt.", ""}}).press("Show Voucher"); // which leads on to this year's line
    EXPECT_THAT(statuses(), IsEmpty());
}

// The lines in fatrns are told apart by number, date and time, so the same three in another year
// must be refused. Ten hours later is enough to make them distinct.
TEST_F(TwoYears, ReceiptsOfOneNumberKeepTheirLinesApart)
{
    add(receipt, {{"Date", "31/03/2025 00:00:00"}});
    inNewYear();
    // Typed out instead of calling add, because the refused entry has to stay open for its time to
    // be corrected and saved again.
    clerk.open(receipt.screen).press("Add").enter(receipt.head).enter({{"Date", "31/03/2025 00:00:00"}}).press("Save");
    ASSERT_THAT(messages(), ElementsAre(HasSubstr("same number, date and time")));
    clerk.enter({{"Date", "31/03/2025 10:00:00"}}).press("Save");
    clerk.answering({true}).press("Delete");
    EXPECT_THAT(messages(), ElementsAre("Are you sure wants to delete?"));
    // One pair of lines is left, the old year's. Deleting by number alone would leave none, and
    // not deleting the lines would leave two pairs.
    EXPECT_THAT(postings("DR-1"), ElementsAre("Cash Dr 500.00", "Ravi Cr 500.00"));
}

// PU-1/2 is the bill's second line, which credits Carrier, and CP-1/1 the payment's first, which
// debits him. Both years have a CP-1/1, so a link saved again without change must not slide from
// the 400 of March to the 500 of April.
TEST_F(TwoYears, ALinkStaysWithThePaymentOfItsOwnYear)
{
    givenEntry("PU", 1, "01/03/2025"_at, "Purchase Stock", "Carrier", "1000"_rs);
    givenEntry("CP", 1, "20/03/2025"_at, "Carrier", "Cash", "400"_rs);
    adjust("Carrier", "1").enterLine(0, {{"Ref.No.", "CP-1/1"}}).press("Save");
    inNewYear();
    givenEntry("CP", 1, "20/04/2025"_at, "Carrier", "Cash", "500"_rs);

    clerk.open("bill_adjustment_f").enter({{"Party", "Carrier"}, {"Bill No.", "1"}});
    // Two Returns pass over the loaded line without typing, so the save writes back the link as it
    // was read.
    clerk.key(Qt::Key_Return).key(Qt::Key_Return).press("Save");
    EXPECT_THAT(links(), ElementsAre("PU-1/2|CP-1/1|20/03/2025|400.00"));

    adjust("Carrier", "1").enterLine(1, {{"Ref.No.", "CP-1/1"}}).press("Save"); // a typed key is the chosen year's
    EXPECT_THAT(links(), ElementsAre(_, "PU-1/2|CP-1/1|20/04/2025|500.00"));
    // The messages were not read in between, so the three saves of this test are counted together.
    EXPECT_EQ(messages(), Texts(3, "Entry Saved"));
}

TEST_F(TwoYears, AChequeOfTheYearBeforeStaysUnclearedUnderTheBanksNewName)
{
    // The flag is in each year's own ledger table, so it is set in all of them, and before the
    // rename, while the name Bank still finds the row in both.
    for (const QString& ledgers : tablesOfEveryYear("mast"))
        Update_On_Sql(ledgers, {{"bank_acc", true}}, keyIs("ac_desc", "Bank"));
    givenEntry("BP", 1, "30/03/2025"_at, "Carrier", "Bank", "400"_rs);
    inNewYear();
    rename("Bank", "HDFC Bank");

    // In April the bank has its new name, but the cheque of 30 March is posted under the old one.
    // Both reports have to look for the two names to find it still uncleared.
    clerk.open("bank_reco_repo_f").enter({{"Bank Name", "HDFC Bank"}, {"On Date", "10042025"}}).press("Query");
    EXPECT_THAT(clerk.grid(), ElementsAre("BP-1|30/03/2025||Carrier||400.00|Dr"));
    clerk.open("bank_reco_all_repo_f").enter({{"On Date", "10042025"}}).press("Query");
    EXPECT_THAT(clerk.grid(), ElementsAre("BP-1|30/03/2025||HDFC Bank|Carrier||400.00|Dr"));
    clerk.open("bank_reco_f").enter({{"Bank Name", "HDFC Bank"}, {"Start Dt.", "01032025"}}).press("Query");
    clerk.enterLine(0, {{"Reco. Dt.", "05042025"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved"));
    // The clearing date reaches the line that still says Bank: reconciling under the new name
    // doesn't rename last year's posting.
    EXPECT_THAT(rows("select reco_dt from fatrns where ac_desc = 'Bank'"), ElementsAre("05/04/2025"));
}

// The bill and the deposit are posted under last year's names, the payment under this year's.
// Linking them takes both names for one party, which leaves 1000 - 400 = 600 on the bill.
TEST_F(TwoYears, LastYearsBillAndDepositStayWithAPartyRenamedThisYear)
{
    givenEntry("PU", 1, "01/03/2025"_at, "Purchase Stock", "Carrier", "1000"_rs);
    givenEntry("DR", 1, "10/03/2025 10:00:00"_at, "Ravi", "Advance(Security)", "800"_rs);
    inNewYear();
    rename("Carrier", "Carrier Ltd");
    rename("Ravi", "Ravi Kumar");
    givenEntry("CP", 1, "20/04/2025"_at, "Carrier Ltd", "Cash", "400"_rs);

    adjust("Carrier Ltd", "1").enterLine(0, {{"Ref.No.", "CP-1/1"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved"));
    EXPECT_THAT(links(), ElementsAre("PU-1/2|CP-1/1|20/04/2025|400.00"));
    const auto reminder = paymentReminderOf("Carrier Ltd", Bills::Pending, "30/04/2025"_day);
    EXPECT_THAT(linesOf(reminder->rows.selected({"bill_no", "bill_amt", "ref_no", "bal_amt"})),
                ElementsAre("PU-1|1000.00|CP-1|600.00"));
    EXPECT_EQ(depositHeld("Ravi Kumar"), "800"_rs);
}

// If the new year could give the freed name Ravi to a new ledger, March's lines under Ravi would
// belong to two people. The refusal keeps a name with one account across the years, so the deposit
// and the later transfer still find their man.
TEST_F(TwoYears, ANameThatTheOldYearGivesToARenamedLedgerIsNoNewLedgersName)
{
    givenEntry("JB", 1, "20/03/2025"_at, "Ravi", "Cash", "700"_rs);
    add(deposit(), {{"Date", "10/03/2025 09:00:00"}, {"Amount", "800"}});
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    clerk.open("accnts_f").press("Add").enter({{"A/c desc", "Ravi"}, {"Under Group", "DRIVER"}});
    clerk.press("Save").press("Cancel");
    EXPECT_THAT(messages(), ElementsAre("In the Financial Year 2024-2025 Ravi is the ledger that this year calls Ravi "
                                        "Kumar.\nTwo ledgers cannot share a name, so choose another one."));
    EXPECT_FALSE(anyRow(FinTable("mast"), keyIs("ac_desc", "Ravi")));
    EXPECT_EQ(depositHeld("Ravi Kumar"), "800"_rs);

    inOldYear();
    EXPECT_TRUE(chargeRentOf("30/03/2025"_day));
    add(receipt, {{"Date", "31/03/2025 09:00:00"}});
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(postings("DR-2"), ElementsAre("Cash Dr 500.00", "Ravi Cr 500.00"));
    clerk.open("balance_sheet", wholeOldYear);
    // Ravi owes 700 from the journal, plus 500 rent, less the 500 receipt, which is 700 again. The
    // deposit of 800 doesn't move his balance.
    EXPECT_THAT(transfer(), EndsWith("\nRavi : 700.00 Dr to Ravi Kumar"));
    EXPECT_THAT(openingsOf(newYear), Contains("Ravi Kumar|700.00|Dr"));
}

// Group and name change in one save, so neither would lead from the new ledger back to the old
// one. The link, the deposit and the transfer must still join the two.
TEST_F(TwoYears, ALedgerMovedAndRenamedInTheNewYearKeepsWhatTheOldYearHolds)
{
    givenEntry("PU", 1, "01/03/2025"_at, "Purchase Stock", "Carrier", "1000"_rs);
    add(deposit(), {{"Date", "10/03/2025 09:00:00"}, {"Amount", "800"}});
    inNewYear();
    for (const auto& [ledger, subGroup, name] : {std::tuple("Carrier", "Sundry Creditors (R & M )", "Carrier Co"),
                                                 std::tuple("Ravi", "Sundry Debtors", "Ravi Kumar")}) {
        clerk.open("accnts_f", {ledger}).press("Edit").enter({{"Under Group", subGroup}, {"A/c desc", name}});
        clerk.press("Save").press("Close");
    }
    givenEntry("CP", 1, "20/04/2025"_at, "Carrier Co", "Cash", "400"_rs);
    adjust("Carrier Co", "1").enterLine(0, {{"Ref.No.", "CP-1/1"}}).press("Save");
    EXPECT_THAT(links(), ElementsAre("PU-1/2|CP-1/1|20/04/2025|400.00"));
    EXPECT_EQ(depositHeld("Ravi Kumar"), "800"_rs);

    inOldYear();
    // Throws away what the moves and the adjustment said, so that the next check is about the
    // receipt alone.
    messages();
    add(receipt, {{"Date", "31/03/2025 09:00:00"}});
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(postings("DR-2"), ElementsAre("Cash Dr 500.00", "Ravi Cr 500.00"));
    clerk.open("balance_sheet", wholeOldYear);
    // Only the old year's lines count: Carrier goes over with the full 1000, since the 400 paid in
    // April is not part of March's balance.
    EXPECT_THAT(transfer(),
                AllOf(StartsWith("Opening Balance Transfered\n"), HasSubstr("\nCarrier : 1000.00 Cr to Carrier Co"),
                      HasSubstr("\nRavi : 500.00 Cr to Ravi Kumar")));
    EXPECT_THAT(openingsOf(newYear), AllOf(Contains("Carrier Co|1000.00|Cr"), Contains("Ravi Kumar|500.00|Cr")));
}

TEST_F(TwoYears, TheOldYearTakesNoNameThatTheNewYearGivesToAnotherAccountAndALedgerAddedToEachIsOne)
{
    const auto addLedger = [&](const QString& name, const QString& subGroup) {
        clerk.open("accnts_f").press("Add").enter({{"A/c desc", name}, {"Under Group", subGroup}}).press("Save");
        // A refused save leaves the form in editing, where Cancel can be used and is needed before
        // closing; after a successful one it can't, so the lambda asks first and serves both
        // outcomes.
        if (clerk.canUse("Cancel"))
            clerk.press("Cancel");
        clerk.press("Close");
        return messages();
    };
    const std::string taken = "In the Financial Year 2025-2026 Ravi Kumar is the ledger that this year calls Ravi.";
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    inOldYear();
    EXPECT_THAT(addLedger("Ravi Kumar", "DRIVER"), ElementsAre(StartsWith(taken)));
    clerk.open("accnts_f", {"Carrier"}).press("Edit").enter({{"A/c desc", "Ravi Kumar"}}).press("Save").press("Cancel");
    EXPECT_THAT(messages(), ElementsAre(StartsWith(taken)));

    EXPECT_THAT(addLedger("Hired Help", "Sundry Creditors"), IsEmpty());
    givenEntry("CP", 1, "20/03/2025"_at, "Hired Help", "Cash", "300"_rs);
    clerk.open("balance_sheet", wholeOldYear);
    // No "to" follows the amount, because the new year has no such ledger yet and the 300 had
    // nowhere to go.
    EXPECT_THAT(transfer(), EndsWith("\nHired Help : 300.00 Dr"));
    inNewYear();
    EXPECT_THAT(addLedger("Hired Help", "Sundry Creditors (R & M )"), IsEmpty());
    inOldYear();
    clerk.open("balance_sheet", wholeOldYear);
    // With the ledger added to the new year, if under another group, the name joins the two. The
    // answer is the bare sentence, with no ledger left to report.
    EXPECT_EQ(transfer(), "Opening Balance Transfered");
    EXPECT_THAT(openingsOf(newYear), Contains("Hired Help|300.00|Dr"));
}

TEST_F(TwoYears, InThreeYearsEachYearsNameIsOneAccountsAndTakenByNoOther)
{
    const QString thirdYear = givenNextYear();
    workInYear("2026-2027");
    // The latest year is renamed first. A rename reaches later years that still use the old name,
    // so starting with the middle year would turn the third year's Ravi into Ravi S as well.
    rename("Ravi", "Ravi K");
    inNewYear();
    rename("Ravi", "Ravi S");
    inOldYear();
    for (const auto& [name, year] : {std::pair("Ravi S", "2025-2026"), std::pair("Ravi K", "2026-2027")}) {
        clerk.open("accnts_f").press("Add").enter({{"A/c desc", name}, {"Under Group", "DRIVER"}}).press("Save");
        clerk.press("Cancel").press("Close");
        EXPECT_THAT(messages(), ElementsAre(StartsWith(std::string("In the Financial Year ") + year + " " + name +
                                                       " is the ledger that this year calls Ravi.")));
    }

    inNewYear();
    add(receipt, {{"Date", "31/03/2026 09:00:00"}});
    EXPECT_THAT(postings("DR-1"), ElementsAre("Cash Dr 500.00", "Ravi S Cr 500.00"));
    clerk.open("balance_sheet", {"01/04/2025"_day, "31/03/2026"_day});
    // The receipt of 500 was posted as Ravi S in the middle year and goes over to the name that
    // the third year uses.
    EXPECT_THAT(transfer(), EndsWith("\nRavi S : 500.00 Cr to Ravi K"));
    EXPECT_THAT(openingsOf(thirdYear), Contains("Ravi K|500.00|Cr"));
}

// The branch names its cash ledger as the latest year does, Cash Box, but a voucher of 20 March
// must be booked to the ledger as that day's year calls it.
TEST_F(TwoYears, MarchsCashVoucherTakesTheNameThatTheOldYearGivesTheBranchsCash)
{
    inNewYear();
    rename("Cash", "Cash Box");
    inOldYear();
    clerk.open("books").press("Add").enter({{"Branch", "Delhi"}, {"Voucher Date", "20032025"}});
    EXPECT_EQ(clerk.shown("Book"), "Cash");
    clerk.enterLine(0, cashVoucher.line).press("Save");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(rows("select ac_desc, drcr, amount from fatrns order by drcr"),
                ElementsAre("Cash|Cr|500.00", "Carrier|Dr|500.00"));
}

// The ledger is opened as Cash while the branch now says Cash Box, so comparing the two names
// directly would find no remarks.
TEST_F(TwoYears, TheOldYearsCashLedgerShowsTheImprestRemarksOfTheBranchThatNamesItAsTheNewYearDoes)
{
    Update_On_Sql("branch", {{"cash_remarks", "Float of 5000"}}, keyIs("br_code", 1));
    inNewYear();
    rename("Cash", "Cash Box");
    inOldYear();
    clerk.open("ledger_dwise_f", {"01/04/2024"_day, "31/03/2025"_day, "ac_desc", "Cash"}).press("Imprest Remarks");
    EXPECT_THAT(messages(), ElementsAre("Float of 5000"));
}

TEST_F(TwoYears, ADriverRenamedInTheNewYearIsNotDeletedWhileTheOldYearHasHimUnderHisOldName)
{
    add(receipt, {{"Date", "10/05/2024 09:00:00"}});
    // Returned before the new year begins, the issue keeps the name Ravi through the rename. The
    // refusal must therefore search for the driver's earlier name too.
    Update_On_Sql("veh_issue", {{"ret_dt", "01/02/2025"_at}}, keyIs("driver", "Ravi"));
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    for (const char* refusal : {"Entry exits in Vehicle Issue.", "Entry exits in Payment Receipt Entry."}) {
        clerk.open("driver_f", {"Ravi Kumar"}).answering({true}).press("Delete").press("Close");
        EXPECT_THAT(messages(), ElementsAre(_, std::string("Access Denied\n") + refusal));
        EXPECT_EQ(count("driver"), 1);
        // Removes the first obstacle, so that the second round gets past the vehicle issue and is
        // stopped by the receipt. In that round there is nothing left to remove.
        deleteRows("veh_issue", keyIs("driver", "Ravi"));
    }
}

// No voucher is given here, so nothing but the driver, the vehicle and the branch can hold the
// ledgers back. They bear the latest names, and the old year's three deletions must be refused all
// the same.
TEST_F(TwoYears, ALedgerThatADriverAVehicleOrABranchNamesIsNotDeletedInEitherYear)
{
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    rename("Carrier", "Carrier Co");
    rename("Bank", "Bank Two");
    const std::tuple<const char*, const char*, const char*> inUse[] = {
        {"2024-2025", "Ravi", "Driver"},        {"2024-2025", "Carrier", "Vehicle"},
        {"2024-2025", "Bank", "Branch"},        {"2025-2026", "Ravi Kumar", "Driver"},
        {"2025-2026", "Carrier Co", "Vehicle"}, {"2025-2026", "Bank Two", "Branch"}};
    for (const auto& [year, ledger, user] : inUse) {
        workInYear(year);
        clerk.open("accnts_f", {ledger}).answering({true}).press("Delete").press("Close");
        EXPECT_THAT(messages(), ElementsAre(_, std::string("Access Denied\nEntry exits in ") + user + "."));
        EXPECT_TRUE(anyRow(FinTable("mast"), keyIs("ac_desc", ledger))) << ledger;
    }
}

TEST_F(TwoYears, ADriverAVehicleOrABranchNamesALedgerAsItsLatestYearDoes)
{
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    rename("Carrier", "Carrier Co");
    rename("Bank", "Bank Two");
    const std::string asTheLatestYear = ".\nDrivers, vehicles and branches name a ledger as its latest year does: ";
    // The first case types last year's name in the new year, the others a name that is right in
    // the old year but no longer in the latest. The two situations are worded differently, hence
    // the full texts.
    const std::tuple<const char*, const char*, Clerk::Entries, std::string> refused[] = {
        {"2025-2026",
         "driver_f",
         {{"Driver", "Ravi"}, {"Branch", "Delhi"}},
         "In the Financial Year 2024-2025 Ravi is the ledger that this year calls Ravi Kumar" + asTheLatestYear +
             "Ravi Kumar."},
        {"2024-2025",
         "driver_f",
         {{"Driver", "Ravi"}, {"Branch", "Delhi"}},
         "Ravi is the ledger that the Financial Year 2025-2026 calls Ravi Kumar" + asTheLatestYear + "Ravi Kumar."},
        {"2024-2025",
         "vehicle_f",
         {{"Vehicle No.", "HR26B1111"},
          {"Owned By", "MARKET"},
          {"Transporter", "Carrier"},
          {"Branch", "Delhi"},
          {"Vehicle Type", "SEDAN"}},
         "Carrier is the ledger that the Financial Year 2025-2026 calls Carrier Co" + asTheLatestYear + "Carrier Co."},
        {"2024-2025",
         "branch_f",
         {{"Branch Name", "AGRA"}, {"Cash A/c", "Cash"}, {"Bank A/c", "Bank"}, {"Credit Card A/c", "Bank"}},
         "Bank is the ledger that the Financial Year 2025-2026 calls Bank Two" + asTheLatestYear + "Bank Two."}};
    for (const auto& [year, screen, entries, refusal] : refused) {
        workInYear(year);
        clerk.open(screen).press("Add").enter(entries).press("Save");
        EXPECT_THAT(messages(), ElementsAre(refusal)) << screen;
        clerk.press("Cancel").press("Close");
        // Whatever Cancel and Close say must not be counted with the next case's refusal.
        messages();
    }
    EXPECT_EQ(count("driver"), 1);
    EXPECT_EQ(count("vehicle"), 2);
    EXPECT_EQ(count("branch"), 1);
}

TEST_F(TwoYears, ALedgersLineOpensItsDocumentOnlyInTheYearThatKeepsIt)
{
    // The old year's own entry 1, and the new year's first run, which charged the last days of March.
    insert("rent_entry", {{"entry_no", 1}, {"entry_dt", "29/12/2024"_at}, {"tot_amt", 500}});
    givenEntry("RE", 1, "29/12/2024"_at, "Ravi", "Vehicle Rental", "500"_rs);
    inNewYear();
    insert("rent_entry", {{"entry_no", 1}, {"entry_dt", "30/03/2025"_at}, {"tot_amt", 300}});
    givenEntry("RE", 1, "30/03/2025"_at, "Ravi", "Vehicle Rental", "300"_rs);
    inOldYear();
    // The old year's ledger lists the 300 because it is dated 30 March, though the new year keeps
    // the document. Opening RE-1 by number alone would show the old year's entry of 500 instead.
    clerk.open("ledger_dwise_f", {wholeOldYear[0], wholeOldYear[1], "ac_desc", "Ravi"}).pick("300.00");
    EXPECT_THAT(
        messages(),
        ElementsAre("RE-1 of 30/03/2025 is kept in the Financial Year 2025-2026. Choose that year to open it."));
    EXPECT_EQ(clerk.screenName(), "ledger_dwise_f");

    clerk.open("rent_entry_f", {2, "RE", "30/03/2025"_at}); // which no year keeps
    EXPECT_THAT(statuses(), ElementsAre("No Record Found."));
    EXPECT_EQ(clerk.shown("Date"), "");
    // With no record on the screen, Edit must not lead to a state in which an empty entry could be
    // saved.
    EXPECT_FALSE(clerk.press("Edit").canUse("Save"));
}

// The edit asks for a new group and a refused name together. Exactly one message may come, the
// refusal, and the group must not have changed either, which the snapshot of names, groups and
// codes shows.
TEST_F(TwoYears, AMoveUnderARefusedNameIsNotSaidToNeedTheBooksUpdated)
{
    inNewYear();
    rename("Auto Parts", "AP Co");
    const Texts ledgers = rows("select ac_desc, grsubdesc, aac_no from " + FinTable("mast") + " order by ac_desc");
    clerk.open("accnts_f", {"Carrier"}).press("Edit");
    clerk.enter({{"Under Group", "Sundry Debtors"}, {"A/c desc", "Auto Parts"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre(StartsWith("In the Financial Year 2024-2025 Auto Parts is the ledger that this "
                                                   "year calls AP Co.")));
    EXPECT_EQ(rows("select ac_desc, grsubdesc, aac_no from " + FinTable("mast") + " order by ac_desc"), ledgers);
}

// The bill of 1000 has a payment of 100 in March and one of 900 in April. A link made for both
// counts only from the day its payment has happened, so the debt falls from 1000 to 900 and then
// to nothing.
TEST_F(TwoYears, BookDebtsCountALinkOnlyWithBothItsLines)
{
    givenEntry("PU", 1, "10/03/2025"_at, "Ravi", "Purchase Stock", "1000"_rs);
    givenEntry("CR", 1, "20/03/2025 18:00:00"_at, "Cash", "Ravi", "100"_rs);
    givenEntry("CR", 2, "10/04/2025"_at, "Cash", "Ravi", "900"_rs);
    adjust("Ravi", "1").enterLine(0, {{"Ref.No.", "CR-1/2"}}).enterLine(1, {{"Ref.No.", "CR-2/2"}}).press("Save");
    clerk.open("balance_sheet", wholeOldYear);
    transfer();

    const auto debtsOn = [&](const char* day) {
        return clerk.open("book_debts").enter({{"Group", "DRIVER"}, {"On Date", day}}).press("Query").grid();
    };
    EXPECT_THAT(debtsOn("19032025"), ElementsAre("Ravi|1000.00|1000.00|||||"));
    // The payment was made at 18:00, and the day asked for counts to its end.
    EXPECT_THAT(debtsOn("20032025"), ElementsAre("Ravi|900.00|900.00|||||"));
    EXPECT_THAT(debtsOn("31032025"), ElementsAre("Ravi|900.00|900.00|||||"));
    inNewYear();
    // In the new year the bill's unpaid part and the opening of 900 are the same debt, which must
    // not appear twice.
    EXPECT_THAT(debtsOn("09042025"), ElementsAre(StartsWith("Ravi|900.00|")));
    // 900 less the payment of 10 April is zero, and a party that owes nothing gets no row.
    EXPECT_THAT(debtsOn("30042025"), IsEmpty());
}

TEST_F(TwoYears, ARenameReachesTheLaterYearsOrIsRefused)
{
    inNewYear();
    givenLedger("Ravi K", "DRIVER");
    add(receipt, {{"Date", "02/04/2025 09:00:00"}});
    inOldYear();
    const Texts ledgers = rows("select ac_desc from " + FinTable("mast") + " order by ac_desc");
    // Typed in small letters on purpose: the new year's Ravi K counts as the same name, so case
    // doesn't get a duplicate through.
    clerk.open("accnts_f", {"Ravi"}).press("Edit").enter({{"A/c desc", "ravi k"}}).press("Save").press("Cancel");
    EXPECT_THAT(messages(),
                ElementsAre("In the Financial Year 2025-2026 ravi k is another ledger, which this year does not "
                            "have.\nTwo ledgers cannot share a name, so choose another one."));
    EXPECT_EQ(rows("select ac_desc from " + FinTable("mast") + " order by ac_desc"), ledgers);

    // A change of case alone is accepted, since the ledger that already has the name is this one.
    rename("Ravi", "RAVI");
    rename("RAVI", "Ravi Kumar");
    inNewYear();
    EXPECT_TRUE(chargeRentOf("03/04/2025"_day));
    // The driver on the new year's receipt and its postings have followed a rename that was made
    // in the old year.
    EXPECT_THAT(rows("select driver from " + FinTable("payment_receipt")), ElementsAre("Ravi Kumar"));
    EXPECT_THAT(postings("DR-1"), ElementsAre("Cash Dr 500.00", "Ravi Kumar Cr 500.00"));
}

// What names the ledger is the document's date, not the year that is at work: April's rent and
// receipts are saved from the old year, yet they are posted as Ravi Kumar.
TEST_F(TwoYears, ARenameInTheNewYearReachesAprilsRentAndReceiptsInTheOldYear)
{
    add(receipt, {{"Date", "01/04/2025 09:00:00"}});
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    inOldYear();
    EXPECT_TRUE(chargeRentOf("02/04/2025"_day));
    add(receipt, {{"Date", "02/04/2025 09:00:00"}});
    clerk.open(receipt.screen, {1}).press("Edit").enter({{"Amount", "450"}}).press("Save");
    clerk.open("rent_entry_f").press("Add").enter({{"Date", "03042025"}}).press("Save").press("Close");
    EXPECT_THAT(messages(), IsEmpty());
    inNewYear();
    clerk.open("ledger_dwise_f", {"01/04/2025"_day, "30/04/2025"_day, "ac_desc", "Ravi Kumar"});
    // Within 2 April the rent comes before the receipt, because the rent has no time of day and
    // the receipt is of 09:00.
    EXPECT_THAT(clerk.grid(), ElementsAre(StartsWith("DR-1|01/04/2025|Cash||DL1RY1234|Delhi|||450.00|"),
                                          StartsWith("RE-1|02/04/2025|"), StartsWith("DR-2|02/04/2025|"),
                                          StartsWith("RE-2|03/04/2025|")));
}

// The mirror of the test above: documents of 31 March are saved from the new year and must be
// posted as Cash and Ravi, the names of the year in which that day falls.
TEST_F(TwoYears, AMarchDayChargedOrPaidInTheNewYearNamesTheLedgersAsTheOldYearDoes)
{
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    rename("Cash", "Cash Box");
    clerk.open("rent_entry_f").press("Add").enter({{"Date", "31032025"}}).press("Save").press("Close");
    add(receipt, {{"Date", "31/03/2025 18:00:00"}});
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(rows("select ac_desc, book_type, \"date\", amount from fatrns where drcr = 'Dr' order by book_type"),
                ElementsAre("Cash|DR|31/03/2025 18:00:00|500.00", "Ravi|RE|31/03/2025|500.00"));
}

TEST_F(TwoYears, ARenameLeavesTheEarlierYearsWholeAndCanBeRepeatedThere)
{
    // One tyre returned in March, one on the new year's first day and one not returned. The rename
    // changes the last two: 1 April already counts as the new year, and an empty date as still
    // running.
    for (const Value& returned : {Value("20/03/2025"_day), Value("01/04/2025"_day), Value()})
        insert("tyre1", {{"tyre_no", "T1"}, {"ref_desc", "Tyre House"}, {"ret_dt", returned}});
    givenEntry("PU", 1, "01/03/2025"_at, "Purchase Stock", "Tyre House", "1000"_rs);
    givenEntry("CP", 1, "20/04/2025"_at, "Tyre House", "Cash", "400"_rs);
    inNewYear();
    adjust("Tyre House", "1").enterLine(0, {{"Ref.No.", "CP-1/1"}}).press("Save");
    rename("Tyre House", "Tyre World");
    EXPECT_THAT(rows("select ref_desc from tyre1 order by row_no"),
                ElementsAre("Tyre House", "Tyre World", "Tyre World"));

    clerk.answering({true});
    // The update goes through the links again and meets a bill under Tyre House with a payment
    // under Tyre World. It must keep the link instead of taking them for two parties.
    Update_Bill_Adjustment();
    EXPECT_THAT(links(), ElementsAre("PU-1/2|CP-1/1|20/04/2025|400.00")) << "one party under two names";
    EXPECT_THAT(messages(), ElementsAre("Entry Saved", _, "Updated."));

    inOldYear();
    rename("Tyre House", "Tyre World");
    // The old year's rename brings the bill's line to the name the payment already has, so one
    // line of each now bears it.
    EXPECT_EQ(count("fatrns", "ac_desc = 'Tyre World'"), 2);
}

TEST_F(TwoYears, ANewVoucherIsDatedTodayAfterAVisitToAnotherYear)
{
    moveYearToToday();
    // Kept as text because the year's name depends on the day the test is run.
    const QString thisYear = state()._fin_year;
    inNewYear();
    workInYear(thisYear);
    EXPECT_EQ(clerk.open("books").press("Add").shown("Voucher Date"), dateText(QDate::currentDate()));
}

TEST_F(TwoYears, TheLastYearLeftIsNotDeleted)
{
    // Replaces the whole state, so besides the user everything is back to its default and no
    // financial year is chosen.
    state() = {._user = superUser};
    // The first press removes one of the two years and the second meets the last, which must stay.
    clerk.open("fin_year_f").answering({true, true, true}).press("Delete").press("Delete");
    EXPECT_EQ(messages().back(), "Access Denied to delete the only Financial Year.");
    EXPECT_EQ(count("fin_year"), 1);
}

} // namespace

TEST_F(TwoYears, ARenameInTheNewYearLeavesMarchToTheOldYearUnderItsOldName)
{
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    rename("Cash", "Cash Box");
    rename("Carrier", "Carrier Co");
    inOldYear();
    add(stockIssue, {{"Voucher Date", "30032025"}});
    EXPECT_TRUE(chargeRentOf("30/03/2025"_day));
    EXPECT_TRUE(chargeRentOf("31/03/2025"_day));
    // The head without its last entry and with another date, so that no amount is typed and the
    // screen has to work it out for a driver given by his new name.
    Clerk::Entries owed = receipt.head;
    owed.pop_back();
    owed.front() = {"Date", "31/03/2025 18:00:00"};
    EXPECT_EQ(clerk.open(receipt.screen).press("Add").enter(owed).enter({{"Driver", "Ravi Kumar"}}).shown("Amount"),
              "500.00");
    clerk.press("Save").press("Close");
    clerk.open("rent_entry_f").press("Add").enter({{"Date", "29032025"}}).press("Save").press("Close");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(postings("DR-1"), ElementsAre("Cash Dr 500.00", "Ravi Cr 500.00"));
    EXPECT_THAT(postings("SI-1"), ElementsAre("Carrier Dr 500.00", "Purchase Stock Cr 500.00"));
    // Three days of rent, two charged by the run and the 29th on the screen, are all under the
    // name that March has for the driver.
    EXPECT_THAT(rows("select ac_desc, amount from fatrns where drcr = 'Dr' and book_type = 'RE' order by \"date\""),
                ElementsAre("Ravi|500.00", "Ravi|500.00", "Ravi|500.00"));
    EXPECT_THAT(rows("select distinct driver from " + FinTable("rent_entry1")), ElementsAre("Ravi"));

    Typing deposit = receipt;
    deposit.head.insert(deposit.head.begin() + 3, {"Payment Type", "Security"});
    add(deposit, {{"Date", "10/03/2025 09:00:00"}, {"Amount", "800"}});
    clerk.open("security_refund_f").press("Add");
    // Return after the vehicle number makes the screen look up the deposit, which was posted under
    // Ravi while the driver is now Ravi Kumar.
    clerk.enter({{"Date", "31/03/2025 19:00:00"}, {"Branch", "Delhi"}, {"Vehicle No.", "DL1RY1234"}})
        .key(Qt::Key_Return);
    EXPECT_EQ(clerk.shown("Amount"), "800.00");
    clerk.press("Save");
    EXPECT_THAT(messages(), IsEmpty());
    // The refund passes through the driver: the deposit is credited to him and the cash debited,
    // 800 each way, so his balance doesn't change.
    EXPECT_THAT(postings("SR-1"),
                ElementsAre("Advance(Security) Dr 800.00", "Ravi Cr 800.00", "Ravi Dr 800.00", "Cash Cr 800.00"));
}

TEST_F(TwoYears, TheOldYearsVehicleDueFindsMarchUnderTheNameThatYearGivesTheDriver)
{
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    inOldYear();
    EXPECT_TRUE(chargeRentOf("30/03/2025"_day));
    EXPECT_TRUE(chargeRentOf("31/03/2025"_day));
    add(receipt, {{"Date", "31/03/2025 09:00:00"}});
    clerk.open("vehicle_due_reports").enter({{"From Date", "01032025"}, {"To Date", "31032025"}}).press("Ok");
    // Two days of rent make 1000, the receipt takes off 500, and 500 is due. The row shows the
    // driver's present name, though the amounts were posted under the old one.
    EXPECT_THAT(clerk.grid(), ElementsAre("DL1RY1234|Ravi Kumar||01/05/2024|||1000.00|500.00||500.00||500.00"));
    clerk.pick("DL1RY1234");
    EXPECT_EQ(clerk.shown("Closing Balance"), "500.00 Dr");
}

TEST_F(TwoYears, TheOldYearsReceiptReportsKnowADriverRenamedInTheNewYearByHisNewName)
{
    Typing deposit = receipt;
    deposit.head.insert(deposit.head.begin() + 3, {"Payment Type", "Security"});
    add(deposit, {{"Date", "10/05/2024 09:00:00"}, {"Amount", "800"}});
    add(receipt, {{"Date", "11/05/2024 09:00:00"}});
    // Return fills in the amount still held; typing another over it makes a part refund, so 300
    // can be paid first and the other 500 after the rename.
    const auto refund = [&](const QString& date, const QString& amount) {
        clerk.open("security_refund_f").press("Add");
        clerk.enter({{"Date", date}, {"Branch", "Delhi"}, {"Vehicle No.", "DL1RY1234"}}).key(Qt::Key_Return);
        clerk.enter({{"Amount", amount}}).press("Save").press("Close");
    };
    refund("20/05/2024 09:00:00", "300");
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    inOldYear();
    add(receipt, {{"Date", "31/03/2025 09:00:00"}});
    refund("31/03/2025 19:00:00", "500");
    EXPECT_THAT(messages(), IsEmpty());
    clerk.open("security_refund_reports").enter({{"From Date", "01042024"}, {"To", "31032025"}});
    // 300 refunded before the rename and 500 after it come to 800 under one driver.
    EXPECT_THAT(clerk.enter({{"Report Type", "Driver Wise"}, {"Driver", "Ravi Kumar"}}).press("Ok").printed(),
                HasSubstr("Total of Ravi Kumar 800.00"));
    clerk.press("Close");

    clerk.open("payment_receipt_reports").enter({{"From Date", "01042024"}, {"To", "31032025"}});
    // The cases run on one open screen, where a field keeps its entry until it is typed over; so
    // the last one empties Driver. The 1800 is the deposit of 800 and two receipts of 500, one
    // from either side of the rename.
    const std::pair<Clerk::Entries, testing::Matcher<std::string>> cases[] = {
        {{{"Report Type", "Driver Summary"}}, HasSubstr(" 1 Ravi Kumar 1 DL1RY1234 01/05/24 1800.00\nTotal")},
        {{{"Report Type", "Vehicle Summary"}}, HasSubstr(" 1 DL1RY1234 Ravi Kumar 1 1800.00\nTotal")},
        {{{"Report Type", "Driver Wise"}}, HasSubstr("Cash 500.00\nTotal of Ravi Kumar 1800.00")},
        {{{"Report Type", "Date Wise"}, {"Driver", "Ravi Kumar"}}, HasSubstr("Grand Total 1800.00")},
        {{{"Report Type", "Vehicle Not Issued (Security Rcd)"}, {"Driver", ""}}, Not(HasSubstr("Ravi"))}};
    for (const auto& [entries, printed] : cases)
        EXPECT_THAT(clerk.enter(entries).press("Ok").printed(), printed) << testing::PrintToString(entries);
}
