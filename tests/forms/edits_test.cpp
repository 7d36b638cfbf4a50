/*
 * Drives the entry screens through a simulated clerk and checks what a save does to the books when
 * the data behind a screen has changed, or when nothing has been changed at all. The constants
 * describe entries as header fields plus one grid line, and begin() types them into a new
 * document. A test then usually changes the tables directly with SQL, standing in for another
 * workstation, presses Save or Edit, and compares messages, postings and table rows. Links between
 * postings (fatrns1, amt_adj) and clearing dates (reco_dt) get special attention, because a save
 * that posts a document again can lose them.
 */
#include "tests/whole/small_fleet.h"

#include "libs/screens/screen.h"
#include "progs/fleet/default_year_jobs.h"
#include "progs/funcpr/posting_engine.h"

namespace {

// Compared as a whole string, so a changed wording of the refusal fails the tests that use it.
const std::string lostRow = "It seems record has been deleted or edited by some other users!";

// A Typing holds the screen, the header entries in typing order, and the entries of the first grid
// line.
const Typing purchase{"purchase_f",
                      {{"Date", "10052024"},
                       {"Branch", "Delhi"},
                       {"Party Name", "Auto Parts"},
                       {"Purchase Account", "Spares Bought"},
                       {"Invo. No.", "B7"}},
                      {{"Category", "Spares"}, {"Item Code", "OIL"}, {"Qty.", "5"}}};
// The amount is deliberately not quantity times rate: 3 x 200 is 600, but 500 is typed. A later
// pass through the fields that worked the amount out again would therefore show up as a changed
// figure.
const Typing repair{"veh_exp_f",
                    {{"Date", "10052024"}, {"Branch", "Delhi"}, {"Dr. A/c", "Vehicle Repairs"}, {"Cr. A/c", "Bank"}},
                    {{"Vehicle No.", "DL1RY1234"},
                     {"Category", "Spares"},
                     {"Qty.", "3"},
                     {"Rate", "200"},
                     {"Amount", "500"},
                     {"Remarks", "Clutch"}}};
// The line is empty, so begin() leaves the grid alone for this screen. The date carries a time
// here, unlike the eight digits typed for the other documents.
const Typing refund{
    "security_refund_f",
    {{"Date", "10/05/2024 15:30:00"}, {"Branch", "Delhi"}, {"Vehicle No.", "DL1RY1234"}, {"Amount", "500"}},
    {}};
const Typing tyres{
    "tyre_p_f",
    {{"Date", "10052024"}, {"Party Name", "Tyre House"}, {"Invo. No.", "T7"}, {"Branch", "Delhi"}},
    {{"Tyre Make", "MRF"}, {"Tyre Type", "RADIAL"}, {"Pattern", "RIB"}, {"Tyre No.", "T1"}, {"Amount", "500"}}};
const Typing retread{"tyre_r_f",
                     {{"Date", "10052024"}, {"Party Name", "Tyre House"}, {"Invo. No.", "R7"}, {"Branch", "Delhi"}},
                     {{"Tyre No.", "R9"}, {"Amount", "500"}}};
const Typing tyre{"tyre_f",
                  {{"Tyre No.", "T5"},
                   {"Purchase Dt.", "01/04/2024"},
                   {"Purchase Value", "500"},
                   {"Tyre Make", "MRF"},
                   {"Tyre Type", "RADIAL"},
                   {"Pattern", "LUG"},
                   {"Branch", "Delhi"},
                   {"Transporter", "Carrier"}},
                  {{"Issue Dt.", "10/05/2024"}, {"Vehicle No.", "HR26A5678"}}};
const Typing rent{"rent_entry_f", {{"Date", "10052024"}}, {{"Amount", "250"}}};
const Typing issue{
    "veh_issue_f", {{"Vehicle No.", "HR26A5678"}, {"Driver", "Ravi"}, {"Scheme", "DAILY"}, {"Rent", "800"}}, {}};

} // namespace

/// What a save does while other windows and workstations change the books, and when the clerk has changed nothing.
class Edits : public SmallFleet {
protected:
    // Opens the screen, starts a new document and types it, but does not save, so a test can still
    // change the tables before it presses Save. It returns the clerk for further chaining; with an
    // empty line it stops after the header.
    Clerk& begin(const Typing& typing)
    {
        clerk.open(typing.screen).press("Add").enter(typing.head);
        return typing.line.empty() ? clerk : clerk.enterLine(0, typing.line);
    }

    /// Edit, Enter all the way to Save, and Save.
    void saveAgain()
    {
        clerk.press("Edit");
        // The limit of 100 keys keeps a screen whose cursor never reaches Save from hanging the
        // run. In that case the last Return does not save, and the assertion below reports it.
        for (int key = 0; key < 100 && clerk.cursor() != "Save"; ++key)
            clerk.key(Qt::Key_Return);
        clerk.key(Qt::Key_Return);
        // Save being unusable is the sign that the entry was stored. A failing ASSERT leaves only
        // this helper, so the calling test goes on to its own checks.
        ASSERT_FALSE(clerk.canUse("Save"));
    }

    /// Matches 100 of a document's line with an entry of its own, and clears all of the document's lines.
    static void givenMatchedAndCleared(const QString& document, const QString& ledger)
    {
        // The document must already have a posting in this ledger, since the first row found is
        // used without a check.
        const Row line = UseTable("fatrns", Sql::all({keyIs("ref_no1", document), keyIs("ac_desc", ledger)}))[0];
        // The number of posted rows serves as the number of the new JB entry, so a second call
        // gets a fresh number as long as the table has grown in between.
        const qint64 number = count("fatrns");
        const DateTime day = "20/05/2024"_at;
        givenEntry("JB", number, day, ledger, "Capital", "100"_rs);
        // The ledger named first in givenEntry gets the first posting, so the key ending in /1 is
        // the counterpart in the same ledger.
        const Value other = documentKey("JB", number) + "/1";
        // One link is stored as two mirrored rows, so that it can be found through ref_no1 from
        // either side. A test that expects no link must therefore see both rows gone.
        insert("fatrns1", {{"ref_no1", line["e_no"]},
                           {"no1_dt", line["date"]},
                           {"ref_no2", other},
                           {"no2_dt", day},
                           {"amount", 100}});
        insert("fatrns1", {{"ref_no2", line["e_no"]},
                           {"no2_dt", line["date"]},
                           {"ref_no1", other},
                           {"no1_dt", day},
                           {"amount", 100}});
        // Both matched postings carry the adjusted 100, whereas the clearing date goes on the
        // lines of the document alone and not on the JB entry.
        Update_On_Sql("fatrns", {{"amt_adj", 100}}, oneOf("e_no", {line["e_no"], other}));
        Update_On_Sql("fatrns", {{"reco_dt", day}}, keyIs("ref_no1", document));
    }

    // Gives one text per posting in key order, as ledger, adjusted amount and clearing date.
    // "Cash|100.00|20/05/2024" is a matched and cleared line, and "Discount|0.00|" is one with
    // neither mark.
    static Texts marks(const QString& document)
    {
        return rows("select ac_desc, amt_adj, reco_dt from fatrns" + where(keyIs("ref_no1", document)) +
                    "order by e_no");
    }
};

TEST_F(Edits, AnEditStartsFromWhatIsStoredAndNeverWritesOverALaterChange)
{
    insert("vehicle1", {{"veh_no", "DL1RY1234"}, {"ch_type", "PERMIT"}, {"exp_dt", "30/04/2024"_at}});
    clerk.open("vehicle_f");
    // The screen is already showing 30/04/2024 when the stored date moves on a year. Edit must
    // read the row afresh, or the unchanged Save that follows would put the old date back.
    RunOnSql({"update vehicle1 set exp_dt = ?", {"30/04/2025"_at}});
    clerk.press("Edit").press("Save");
    RunOnSql("update vehicle set km = 900");
    EXPECT_EQ(clerk.press("Edit").shown("KM"), "900");
    EXPECT_THAT(clerk.grid(), ElementsAre(HasSubstr("30/04/2025")));

    // This time the change comes after Edit, while the entry is open. The Save must be refused and
    // the later date of 2026 must survive.
    RunOnSql({"update vehicle1 set exp_dt = ?", {"30/04/2026"_at}});
    clerk.press("Save").press("Cancel");
    EXPECT_THAT(rows("select exp_dt from vehicle1"), ElementsAre("30/04/2026"));
    // With the row gone, Edit itself gives the message. That makes two in total: one from the
    // refused Save and one from here.
    RunOnSql("delete from vehicle where veh_no = 'DL1RY1234'");
    clerk.press("Edit");
    EXPECT_THAT(messages(), ElementsAre(lostRow, lostRow));
}

TEST_F(Edits, ScreensWithoutANavigatorWriteOverNoLaterChangeEither)
{
    insert("users", {{"user_id", "ASHA"}});
    const Clerk::Entries cab{{"Vehicle No.", "DL1RY1234"}};
    // Each case gives the screen, what is typed, the button that saves, and the statement that
    // another workstation runs between the typing and the button.
    const std::tuple<QString, Clerk::Entries, QString, Sql> cases[] = {
        {"company_f", {}, "Ok", {"update company set last_credit_dt = ?", {"10/05/2024"_at}}},
        {"users_r_f", {{"User ID", "ASHA"}}, "Ok", "insert into users_r (user_id, f_name) values ('ASHA', 'BOOKS')"},
        {"vehicle_tid_f", cab, "Ok", "update vehicle set hdfc_tid_no = 'T1'"},
        {"vehicle_checks", {}, "Save", "insert into veh_ch_type_ms (ch_type, km) values ('OIL', 5000)"},
        {"vehicle_checks_update", cab, "Save",
         "insert into vehicle_checks (veh_no, ch_type) values ('DL1RY1234', 'OIL')"},
        {"vehicle_quality_checks_update",
         {cab[0], {"KM", "9500"}, {"Date", "10052024"}},
         "Save",
         "update vehicle set km = 14600"}};
    for (const auto& [screen, entries, button, meanwhile] : cases) {
        clerk.open(screen).enter(entries);
        RunOnSql(meanwhile);
        // Taken after the other workstation's change, so equality afterwards means that the
        // refused save wrote nothing and that the change is still there.
        const Texts before = everything();
        conversation.answers = {true};
        clerk.press(button);
        EXPECT_THAT(messages(), Contains(lostRow)) << screen.toStdString();
        EXPECT_EQ(everything(), before) << screen.toStdString();
        // Naming the cab again must load the present reading of 14600 in place of the 9500 typed
        // before.
        if (screen == "vehicle_quality_checks_update") {
            EXPECT_EQ(clerk.enter(cab).shown("KM"), "14600");
        }
        clerk.key(Qt::Key_Escape);
    }
    conversation.answers.clear();
}

TEST_F(Edits, WhatAnEntryNewlyNamesMustStillExistAtSave)
{
    // Each case gives the entry, the table and column that hold one of its names, that name, and
    // the refusal expected once the name is gone.
    const std::tuple<Typing, QString, QString, QString, std::string> cases[] = {
        {issue, "vehicle", "veh_no", "HR26A5678", "Vehicle No not found."},
        {issue, "slab", "slab", "DAILY", "Slab not found."},
        {receipt, "driver", "driver", "Ravi", "Driver not found."},
        {receipt, "rec_type", "rec_type", "CASH", "CASH Not Found"},
        {stockIssue, "vehicle", "veh_no", "HR26A5678", "Vehicle No not found."},
        {purchase, FinTable("item"), "item_code", "OIL", "OIL Not Found"},
        {repair, "item_g", "item_g", "Spares", "Spares Not Found"},
        {cashVoucher, FinTable("mast"), "ac_desc", "Carrier", "Select from the List"},
        {rent, FinTable("mast"), "ac_desc", "Ravi", "Ravi Not Found"}};
    for (const auto& [typing, table, column, name, refusal] : cases) {
        begin(typing);
        // Renaming instead of deleting makes the name disappear for the save, yet lets the row be
        // put back below for the cases that follow.
        replaceValue(table, column, name, "OTHER");
        // Save remaining usable shows that the entry is still open, so the clerk does not lose
        // what was typed.
        EXPECT_TRUE(clerk.press("Save").canUse("Save"));
        EXPECT_THAT(messages(), ElementsAre(refusal));
        replaceValue(table, column, "OTHER", name);
        clerk.press("Close");
    }

    // The counterpart to the cases above: the group and branch were named when the document was
    // first saved. Editing only the bill number must not test them again, even though their tables
    // are now empty.
    begin(repair).press("Save");
    RunOnSql("delete from item_g");
    RunOnSql("delete from branch");
    RunOnSql("delete from branch_user");
    EXPECT_FALSE(clerk.press("Edit").enter({{"Bill No.", "B1"}}).press("Save").canUse("Save")) << "An old record.";
}

TEST_F(Edits, APictureIsNotStoredUnderANumberThatHasGone)
{
    clerk.open("vehicle_f");
    // The screen still shows the old number while the stored vehicle has a new one, so a picture
    // stored under the number on display would belong to no vehicle.
    replaceValue("vehicle", "veh_no", "DL1RY1234", "DL1RY0001");
    clerk.choosingFile(PROJECT_FOLDER "/graphics/logo.png").press("Insurance Image: Attach Picture");
    EXPECT_THAT(messages(), ElementsAre("Vehicle No not found."));
    EXPECT_EQ(count("vehicle_image"), 0);
}

TEST_F(Edits, PassingThroughEveryFieldAndSavingChangesNothing)
{
    givenLedger("New Cash", "Cash In Hand");
    givenDriver("Amit");
    givenVehicle("DL1RY0001");
    givenIssue("DL1RY0001", "Amit", "01/05/2024"_at, "450"_rs);
    // The retread entry names tyre R9, so the tyre and a history row without a return must exist
    // before that document is typed.
    insert("tyre", {{"tyre_no", "R9"}, {"pur_value", 900}, {"cur_value", 900}});
    insert("tyre1", {{"tyre_no", "R9"}, {"i_dt", "01/05/2024"_day}, {"ref_desc", "Tyre House"}, {"last_value", 900}});
    Typing fee = receipt;
    fee.head.insert(fee.head.begin() + 3, {"Payment Type", "Convenience"});
    // Each row gives the entry, its document key and the ledger whose posting gets matched; an
    // empty key skips the matching. The order matters: the convenience fee is saved on the receipt
    // screen first, so the plain receipt after it is DR-2.
    const std::tuple<Typing, QString, QString> documents[] = {{rent, "RE-1", "Amit"},
                                                              {fee, {}, {}},
                                                              {receipt, "DR-2", "Ravi"},
                                                              {refund, "SR-1", "Cash"},
                                                              {issue, {}, {}},
                                                              {purchase, "PU-1", "Auto Parts"},
                                                              {stockIssue, "SI-1", "Carrier"},
                                                              {repair, "VE-1", "Bank"},
                                                              {cashVoucher, "CP-1", "Carrier"},
                                                              {tyres, "TP-1", "Tyre House"},
                                                              {retread, "TR-1", "Tyre House"},
                                                              {tyre, "TI-3", "Carrier"}};
    // Collects the stored figures of the documents into one list for comparison. Selecting all
    // columns of fatrns means that a lost link amount or clearing date counts as a change, just as
    // a different amount does.
    const auto figures = [] {
        Texts all = rows("select * from fatrns order by auto_e_no");
        for (const Sql& query : std::initializer_list<Sql>{
                 "select * from fatrns1", "select rent from veh_issue order by iss_no",
                 "select qoh from " + FinTable("item1"),
                 "select tyre_no, pur_value, ac_desc, br_code, tyre_make, tran_name, veh_no, cur_value from tyre",
                 "select tyre_no, i_dt, veh_no, last_value, cur_value, used_value, ref_desc, ret_dt, tr_no from tyre1",
                 "select ac_desc, amount from " + FinTable("payment_receipt") + " order by voucher_no"})
            std::ranges::copy(rows(query), std::back_inserter(all));
        return all;
    };
    for (const auto& [typing, document, ledger] : documents) {
        SCOPED_TRACE(typing.screen.toStdString());
        // Cash ledger and slab rent are reset before each document is entered and changed once it
        // is stored. A save that took its values from the branch or the slab again would then post
        // to New Cash or store 850.50.
        RunOnSql("update branch set cash_ac = 'Cash'");
        RunOnSql("update slab set rent = 0");
        begin(typing);
        // Lines count from 0, so this takes out the second line and keeps the one that begin()
        // typed in.
        if (typing.screen == rent.screen || typing.screen == tyres.screen)
            clerk.removeLine(1, "Amount");
        clerk.press("Save").press("Close");
        if (!document.isEmpty())
            givenMatchedAndCleared(document, ledger);

        RunOnSql("update branch set cash_ac = 'New Cash'");
        RunOnSql("update slab set rent = 850.50");
        // The matching adds an entry and links of its own, so the figures are taken only after it.
        // From here on, only the pass through the fields could alter them.
        const Texts before = figures();
        clerk.open(typing.screen).press("Last");
        saveAgain();
        EXPECT_EQ(figures(), before);
        clerk.press("Close");
    }
}

TEST_F(Edits, PassingThroughWhatListedTheLinesKeepsWhatWasEnteredInThem)
{
    givenEntry("JB", 1, "10/05/2024"_at, "Ravi", "Bank", "500"_rs);
    givenEntry("JB", 2, "11/05/2024"_at, "Bank", "Ravi", "200"_rs);
    clerk.open("bank_reco_f").enter({{"Bank Name", "Bank"}}).press("Query").enterLine(0, {{"Reco. Dt.", "20052024"}});
    // Bank Name is a field that determined the listed lines. Passing it with Return, without
    // typing, must not list them again, as that would drop the date just entered.
    EXPECT_TRUE(clerk.goTo("Bank Name").key(Qt::Key_Return).screen().holdsUnsavedEntry());
    EXPECT_FALSE(clerk.press("Save").screen().holdsUnsavedEntry());

    clerk.open("bill_adjustment_f").enter({{"Under Group", "DRIVER"}, {"Party", "Ravi"}, {"Bill No.", "1"}});
    // JB-2 was entered as Bank against Ravi, so its second posting is Ravi's. The two Returns pass
    // Under Group and Party, which must leave the typed reference in place.
    clerk.enterLine(0, {{"Ref.No.", "JB-2/2"}})
        .goTo("Under Group")
        .key(Qt::Key_Return)
        .key(Qt::Key_Return)
        .press("Save");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved", "Entry Saved"));
    // Matching 500 with 200 adjusts the smaller amount, 200.00. The Bank line shows the clearing
    // date from the first screen, so both saves reached the books.
    EXPECT_THAT(marks("JB-1"), ElementsAre("Ravi|200.00|", "Bank|0.00|20/05/2024"));
}

TEST_F(Edits, AFieldProposesAgainWhenItIsTypedInAndABranchBringsItsAccount)
{
    // The entry typed a rent of 800. Merely passing Scheme keeps it, whereas typing the same
    // scheme again below brings back the proposed 500.00.
    EXPECT_EQ(begin(issue).goTo("Scheme").key(Qt::Key_Return).shown("Rent"), "800.00");
    EXPECT_EQ(clerk.press("Save").press("Edit").enter({{"Scheme", "DAILY"}}).shown("Rent"), "500.00");

    givenLedger("Noida Cash", "Cash In Hand");
    givenBranch(2, "Noida", {{"cash_ac", "Noida Cash"}});
    // The branch's cash ledger is shown before a second Save stores it.
    begin(receipt).press("Save").press("Edit").goTo("Branch").type("Noida").press("Save").press("Save");
    EXPECT_THAT(postings("DR-1"), ElementsAre("Noida Cash Dr 500.00", "Ravi Cr 500.00"));
}

TEST_F(Edits, ALineThatIsPostedAgainAsItWasKeepsItsLinksAndItsClearingDate)
{
    // The rent is 0 when the receipt is first posted and 500 when it is edited. The edit must
    // leave the two Vehicle Rental postings as they were, though the issue would now give a
    // different result.
    RunOnSql("update veh_issue set rent = 0");
    begin(receipt).enter({{"Discount", "20"}}).press("Save");
    givenMatchedAndCleared("DR-1", "Cash");
    RunOnSql("update veh_issue set rent = 500");
    // The manual number touches no posting and the discount goes from 20 to 30. Only the discount
    // pair is therefore posted anew without marks, while the other four lines keep their date and
    // Cash keeps its adjusted 100.
    clerk.press("Edit").enter({{"Man.Rec.No.", "M1"}, {"Discount", "30"}}).press("Save");
    EXPECT_THAT(marks("DR-1"),
                ElementsAre("Ravi|0.00|20/05/2024", "Vehicle Rental|0.00|20/05/2024", "Cash|100.00|20/05/2024",
                            "Ravi|0.00|20/05/2024", "Discount|0.00|", "Ravi|0.00|"));

    // Posting the period again applies the issue's present rent, which gives the money another key.
    const auto postPeriod = [this] {
        clerk.open("add_accounts_entry_f")
            .enter({{"From Date", "01052024"}, {"To", "31052024"}, {"Payment Receipt", "1"}});
        clerk.answering({true}).press("Ok").press("Close");
        EXPECT_THAT(messages(), Contains("Updated."));
    };
    postPeriod();
    // Both counts cover whole tables, so the JB entry on the other side of the link must have been
    // released too, not just the receipt's own lines.
    EXPECT_EQ(count("fatrns1") + count("fatrns", "amt_adj <> 0 or reco_dt is not null"), 0);
    givenMatchedAndCleared("DR-1", "Cash");
    const Texts marked = marks("DR-1");
    // Nothing has changed since the previous run, so posting the same period again has to leave
    // links and dates alone.
    postPeriod();
    EXPECT_EQ(marks("DR-1"), marked);

    // The receipt now has four postings, as the rental pair is gone. Removing the last two and
    // saving without a change must restore them unmarked, while the two that stayed keep their
    // marks.
    RunOnSql("delete from fatrns where e_no in ('DR-1/3', 'DR-1/4')");
    saveAgain();
    EXPECT_THAT(marks("DR-1"), ElementsAre(marked[0], marked[1], "Discount|0.00|", "Ravi|0.00|"));
}

TEST_F(Edits, AVoucherThatGainsALineKeepsItsClearingDatesButNoLink)
{
    begin(cashVoucher).press("Save");
    givenMatchedAndCleared("CP-1", "Carrier");
    clerk.press("Edit").enterLine(1, {{"Account Description", "Ravi"}, {"Amount", "5"}}).press("Save");
    EXPECT_THAT(marks("CP-1"),
                ElementsAre("Cash|0.00|20/05/2024", "Carrier|0.00|20/05/2024", "Cash|0.00|", "Ravi|0.00|"));
    EXPECT_EQ(count("fatrns1") + count("fatrns", "amt_adj <> 0"), 0);
}

TEST_F(Edits, ASaveRefusesWhatTypingTheSameEntryAfreshWouldRefuse)
{
    // Mohan's cab goes rent free at noon on the 5th, and Amit gives his back on the 15th.
    for (const char* driver : {"Mohan", "Amit"})
        givenDriver(driver);
    givenVehicle("DL1RY9999");
    givenVehicle("DL1RY5678");
    // The first issue ends at the moment when the second begins, so the cab is out at a rent of
    // 300 until noon on the 5th and at no rent after that.
    givenIssue("DL1RY9999", "Mohan", "01/05/2024"_at, "300"_rs, {{"ret_dt", "05/05/2024 12:00:00"_at}});
    givenIssue("DL1RY9999", "Mohan", "05/05/2024 12:00:00"_at, Money());
    givenIssue("DL1RY5678", "Amit", "01/05/2024"_at, "450"_rs, {{"ret_dt", "15/05/2024 09:00:00"_at}});
    givenLedger("Hauler", "Sundry Creditors");
    givenLedger("Retro", "Sundry Creditors (Tyres)");
    // These two saved documents hold bill T7 of Tyre House and bill B7 credited to Bank, the
    // numbers that the last two cases run into.
    begin(tyres).removeLine(1, "Amount").press("Save").press("Close");
    begin(repair).enter({{"Bill No.", "B7"}}).press("Save").press("Close");
    const auto rentFor = [this](const char* day) -> Clerk& {
        return clerk.open("rent_entry_f").press("Add").enter({{"Date", day}});
    };
    rentFor("10052024").press("Save");
    // Only two cabs are charged on the 10th, 500 + 450 = 950. Mohan's cab is out rent free by then
    // and gets no posting.
    ASSERT_THAT(postings("RE-1"), ElementsAre("Ravi Dr 500.00", "Amit Dr 450.00", "Vehicle Rental Cr 950.00"));
    clerk.press("Close");

    // Each changes, after the lines were typed, a header or what stands behind a line that the cursor is not on.
    const std::tuple<const char*, std::function<void()>, const char*, const char*> changes[] = {
        {"a transporter changed on a new stock issue",
         [&] {
             begin(stockIssue).enter({{"Transporter", "Hauler"}});
         },
         "Vehicle is not for this transporter", "Vehicle No."},
        {"a rent entry's date changed to a day when a listed cab is out rent free",
         [&] {
             // On the 4th Mohan's cab is still out at 300 and is listed. Moving the date to the
             // 12th puts the entry into the rent free issue while the line is already there.
             rentFor("04052024").enter({{"Date", "12052024"}});
         },
         "DL1RY9999 is out rent free: its driver's payments are booked as its rent.", "Amount"},
        {"a saved rent entry moved to a day after its cab came back",
         [&] {
             // Amit's cab came back on the 15th, so the saved entry of the 10th cannot move to the
             // 20th with his line in it.
             clerk.open("rent_entry_f").press("Edit").enter({{"Date", "20052024"}});
         },
         "Vehicle not issued.", "Vehicle No."},
        {"a cab made rent free at another workstation while its rent is entered",
         [&] {
             rentFor("11052024");
             Update_On_Sql("veh_issue", {{"rent", Money()}}, keyIs("veh_no", "DL1RY1234"));
         },
         "DL1RY1234 is out rent free: its driver's payments are booked as its rent.", "Amount"},
        {"a tyre bill's party changed to one whose bill has that number",
         [&] {
             clerk.open("tyre_p_f")
                 .press("Add")
                 .enter({{"Date", "10052024"}, {"Party Name", "Retro"}, {"Invo. No.", "T7"}, {"Branch", "Delhi"}});
             // Tyre T1 is already stored by the earlier bill, so the line gets T2 and the bill
             // number remains the only thing to refuse. The party is changed last, when the number
             // has already been accepted for Retro.
             Clerk::Entries line = tyres.line;
             line[3].second = "T2";
             clerk.enterLine(0, line).removeLine(1, "Amount").goTo("Party Name").type("Tyre House");
             clerk.enterLine(0, {{"Amount", "700"}});
         },
         "Bill no. already exsits", "Invo. No."},
        {"an expense's creditor changed to one whose bill has that number",
         [&] {
             // B7 is typed while the creditor is Cash, which has no such bill. Only the later
             // change to Bank makes it a duplicate, and the cursor then moves on to the line.
             begin(repair).enter({{"Cr. A/c", "Cash"}, {"Bill No.", "B7"}}).goTo("Cr. A/c").type("Bank");
             clerk.enterLine(0, {{"Remarks", "Clutch"}});
         },
         "Bill no. already exsits", "Bill No."},
    };
    const Texts stored = rows("select ref_no1, ac_desc, amount from fatrns order by auto_e_no");
    for (const auto& [change, steps, refusal, cursor] : changes) {
        SCOPED_TRACE(change);
        steps();
        clerk.press("Save");
        EXPECT_THAT(messages(), ElementsAre(refusal));
        EXPECT_EQ(clerk.cursor(), cursor);
        // An entry that is still open is cancelled before the screen closes, so the next case
        // starts without it.
        if (clerk.canUse("Cancel"))
            clerk.press("Cancel");
        clerk.press("Close");
        // Undoes the rent free change of the fourth case; after the others it writes the value
        // that is already there.
        Update_On_Sql("veh_issue", {{"rent", "500"_rs}}, keyIs("veh_no", "DL1RY1234"));
    }
    EXPECT_EQ(rows("select ref_no1, ac_desc, amount from fatrns order by auto_e_no"), stored);
}

TEST_F(Edits, ANameThatTheEditedDocumentHoldsStaysThoughItHasLeftItsList)
{
    // The saved voucher names the cab. Taking the slab out of use and changing the cab's owner
    // then removes both names from what a new entry could choose.
    begin(cashVoucher).enterLine(0, {{"Vehicle No.", "DL1RY1234"}}).press("Save").press("Close");
    RunOnSql("update slab set working = 0");
    RunOnSql("update vehicle set owned_by = 'MARKET'");
    clerk.open("veh_issue_f").press("Edit").enter({{"Return Date", "20/05/2024 10:00:00"}}).press("Save");
    clerk.open("books").press("Edit").enterLine(0, {{"Amount", "400"}}).press("Save");
    EXPECT_THAT(rows("select ret_dt from veh_issue"), ElementsAre("20/05/2024 10:00:00"));
    EXPECT_THAT(postings("CP-1"), ElementsAre("Cash Cr 400.00", "Carrier Dr 400.00"));
}

TEST_F(Edits, TheDayLimitAndTheUsersBranchesAreTestedAgainAtSave)
{
    workAs("ASHA", {"books"}, {1}, 3);
    // Only the branch and the line are typed, not the header of cashVoucher, so the date is the
    // one that the screen proposes.
    clerk.open("books").press("Add").goTo("Branch").type("Delhi").enterLine(0, cashVoucher.line);
    clerk.press("Save");
    state()._user_entry_days = 0;
    RunOnSql("delete from branch_user");
    clerk.press("Save");
    // The limit and the branch are each refused in turn, and the count below shows that neither
    // attempt posted anything.
    EXPECT_THAT(messages(), ElementsAre(StartsWith("You can enter up to "), "Access Denied to select this branch."));
    EXPECT_EQ(count("fatrns"), 0);
}

TEST_F(Edits, AnotherYearClosesTheScreensUnlessOneHoldsAnEntry)
{
    givenNextYear();
    const auto choose = [this](const QString& year) { clerk.open("set_year_f").pick(year).key(Qt::Key_Escape); };
    clerk.open("place_f");
    begin(purchase);
    // Choosing the year already in use passes without a message, even with an unsaved purchase
    // open. The three messages checked below all come from choosing 2025-2026.
    choose("2024-2025");
    choose("2025-2026");
    // Saving still works on the same screen, so the refused change of year has left the entry
    // intact.
    EXPECT_EQ(clerk.press("Save").screenName(), "purchase_f");
    clerk.open("vehicle_tid_f").enter({{"Vehicle No.", "DL1RY1234"}, {"HDFC", "1"}});
    choose("2025-2026");
    clerk.press("Ok").open("vehicle_checks").enterLine(0, {{"KM", "500"}});
    choose("2025-2026");
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Purchase Entry holds an unsaved entry."),
                                        StartsWith("Vehicle Terminal ID "), StartsWith("Vehicle Checks Master ")));
    EXPECT_EQ(state()._fin_year, "2024-2025");

    clerk.press("Close");
    // No entry is open any more, so the year changes and the remaining screens close with it,
    // which leaves no screen name.
    choose("2025-2026");
    EXPECT_EQ(clerk.screenName(), "");
    EXPECT_EQ(state()._fin_year, "2025-2026");
}

TEST_F(Edits, AnOldDocumentStaysEditableAfterWhatStandsBehindItsLinesHasMovedOn)
{
    givenLedger("Hauler", "Sundry Creditors");
    givenDriver("Amit");
    givenVehicle("DL1RY5678");
    givenIssue("DL1RY5678", "Amit", "10/05/2024 09:00:00"_at, "450"_rs);
    // Each edit changes a field that has nothing to do with the cab, or the remarks of another line.
    const std::tuple<const char*, std::function<void()>, const char*, std::function<void()>> cases[] = {
        {"an expense's cab, no longer owned", [&] { begin(repair); },
         "update vehicle set owned_by = 'MARKET' where veh_no = 'DL1RY1234'",
         [&] {
             clerk.enter({{"Bill No.", "B1"}});
         }},
        {"a stock issue's cab, since another transporter's", [&] { begin(stockIssue); },
         "update vehicle set tran_name = 'Hauler'",
         [&] {
             clerk.enterLine(0, {{"KM", "100"}});
         }},
        {"the daily run's charge of a cab issued during the day",
         [&] {
             // The charge is stored by the daily run and not typed, so the screen is only opened
             // to show it. That is why Save is pressed further down only if it can be used.
             ASSERT_TRUE(chargeRentOf("10/05/2024"_day));
             clerk.open("rent_entry_f");
         },
         "update veh_issue set ret_dt = '2024-05-08 10:00:00' where veh_no = 'DL1RY1234'",
         [&] {
             clerk.enterLine(1, {{"Remarks", "Late"}});
         }},
        {"a tyre's fitting on a cab since deleted", [&] { begin(tyre); },
         "delete from vehicle where veh_no = 'HR26A5678'",
         [&] {
             clerk.enter({{"Tyre Make", "CEAT"}});
         }},
    };
    for (const auto& [change, document, meanwhile, edit] : cases) {
        SCOPED_TRACE(change);
        document();
        if (clerk.canUse("Save"))
            clerk.press("Save");
        ASSERT_THAT(messages(), IsEmpty());
        RunOnSql(meanwhile);
        clerk.press("Edit");
        edit();
        clerk.press("Save");
        EXPECT_THAT(messages(), IsEmpty());
        EXPECT_FALSE(clerk.canUse("Save"));
        clerk.press("Close");
    }
    // The first cab now counts as returned on the 8th, yet its charge for the 10th stays at
    // 500.00. Only the remark on the second line has changed.
    EXPECT_THAT(rows("select veh_no, remarks, amount from " + FinTable("rent_entry1") + " order by veh_no"),
                ElementsAre("DL1RY1234||500.00", "DL1RY5678|Late|450.00"));
}

TEST_F(Edits, ACabWhoseNumberBeginsWithADigitIsTakenWhole)
{
    givenVehicle("22BH1234AA");
    givenDriver("Amit");
    givenIssue("22BH1234AA", "Amit", "01/05/2024"_at, "450"_rs);
    clerk.open("rent_entry_f").press("Add").enter({{"Date", "10052024"}});
    // The lines are compared before and after the save, so a cab number cut at its leading digits
    // would show up in the grid.
    const Texts listed = clerk.grid();
    clerk.press("Save");
    EXPECT_EQ(clerk.grid(), listed);
    EXPECT_THAT(postings("RE-1"), ElementsAre("Amit Dr 450.00", "Ravi Dr 500.00", "Vehicle Rental Cr 950.00"));

    begin(receipt).enter({{"Vehicle No.", "22BH1234AA"}}).press("Save").press("Save").press("Close");
    // Editing the amount of the stored receipt must recognise the cab number as it stands; a list
    // left open would mean that the clerk was asked to choose again.
    clerk.open("payment_receipt_f").press("Edit").enter({{"Amount", "400"}}).press("Save");
    EXPECT_THAT(clerk.list(), ElementsAre("no list is open"));
    EXPECT_THAT(rows("select veh_no, driver, amount from " + FinTable("payment_receipt")),
                ElementsAre("22BH1234AA|Amit|400.00"));
}
