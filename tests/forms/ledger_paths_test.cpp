/*
 * Follows ledgers through several financial years when a name is changed in one of them. Ledgers
 * are kept per year, while the tyre and branch masters and the account lines are shared and refer
 * to a ledger by its name. The tests rename in one year, switch and work on in another. Two rules
 * show: a shared master row carries the latest year's name, and an account line carries the name
 * from the year of its own date.
 */
#include "tests/whole/small_fleet.h"

#include "progs/accounts/chart.h"
#include "progs/core/schema_upgrade.h"
#include "progs/fleet/default_year_jobs.h"
#include "tests/support/older_database.h"

namespace {

/// The small fleet with a second year, where a ledger's account is named by rows that every year shares.
class LedgerPaths : public SmallFleet {
protected:
    // Static, so that the twins test can put both functions into a list of plain function
    // pointers.
    static void inOldYear() { workInYear("2024-2025"); }
    static void inNewYear() { workInYear("2025-2026"); }

    void rename(const QString& ledger, const QString& name)
    {
        clerk.open("accnts_f", {ledger}).press("Edit").enter({{"A/c desc", name}}).press("Save").press("Close");
    }

    // The fields in otherwise are entered after the head and so override it, as the receipts do
    // with their date. A document whose typing has no line leaves the grid untouched.
    void add(const Typing& typing, const Clerk::Entries& otherwise)
    {
        clerk.open(typing.screen).press("Add").enter(typing.head).enter(otherwise);
        if (!typing.line.empty())
            clerk.enterLine(0, typing.line);
        clerk.press("Save").press("Close");
    }

    // Initialised before a test's body runs, so each test starts with 2025-2026 in place.
    const QString newYear = givenNextYear();
};

// The master accepts the latest name, Carrier Co, yet the fitting of 10 March 2025 is charged to
// Carrier, as the ledger is still called in that year.
TEST_F(LedgerPaths, TheOldYearsTyreMasterNamesTheTransporterAsTheLatestYearDoes)
{
    inNewYear();
    rename("Carrier", "Carrier Co");
    inOldYear();
    clerk.open("tyre_f").press("Add").enter({{"Tyre No.", "T9"},
                                             {"Purchase Dt.", "01/04/2024"},
                                             {"Purchase Value", "900"},
                                             {"Tyre Make", "MRF"},
                                             {"Tyre Type", "RADIAL"},
                                             {"Pattern", "LUG"},
                                             {"Branch", "Delhi"},
                                             {"Transporter", "Carrier"}});
    clerk.enterLine(0, {{"Issue Dt.", "10/03/2025"}, {"Vehicle No.", "HR26A5678"}, {"Current Value", "900"}});
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Carrier is the ledger that the Financial Year 2025-2026 calls "
                                                   "Carrier Co.")));
    clerk.enter({{"Transporter", "Carrier Co"}}).press("Save").press("Close");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(postings("TI-1"), ElementsAre("Carrier Dr 900.00", "Purchase Tyre Cr 900.00"));

    // So a later rename in the new year reaches it, and a fitting there is charged under the new name.
    inNewYear();
    rename("Carrier Co", "Carrier Ltd");
    EXPECT_THAT(rows("select tran_name from tyre"), ElementsAre("Carrier Ltd"));
    clerk.open("tyre_f").press("Edit").enterLine(0, {{"Current Value", "800"}, {"Return Dt.", "01/04/2025"}});
    clerk.enterLine(1, {{"Issue Dt.", "02/04/2025"}, {"Vehicle No.", "HR26A5678"}}).press("Save");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(rows(R"(select ac_desc, "date", amount from fatrns where book_type = 'TI' and drcr = 'Dr')"),
                ElementsAre("Carrier Ltd|02/04/2025|800.00"));
}

// The shared branch row names Cash Box, which the old year does not know. Changing the phone must
// neither be refused for that nor write the old year's Cash back.
TEST_F(LedgerPaths, ABranchIsEditedInTheOldYearAfterTheNewYearRenamedItsCash)
{
    inNewYear();
    rename("Cash", "Cash Box");
    inOldYear();
    clerk.open("branch_f").press("Edit").enter({{"Phone", "12345"}}).press("Save");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(rows("select cash_ac, phone from branch"), ElementsAre("Cash Box|12345"));
}

TEST_F(LedgerPaths, TwinsOfAnOlderDatabaseArePartedInLedgerMaster)
{
    for (const auto year : {inOldYear, inNewYear}) {
        year();
        givenLedger("Émile", "Sundry Debtors");
        givenLedger("émile", "Sundry Debtors");
    }
    inOldYear();
    // One entry for each twin, so exactly one line carries the new name whichever of them is
    // renamed.
    givenEntry("JB", 1, "10/05/2024"_at, "Émile", "Cash", "100"_rs);
    givenEntry("JB", 2, "10/05/2024"_at, "émile", "Cash", "200"_rs);
    makeDatabaseOlder();
    conversation.answers = {true};
    updateSoftware();
    EXPECT_THAT(messages(), Contains(HasSubstr("differ only in the capitals")));

    // As the message says: rename one of the pair in Ledger Master.
    clerk.open("accnts_f", {"émile"});
    // Which twin the screen opens is left open; what it shows decides the spelling expected to
    // remain.
    const QString shown = clerk.shown("A/c desc");
    clerk.press("Edit").enter({{"A/c desc", "Emile Two"}}).press("Save").press("Close");
    messages();
    // A rename made in the old year has to reach the ledgers of both years and leave the other
    // twin alone.
    for (const QString& ledgers : {FinTable("mast"), yearTable("mast", newYear)})
        EXPECT_THAT(rows("select ac_desc from " + ledgers + " where ac_desc like '%mile%' order by ac_desc"),
                    ElementsAre("Emile Two", shown == "Émile" ? "émile" : "Émile"))
            << ledgers.toStdString();
    EXPECT_EQ(count("fatrns", "ac_desc = 'Emile Two'"), 1);
}

// The receipt is entered in 2024-2025 but dated April 2025, so its lines use the name of
// 2025-2026, Ravi Kumar. The third year's RK must not get in, neither on an edit nor for a new
// receipt.
TEST_F(LedgerPaths, AnAprilReceiptOfTheOldYearIsEditedAfterTheThirdYearRenamedItsDriver)
{
    inNewYear();
    rename("Ravi", "Ravi Kumar");
    inOldYear();
    add(receipt, {{"Date", "02/04/2025 09:00:00"}});
    EXPECT_THAT(postings("DR-1"), ElementsAre("Cash Dr 500.00", "Ravi Kumar Cr 500.00"));

    // The year's end steps a year later, and a rename in the latest year.
    givenNextYear();
    workInYear("2026-2027");
    rename("Ravi Kumar", "RK");
    inOldYear();
    clerk.open(receipt.screen, {1}).press("Edit").enter({{"Amount", "450"}}).press("Save").press("Close");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(postings("DR-1"), ElementsAre("Cash Dr 450.00", "Ravi Kumar Cr 450.00"));
    add(receipt, {{"Date", "03/04/2025 09:00:00"}});
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(postings("DR-2"), ElementsAre("Cash Dr 500.00", "Ravi Kumar Cr 500.00"));

    // So too the middle year's rent of a March day.
    inNewYear();
    // The reverse case: entered in 2025-2026, 31 March 2025 belongs to the year before, where he
    // is still Ravi.
    clerk.open("rent_entry_f").press("Add").enter({{"Date", "31032025"}}).press("Save").press("Close");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(rows("select ac_desc from fatrns where book_type = 'RE' and drcr = 'Dr'"), ElementsAre("Ravi"));
}

TEST_F(LedgerPaths, ADocumentDeletedAtAnotherWorkstationIsNotOpenedInItsPlace)
{
    // Voucher 1 stays in the table as the neighbour that could be shown by mistake in place of the
    // deleted voucher 2.
    add(cashVoucher, {});
    add({cashVoucher.screen, cashVoucher.head, {{"Account Description", "Carrier"}, {"Amount", "50"}}}, {});
    clerk.open("ledger_dwise_f", {"01/04/2024"_day, "31/03/2025"_day, "ac_desc", "Carrier"});
    // The voucher goes while the ledger still lists it, so the pick leads to a number that no
    // longer exists.
    deleteRows(FinTable("books_cp"), "ref_no = 2"); // at another workstation
    deleteRows(FinTable("books_cp1"), "ref_no = 2");
    deleteRows("fatrns", "book_type = 'CP' and ref_no = 2");
    clerk.pick("50.00");
    EXPECT_THAT(statuses(), Contains("No Record Found."));
    EXPECT_EQ(clerk.shown("Voucher Date"), "");
    EXPECT_FALSE(clerk.press("Edit").canUse("Save"));
}

} // namespace
