/*
 * Plays a clerk at the rental screens: vehicle issues, daily rent, receipts, deposit refunds,
 * reposting and the choice of the default year. The Hire constructor fills the tables, a test
 * types into screens through clerk, and the outcome is read back as messages, stored rows, account
 * lines and printed text. VehicleIssues, Receipts and Refunds are further names for Hire and share
 * its data, while Reposts adds to it. Since messages() hands over what was said since its previous
 * call, the order of those calls decides what a later expectation sees.
 */
#include "tests/support/clerk.h"

#include "progs/fleet/default_year_jobs.h"
#include "progs/funcpr/posting_engine.h"

/// Ravi has had DL1RY1234 since 1 May at a daily rent; Amit has DL1RY5678 under a scheme without one.
class Hire : public Office {
protected:
    Hire()
    {
        givenBranch(1, "MAIN");
        // DL1RY9999 gets no issue here, which leaves it free for the tests that issue a vehicle
        // themselves.
        for (const char* vehicle : {"DL1RY1234", "DL1RY5678", "DL1RY9999"})
            givenVehicle(vehicle);
        givenDriver("Ravi", {{"fath_name", "Mohan Lal"}});
        givenDriver("Amit");
        // With working false he is missing from the driver list, and typing his name brings
        // "Driver not found."
        givenDriver("Gone", {{"working", false}});
        insert("slab", {{"slab", "DAILY"}, {"rent", 500}, {"working", true}});
        insert("slab", {{"slab", "FREE"}, {"rent", 0}, {"working", true}});
        insert("rec_type", {{"rec_type", "CASH"}});
        insert("rec_type", {{"rec_type", "HAND"}});
        // These two become issues 1 and 2. Tests rely on that: a clash on DL1RY1234 names issue 1,
        // and the next issue saved is number 3.
        givenIssue("DL1RY1234", "Ravi", "01/05/2024"_at, "500"_rs);
        givenIssue("DL1RY5678", "Amit", "01/05/2024"_at, "0"_rs, {{"slab", "FREE"}});
    }

    /// Fills a new receipt of 10 May as far as its vehicle.
    Clerk& beginReceipt(const QString& vehicle = "DL1RY1234", const QString& type = "Scheme")
    {
        // A second receipt in the same test goes on in the screen that is already open.
        if (clerk.screenName() != "payment_receipt_f")
            clerk.open("payment_receipt_f");
        // The date goes in first, because a driver entered without one is refused with "Enter
        // Voucher Date first."
        return clerk.press("Add").enter({{"Date", "10/05/2024 15:30:00"},
                                         {"Receipt Type", "CASH"},
                                         {"Branch", "MAIN"},
                                         {"Payment Type", type},
                                         {"Vehicle No.", vehicle}});
    }

    static Texts receipts(const QString& columns)
    {
        return rows("select " + columns + " from " + FinTable("payment_receipt") + " order by voucher_no");
    }
};

using VehicleIssues = Hire;

// The first five messages answer, in turn, a save with just the date, a vehicle still out on issue
// 1, the driver who is not working, the unknown scheme WEEKLY and the rent of -1. Lower-case
// dl1ry9999 and daily are accepted and stored in capitals.
TEST_F(VehicleIssues, AVehicleIsIssuedReturnedAndItsIssueDeleted)
{
    clerk.open("veh_issue_f").press("Add").enter({{"Issue Date", "10/05/2024 14:00:00"}}).press("Save");
    clerk.enter({{"Vehicle No.", "DL1RY1234"}}).enter({{"Vehicle No.", "dl1ry9999"}, {"Driver", "Gone"}});
    clerk.key(Qt::Key_F1);
    EXPECT_THAT(clerk.list(), ElementsAre(">Amit", "Ravi"));
    clerk.pick("Ravi").enter({{"Scheme", "WEEKLY"}}).enter({{"Scheme", "daily"}});
    EXPECT_EQ(clerk.shown("Rent"), "500.00");
    clerk.enter({{"Rent", "-1"}}).enter({{"Rent", "450"}, {"Stock Issue", "Jack, spare wheel"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Vehicle No. can't be left blank", "Vehicle is already issed at issue no 1",
                                        "Driver not found.", "Slab not found.", "Invalid Entry"));

    // Entering the issue's own vehicle again is no clash. The return may fall on the very second
    // of the issue but not before it: 13:59:59 is refused against 14:00:00, and so is moving the
    // issue to 14:00:01 afterwards.
    clerk.press("Edit").enter({{"Vehicle No.", "DL1RY9999"}, {"Return Date", "10/05/2024 13:59:59"}});
    clerk.enter({{"Return Date", "10/05/2024 14:00:00"}, {"Issue Date", "10/05/2024 14:00:01"}});
    clerk.enter({{"Issue Date", "10/05/2024 14:00:00"}}).press("Save").snapshot("veh_issue_f");
    EXPECT_THAT(messages(), ElementsAre("Date should be greater then 10/05/2024 14:00:00",
                                        "Date should be less then 10/05/2024 14:00:00"));
    EXPECT_THAT(rows("select veh_no, driver, slab, rent, ret_dt, user_id from veh_issue where iss_no = 3"),
                ElementsAre("DL1RY9999|Ravi|DAILY|450.00|10/05/2024 14:00:00|SUPER"));

    clerk.answering({true}).press("Delete");
    messages();
    EXPECT_THAT(userLog(),
                ElementsAre("Vehicle Issue Entry", "Vehicle Issue Added : 3 No : DL1RY9999",
                            "Vehicle Issue Edited : 3 No : DL1RY9999", "Vehicle Issue Deleted : 3 No : DL1RY9999"));
}

// The vehicle is free when it is typed and taken before Save, so the check made on leaving the
// field has to be made again while saving.
TEST_F(VehicleIssues, AVehicleIssuedElsewhereMeanwhileIsRefusedAtSave)
{
    clerk.open("veh_issue_f")
        .press("Add")
        .enter({{"Vehicle No.", "DL1RY9999"}, {"Driver", "Ravi"}, {"Scheme", "FREE"}});
    givenIssue("DL1RY9999", "Amit", "02/05/2024"_at, "500"_rs);
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre("Vehicle is already issed at issue no 3"));
    EXPECT_EQ(count("veh_issue"), 3);
}

// The rent of 1 April 2025 was charged while working in the year before, so the new year must look
// into the other years' tables too. The first refusal comes on typing that date, the second at
// Save, because 2 April was still open when it was typed.
TEST_F(Hire, TheRentOfADayIsEnteredInOneYearOnly)
{
    chargeRentOf("01/04/2025"_day);
    givenNextYear();
    workInYear("2025-2026");
    clerk.open("rent_entry_f").press("Add").enter({{"Date", "01/04/2025"}}).enter({{"Date", "02/04/2025"}});
    // Stands for someone charging 2 April meanwhile. The row lands in a year other than the one
    // worked in, which is why the count below stays 0.
    insertNumbered(tablesOfEveryYear("rent_entry")[0], {{"entry_dt", "02/04/2025"_at}}, "entry_no");
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre("Date Already Exists.", "Date Already Exists."));
    EXPECT_EQ(count(FinTable("rent_entry")), 0);
}

using Receipts = Hire;

TEST_F(Receipts, AReceiptIsTakenFromTheKeyboardMovedAndDeleted)
{
    // This day's rent of 500 is the balance that the screen proposes as Ravi's amount; nothing
    // below types it.
    chargeRentOf("09/05/2024"_day);
    clerk.open("payment_receipt_f").key(Qt::Key_Return);
    // Return leaves each field. The date needs no separators, "c" is enough for CASH, and an empty
    // text keeps what the screen proposes. The final 20 is the discount.
    for (const char* typed : {"10052024153000", "c", "", "", "m", "", "", "dl1ry1234", "", "", "20"})
        clerk.type(typed).key(Qt::Key_Return);
    clerk.key(Qt::Key_S, Qt::AltModifier);
    EXPECT_THAT(receipts("rec_type, rec_sl_no, payment_mode, payment_type, driver_id, server_id, user_id"),
                ElementsAre("CASH|1|Cash|Scheme|1|0|SUPER"));
    EXPECT_THAT(postings("DR-1"),
                ElementsAre("Cash Dr 500.00", "Ravi Cr 500.00", "Discount Dr 20.00", "Ravi Cr 20.00"));

    // The edit has to replace the four lines, not add to them: Cheque moves the money from Cash to
    // Bank, a discount of 0 drops the second pair, and the two lines left take the new date and
    // cheque number.
    clerk.press("Edit").enter({{"Date", "11/05/2024 09:00:00"}, {"Payment Mode", "Cheque"}, {"Driver", "Ravi"}});
    clerk.enter({{"Discount", "0"}, {"Cheque No.", "4411"}}).press("Save");
    EXPECT_THAT(rows(R"(select "date", ac_desc, amount, chq_no from fatrns where book_type = 'DR' order by e_no)"),
                ElementsAre("11/05/2024 09:00:00|Bank|500.00|4411", "11/05/2024 09:00:00|Ravi|500.00|4411"));

    clerk.answering({true}).press("Delete");
    messages();
    EXPECT_THAT(postings("DR-1"), IsEmpty());
    EXPECT_THAT(userLog(), ElementsAre("Payment Receipt Voucher", "Payment Receipt Added : 1",
                                       "Payment Receipt Edited : 1", "Payment Receipt Deleted : 1"));
}

// Saves after each added field, so the checks show in their order. Ravi starts 70 in credit, which
// makes the balance proposed as the amount negative, and Save answers "Invalid Entry."
TEST_F(Receipts, SaveAsksForWhatIsMissingOrWrong)
{
    givenEntry("CR", 1, "02/05/2024"_at, "Cash", "Ravi", "70"_rs);
    clerk.open("payment_receipt_f").press("Add").enter({{"Date", "10/05/2024 15:30:00"}}).press("Save");
    const Clerk::Entries steps{{"Branch", "MAIN"}, {"Receipt Type", "CASH"}, {"Driver", "Ravi"}};
    for (const auto& step : steps) {
        const size_t said = conversation.said.size();
        clerk.enter({step}).press("Save");
        if (conversation.said.size() == said) // the driver's balance, proposed as the cursor left, is shown first
            clerk.press("Save");
    }
    EXPECT_THAT(messages(), ElementsAre("Branch can't be left blank", "Receipt Type can't be left blank",
                                        "Vehicle No. can't be left blank", "Invalid Entry."));

    // The 0 typed here does not last, because the balance is proposed again afterwards. It has to
    // be entered once more, and is then refused as blank.
    clerk.enter({{"Amount", "0"}, {"Vehicle No.", "DL1RY1234"}}).press("Save"); // shows the balance that it proposes
    clerk.press("Save");
    clerk.enter({{"Amount", "0"}}).press("Save").enter({{"Amount", "100"}, {"Returned", "1"}}).press("Save");
    // The return date is compared by day: 9 May is refused, 10 May passes although the receipt is
    // timed 15:30. Setting Returned back to 0 drops the date, so ret_dt ends empty.
    clerk.enter({{"Return Date", "09/05/2024"}})
        .enter({{"Return Date", "10/05/2024"}, {"Returned", "0"}})
        .press("Save");
    EXPECT_THAT(messages(),
                ElementsAre("Invalid Entry.", "Amount can't be left blank in Amount/Discount.",
                            "Returned Date can't be left blank", "Date should be greater then Voucher Dt."));
    EXPECT_THAT(receipts("amount, returned, ret_dt"), ElementsAre("100.00|0|"));
}

// Save pressed in Driver makes the cursor leave that field, which fills in an amount the clerk has
// not seen. That Save stops after showing it, and the next one stores.
TEST_F(Receipts, WhatLeavingAFieldProposesIsShownBeforeASaveStoresIt)
{
    givenEntry("JB", 1, "02/05/2024"_at, "Ravi", "Cash", "500"_rs);
    clerk.open("payment_receipt_f")
        .press("Add")
        .enter({{"Date", "10/05/2024 15:30:00"},
                {"Receipt Type", "CASH"},
                {"Branch", "MAIN"},
                {"Payment Type", "Scheme"},
                {"Vehicle No.", "DL1RY1234"}});
    ASSERT_EQ(clerk.cursor(), "Driver");
    EXPECT_EQ(clerk.press("Save").shown("Amount"), "500.00"); // Ravi's balance, which leaving his name proposes
    EXPECT_EQ(count(FinTable("payment_receipt")), 0);
    clerk.press("Save");
    EXPECT_THAT(receipts("amount"), ElementsAre("500.00"));
}

// Receipt numbers count per receipt type, so CASH 2 is accepted beside HAND 2 while CASH 1 is
// taken. Manual numbers ignore capitals, so m1 collides with M1.
TEST_F(Receipts, NumbersTakenAtAnotherWorkstationAreRefusedAtSave)
{
    insert("payment_receipt", {{"rec_type", "HAND"}, {"rec_sl_no", 2}});
    beginReceipt("DL1RY1234", "Convenience").enter({{"Man.Rec.No.", "m1"}});
    insert("payment_receipt", {{"rec_type", "CASH"}, {"rec_sl_no", 1}, {"man_rec_no", "M1"}});
    clerk.press("Save").enter({{"Receipt No.", "2"}}).press("Save").enter({{"Man.Rec.No.", "m2"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Receipt No. already entered.", "Manual Receipt No. Already Exists."));
    EXPECT_EQ(receipts("rec_sl_no, amount").back(), "2|30.00");
    // A Convenience receipt is stored without account lines.
    EXPECT_EQ(count("fatrns"), 0);
}

// With 3 entry days the limit is three days back, counted in whole days: the last moment of the
// day before is refused, midnight at the start of the earliest day is accepted.
TEST_F(Receipts, AClerkMayNotDateOneFurtherBackThanHerEntryDays)
{
    const QDate earliest = GiveSQLDate().addDays(-3);
    workAs("ASHA", {"payment_receipt_f"}, {1}, 3);
    clerk.open("payment_receipt_f").press("Add").enter({{"Date", DateTime::endOf(earliest.addDays(-1)).text()}});
    clerk.enter({{"Date", DateTime(earliest).text()}}).enter({{"Date", ""}, {"Driver", "Ravi"}});
    EXPECT_THAT(messages(),
                ElementsAre("You can enter up to " + dateText(earliest).toStdString(), "Enter Voucher Date first."));
}

TEST_F(Receipts, ThePrintFollowsTheSchemeAndNoCardNumberIsKept)
{
    beginReceipt().enter({{"Payment Mode", "Credit Card"}, {"Amount", "1250.50"}, {"Discount", "20"}});
    clerk.enter({{"Bank Name", "State Bank"}, {"Credit Card No.", "4111111111111234 12/26"}, {"Notes", "Night shift"}});
    clerk.press("Save").snapshot("payment_receipt_f");
    // Looks beyond the receipt itself, because account lines carry the card text too.
    EXPECT_THAT(everything(), Not(Contains(HasSubstr("41111111"))));
    EXPECT_THAT(clerk.press("Print").printed(), testing::AllOf(HasSubstr("Mohan Lal"), HasSubstr("XXXXXXXXXXXX1234"),
                                                               HasSubstr("1250.50"), Not(HasSubstr("No Daily Rent"))));

    beginReceipt("DL1RY5678").enter({{"Amount", "300"}}).press("Save");
    // Amit's scheme charges no daily rent, so the receipt itself has to credit the rental income.
    EXPECT_THAT(postings("DR-2"), Contains("Vehicle Rental Cr 300.00"));
    EXPECT_THAT(clerk.press("Print").printed(), testing::AllOf(HasSubstr("No Daily Rent"), HasSubstr("CASH-2")));
}

// Rows holding the full number are masked by a plain Edit and Save, both in the receipt and in its
// account lines. The 12/26 after the number stays.
TEST_F(Receipts, AnOlderOneLosesItsWholeCardNumberWhenItIsSavedAgain)
{
    beginReceipt().enter({{"Amount", "100"}}).press("Save");
    Update_On_Sql(FinTable("payment_receipt"), {{"credit_card_no", "4111111111111234 12/26"}});
    Update_On_Sql("fatrns", {{"particular", "Credit Card No. 4111111111111234 12/26"}});
    clerk.press("Edit").press("Save");
    EXPECT_THAT(rows("select distinct particular from fatrns"), ElementsAre("Credit Card No. XXXXXXXXXXXX1234 12/26"));
    EXPECT_THAT(receipts("credit_card_no"), ElementsAre("XXXXXXXXXXXX1234 12/26"));
}

using Refunds = Hire;

// Of a deposit of 800 the first refund pays 600, so the next one proposes 200. Amit has paid no
// deposit, and his refund is refused for want of an amount.
TEST_F(Refunds, WhatIsLeftOfTheDepositIsProposedAndPaidOut)
{
    beginReceipt("DL1RY1234", "Security").enter({{"Amount", "800"}}).press("Save").press("Close");
    // 1 April 2025 lies past the year's end and is refused; 31 March at 18:00 passes, so the limit
    // is not the midnight that begins the last day.
    clerk.open("security_refund_f").press("Add").enter({{"Date", "01/04/2025 10:00:00"}});
    clerk.enter({{"Date", "31/03/2025 18:00:00"}, {"Man.Rec.No.", "R1"}, {"Branch", "MAIN"}});
    clerk.enter({{"Payment Mode", "Cheque"}, {"Vehicle No.", "DL1RY1234"}}).key(Qt::Key_Return);
    EXPECT_EQ(clerk.shown("Amount"), "800.00");
    clerk.enter({{"Amount", "600"}, {"Cheque No.", "9001"}}).press("Save").snapshot("security_refund_f");
    EXPECT_THAT(clerk.press("Print").printed(), testing::AllOf(HasSubstr("Six Hundred"), HasSubstr("9001")));

    clerk.press("Edit").enter({{"Payment Mode", "Cash"}}).press("Save");
    // The refund passes through Ravi's ledger: he is credited from the deposit account and debited
    // with the cash, so his own balance does not move.
    EXPECT_THAT(postings("SR-1"),
                ElementsAre("Advance(Security) Dr 600.00", "Ravi Cr 600.00", "Ravi Dr 600.00", "Cash Cr 600.00"));
    EXPECT_EQ(count("fatrns", "chq_no <> ''"), 0);

    clerk.press("Add").enter({{"Date", "31/03/2025 19:00:00"}, {"Man.Rec.No.", "r1"}});
    clerk.enter({{"Man.Rec.No.", ""}, {"Branch", "MAIN"}, {"Driver", "Amit"}}).press("Save");
    EXPECT_EQ(clerk.enter({{"Driver", "Ravi"}}).shown("Amount"), "200.00");
    EXPECT_THAT(messages(), ElementsAre("Date should be less then 31/03/2025", "Manual Receipt No. Already Exists.",
                                        "Amount can't be left blank"));
}

// Sets the reposting screen to 9 and 10 May over rents that are posted and receipts that are not,
// so a test can damage the lines and see what is restored.
class Reposts : public Hire {
protected:
    Reposts()
    {
        // Gives Amit a vehicle at 300 a day beside his free one, so a day's rent has three lines:
        // Ravi 500, Amit 300 and the income.
        givenIssue("DL1RY0001", "Amit", "01/05/2024"_at, "300"_rs);
        chargeRentOf("09/05/2024"_day);
        chargeRentOf("10/05/2024"_day);
        // The moments probe the period's edges: 23:59:59 on 10 May is inside, midnight of 11 May
        // outside. Inserted straight into the table, the receipts bring no account lines with
        // them.
        for (const DateTime& moment : {"09/05/2024 10:00:00"_at, "10/05/2024 23:59:59"_at, "11/05/2024"_at}) {
            insert("payment_receipt", {{"voucher_dt", moment},
                                       {"payment_type", "Scheme"},
                                       {"ac_desc", "Cash"},
                                       {"veh_no", "DL1RY5678"},
                                       {"driver", "Amit"},
                                       {"amount", 100}});
        }
        // A wrong posting of receipt 1, worth 1 instead of 100. A full repost replaces it; Check
        // existing leaves it.
        givenEntry("DR", 1, "09/05/2024 10:00:00"_at, "Cash", "Amit", "1"_rs);
        clerk.open("add_accounts_entry_f").enter({{"From Date", "09/05/2024"}, {"To", "10/05/2024"}});
        clerk.enter({{"Payment Receipt", "1"}, {"Rent Entry", "1"}});
    }

    static Texts rentLines()
    {
        // amt_adj is read along, so a repost that restored the amounts but lost the adjustments
        // would show.
        return rows(
            R"(select e_no, "date", ac_desc, amount, amt_adj from fatrns where book_type = 'RE' order by 1, 2)");
    }
};

TEST_F(Reposts, ThePeriodIsPostedAfreshAndRentKeepsItsAdjustments)
{
    // The vehicle was back before the receipts' dates, yet they still post as rental income: the
    // issue that decides this is found even after its return.
    Update_On_Sql("veh_issue", {{"ret_dt", "02/05/2024"_at}}, keyIs("veh_no", "DL1RY5678"));
    insert("fatrns1", {{"ref_no1", "RE-1/2"}, {"no1_dt", "09/05/2024"_at}, {"ref_no2", "CR-1/2"}, {"amount", 50}});
    AddTrans_E_no("RE-1", "09/05/2024"_at);
    // Dated inside the period but without a rent entry in this year's table, so it is neither
    // counted among the 2 entries nor removed.
    givenEntry("RE", 365, "10/05/2024"_at, "Ravi", "Vehicle Rental", "9"_rs); // entered in another year's tables
    const Texts before = rentLines();
    // Spoils Amit's 300 after the lines were read, so equality at the end means that the repost
    // put it back.
    replaceValue("fatrns", "amount", 300, 3);

    clerk.snapshot("add_accounts_entry_f").answering({true, true}).press("Ok");
    EXPECT_THAT(messages(), ElementsAre("Are you sure wants to Update 2 Payment Receipt Entries?",
                                        "Are you sure wants to Update 2 Rent Entries?", "Updated."));
    EXPECT_THAT(postings("DR-1"),
                ElementsAre("Amit Dr 100.00", "Vehicle Rental Cr 100.00", "Cash Dr 100.00", "Amit Cr 100.00"));
    EXPECT_THAT(postings("DR-3"), IsEmpty());
    EXPECT_EQ(rentLines(), before);
}

TEST_F(Reposts, CheckExistingPostsOnlyWhatHasNoLines)
{
    const Texts before = rentLines();
    DelTrans(2, "RE");
    // Same number, other date: receipt 2 is of 10 May, this entry of 9 May. It must not pass for
    // the posting of receipt 2, so the number alone cannot decide.
    givenEntry("DR", 2, "09/05/2024"_at, "Bank", "Ravi", "9"_rs); // another year's receipt of that number
    clerk.enter({{"Check existing", "1"}}).answering({true, true}).press("Ok");
    EXPECT_EQ(messages().back(), "Updated.");
    EXPECT_THAT(postings("DR-1"), ElementsAre("Cash Dr 1.00", "Amit Cr 1.00"));
    EXPECT_THAT(postings("DR-2"), Contains("Cash Dr 100.00"));
    EXPECT_EQ(rentLines(), before);
}

// No leaves the tables as they were. A failure on the second day keeps the first day's lines,
// stores none of the second's and ends without "Updated."
TEST_F(Reposts, NoOrAFailureEndsItAndTheDaysDoneStayDone)
{
    DelTrans(1, "RE");
    DelTrans(2, "RE");
    const Texts before = everything();
    // The receipts are of type Scheme, so Security finds 0 of them and the rent is left as the
    // source of the inserts counted for the failure below.
    clerk.enter({{"Payment Type", "Security"}}).answering({false}).press("Ok");
    EXPECT_EQ(everything(), before);
    failStatement("insert into fatrns", 2); // the second day's lines
    clerk.answering({true, true}).press("Ok");
    EXPECT_THAT(messages(), testing::AllOf(Contains(HasSubstr("0 Payment Receipt")), Not(Contains("Updated."))));
    EXPECT_EQ(postings("RE-1").size(), 3);
    EXPECT_THAT(postings("RE-2"), IsEmpty());
}

// With defa_comp false, Set posts nothing. With it true a failing job is reported, leaves no
// account lines and keeps the screen open, so Set can be pressed again.
TEST_F(Hire, SettingTheDefaultYearRunsItsJobsAndStaysOpenWhenOneFails)
{
    Update_On_Sql("company", {{"auto_update_driver", true}, {"auto_update_driver_date", GiveSQLDate()}});
    Update_On_Sql("fin_year", {{"defa_comp", false}});
    clerk.open("set_year_f").press("Set");
    Update_On_Sql("fin_year", {{"defa_comp", true}});
    failStatement("insert into " + FinTable("rent_entry1"));
    EXPECT_EQ(clerk.open("set_year_f").press("Set").screenName(), "set_year_f");
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("The test made this statement fail.")));
    EXPECT_EQ(count("fatrns"), 0);

    EXPECT_NE(clerk.press("Set").screenName(), "set_year_f");
    // One day's rent makes Ravi's debit of 500 and the income's credit; Amit's rent of 0 makes no
    // line.
    EXPECT_EQ(count("fatrns"), 2);
}
