/*
 * Drives the fleet upkeep screens through a scripted clerk: expense vouchers, maintenance checks,
 * quality inspections and odometer fields. The Garage fixture seeds a branch, two vehicles, a
 * driver and an issue, and the fixtures derived from it add the ledgers, schedules or check lists
 * their screens need. A test types into fields and grid lines, presses buttons, then compares
 * messages, cursor, table rows, printed text and workbooks with expected text. Messages gather
 * until they are read, so an exact list of them covers what happened since the previous read, and
 * refusal() uses them up too.
 */
#include "tests/support/clerk.h"

#include "progs/fleet/pictures.h"

#include <QFile>

using testing::AllOf;

class Garage : public Office {
protected:
    Garage()
    {
        givenBranch(1, "North");
        // The two odometer figures differ, so a test can tell which one was read: the checks
        // screen and the alert board show km as 9500, while the maintenance summary prints mdt_km
        // as 10200. New inspections are also measured against this km and this quality date.
        givenVehicle("DL1RY1234", {{"km", 9'500}, {"mdt_km", 10'200}, {"last_quality_dt", "10/05/2024 15:30:00"_at}});
        givenVehicle("DL1RY5678");
        givenDriver("Ravi Kumar", {{"mobile_no", "9810012345"}});
        givenIssue("DL1RY1234", "Ravi Kumar", "01/05/2024"_at, "500"_rs);
    }

    /// What pressing Save says, and where it leaves the cursor.
    std::string refusal()
    {
        // Save need not say anything: the result is then just " @" and the field name. A save that
        // goes through after a question returns that question, as in "Are sure wants to save?
        // @Vehicle No.", so a text here does not by itself mean a refusal.
        clerk.press("Save");
        const Texts said = messages();
        return (said.empty() ? "" : said.back()) + " @" + clerk.cursor().toStdString();
    }
};

class Expenses : public Garage {
protected:
    Expenses()
    {
        givenLedger("Cab Upkeep", "Purchase Accounts", {{"veh_exp", true}});
        givenLedger("Sharma Motors", "Sundry Creditors (R & M )");
        insert("ch_type", {{"ch_type", "PERMIT"}});
        insert("vehicle1", {{"veh_no", "DL1RY1234"}, {"ch_type", "PERMIT"}});
        for (const auto& [category, item] : {std::pair("LUBES", "OIL"), std::pair("ELECTRICAL", "BULB")}) {
            insert("item_g", {{"item_g", category}});
            insert("item", {{"item_g", category}, {"item_code", item}});
        }
    }

    // Hands back the clerk with the voucher still unsaved, so callers can chain more fields and
    // lines. The duplicate bill test relies on two vouchers sharing the default creditor.
    Clerk& startVoucher(const QString& creditor = "Sharma Motors")
    {
        return clerk.press("Add").enter(
            {{"Date", "10052024"}, {"Branch", "North"}, {"Dr. A/c", "Cab Upkeep"}, {"Cr. A/c", creditor}});
    }

    // The vehicle number is typed in small letters, yet the save must still find the permit row
    // stored under DL1RY1234.
    Clerk& enterPermit()
    {
        return clerk.enterLine(0, {{"Vehicle No.", "dl1ry1234"},
                                   {"Document", "PERMIT"},
                                   {"Remarks", "One year"},
                                   {"Issue Dt.", "01052024"},
                                   {"Validity Dt.", "30042025"},
                                   {"Amount", "1200.50"}});
    }

    // The amount typed last gives way to quantity times rate: 3 x 150 makes 450, and the tests
    // expect 450.00, not 1. Changing either figure moves the totals of 400.00 and 900.00 further
    // down.
    Clerk& enterOil()
    {
        return clerk.enterLine(0, {{"Vehicle No.", "DL1RY1234"},
                                   {"Category", "LUBES"},
                                   {"Item", "OIL"},
                                   {"Remarks", "Engine oil"},
                                   {"Qty.", "3"},
                                   {"Rate", "150"},
                                   {"Amount", "1"}});
    }

    static Texts permit() { return rows("select dt, exp_dt, remarks, amount from vehicle1"); }
};

TEST_F(Expenses, ADocumentExpenseIsPostedRenewsTheDocumentAndCanBeRenumberedAndDeleted)
{
    clerk.open("vd_exp_f");
    startVoucher("Bank").enter({{"Bill No.", "B-7"}, {"Chq.No.", "000123"}, {"Chq Dt.", "11052024"}});
    EXPECT_EQ(enterPermit().snapshot("vd_exp_f").shown("Total Amount"), "1200.50");
    // Number 1 is taken while the voucher is still open, so its number has to be settled at Save,
    // and the posting is expected as VD-2. The same row later makes renumbering to 1 collide.
    insert("vd_exp", {{"vd_no", 1}, {"br_code", 1}}); // saved meanwhile at another workstation
    clerk.press("Save");
    EXPECT_THAT(postings("VD-2"), ElementsAre("Cab Upkeep Dr 1200.50", "Bank Cr 1200.50"));
    EXPECT_THAT(rows("select e_no, particular, chq_no, chq_dt, bill_no, br_code from fatrns where drcr = 'Dr'"),
                ElementsAre("VD-2/1|Agn. Bill No. B-7|000123|11/05/2024||1"));
    EXPECT_THAT(permit(), ElementsAre("01/05/2024|30/04/2025|One year|1200.50"));

    clerk.press("Edit").enter({{"Sl.No.", "1"}});
    EXPECT_THAT(messages(), ElementsAre("Sl No. Already Exists."));
    // The No answers "Wants to Update Master?": the voucher and both postings move to number 9 and
    // 900.00, while the permit keeps 1200.50. Typing the voucher's own bill number again must
    // raise no message, as the exact list read after the deletion shows.
    clerk.enter({{"Sl.No.", "9"}, {"Bill No.", "B-7"}})
        .enterLine(0, {{"Amount", "900"}})
        .answering({false})
        .press("Save");
    EXPECT_THAT(rows("select ref_no1, amount from fatrns"), ElementsAre("VD-9|900.00", "VD-9|900.00"));
    EXPECT_THAT(rows("select vd_no, amt from " + FinTable("vd_exp1")), ElementsAre("9|900.00"));
    EXPECT_THAT(permit(), ElementsAre(HasSubstr("1200.50")));
    // The first Yes goes to the master question of this second save, which brings the permit to
    // 900.00, and the second confirms the deletion. Deleting clears the voucher line and its
    // postings but does not take the permit back.
    clerk.press("Edit").answering({true, true}).press("Save").press("Delete");
    EXPECT_THAT(messages(), ElementsAre("Wants to Update Master?", "Wants to Update Master?", _));
    EXPECT_THAT(permit(), ElementsAre(HasSubstr("900.00")));
    EXPECT_EQ(count("fatrns") + count(FinTable("vd_exp1")), 0);
    EXPECT_THAT(userLog(), ElementsAre("Vehicle Document Expenses", "Vehicle Document Expenses Added : 2",
                                       "Vehicle Document Expenses Editing : 2", "Vehicle Document Expenses Editing : 9",
                                       "Vehicle Document Expenses Deleted : 9"));
}

TEST_F(Expenses, ADocumentExpenseIsRefusedUntilItIsCompleteAndSavedWholeOrNotAtAll)
{
    givenVehicle("HR1MARKET", {{"owned_by", "MARKET"}});
    clerk.open("vd_exp_f").press("Add");
    EXPECT_EQ(refusal(), "Branch can't be left blank @Branch");
    clerk.enter({{"Branch", "North"}, {"Dr. A/c", "Cab Upkeep"}}).key(Qt::Key_F1);
    EXPECT_THAT(clerk.list(), ElementsAre(">Bank", "Cash", "Sharma Motors"));
    clerk.pick("Cash");
    EXPECT_EQ(refusal(), "Date should be less then 31/03/2025 @Date"); // today's, as proposed
    // The last day of the year is itself accepted, although the message says less than: the next
    // refusal is already about the empty grid.
    clerk.enter({{"Date", "31032025"}});
    EXPECT_EQ(refusal(), "Please enter Vehicle & Items! @Vehicle No.");
    clerk.enterLine(0, {{"Vehicle No.", "HR1MARKET"}});
    EXPECT_THAT(messages(), ElementsAre("Vehicle No not found."));

    const std::tuple<const char*, const char*, const char*> steps[] = {
        {"Vehicle No.", "DL1RY1234", "Document Type can't be left blank. @Document"},
        {"Document", "PERMIT", "From Date can't be left blank. @Issue Dt."},
        {"Issue Dt.", "01052024", "To Date can't be left blank. @Validity Dt."},
        {"Validity Dt.", "30042024", "Invalid To Date. @Validity Dt."},
        {"Validity Dt.", "01052024", "Amount can't be left blank. @Amount"},
        {"Amount", "-5", "Amount can't be left blank. @Amount"}};
    for (const auto& [cell, typed, expected] : steps) {
        clerk.enterLine(0, {{cell, typed}});
        EXPECT_EQ(refusal(), expected);
    }

    clerk.enterLine(0, {{"Amount", "5"}});
    // With the permit update made to fail, Save has to leave the data as it was, including
    // anything already written for the voucher. The failure strikes once: the next Save goes
    // through as VD-1, so the failed attempt used up no number.
    const Texts before = everything();
    failStatement("update vehicle1");
    refusal();
    EXPECT_EQ(everything(), before);
    clerk.press("Save");
    EXPECT_THAT(postings("VD-1"), ElementsAre("Cab Upkeep Dr 5.00", "Cash Cr 5.00"));
}

TEST_F(Expenses, AVehicleExpenseIsPricedByItsLinesAndMustComeToMoreThanNothing)
{
    clerk.open("veh_exp_f");
    startVoucher().enter({{"Bill No.", "B-7"}, {"Challan No.", "C-3"}});
    enterOil().enterLine(1, {{"Vehicle No.", "DL1RY5678"}});
    EXPECT_EQ(refusal(), "Item Category can't be left blank. @Category");
    clerk.enterLine(1, {{"Category", "ELECTRICAL"}}).key(Qt::Key_F1);
    EXPECT_THAT(clerk.list(), ElementsAre(">BULB"));
    clerk.key(Qt::Key_Escape);
    EXPECT_EQ(refusal(), "Item can't be left blank. @Remarks");
    clerk.enterLine(1, {{"Remarks", "Old battery taken back"}});
    EXPECT_EQ(refusal(), "Amount can't be left blank. @Amount");
    // A negative line is allowed, but the voucher must come to more than zero: 450 - 450 gives 0
    // and is refused, while 450 - 50 gives the 400.00 posted below.
    clerk.enterLine(1, {{"Amount", "-450"}});
    EXPECT_THAT(refusal(), StartsWith("Invalid Amount."));

    // The third line would add 7 but is removed before saving, so the postings show 400.00 and not
    // 407.00, and two lines remain in the grid.
    clerk.enterLine(1, {{"Amount", "-50"}})
        .enterLine(2, {{"Vehicle No.", "DL1RY5678"}, {"Qty.", "1"}, {"Rate", "7"}})
        .removeLine(2, "Qty.")
        .snapshot("veh_exp_f")
        .press("Save");
    EXPECT_THAT(postings("VE-1"), ElementsAre("Cab Upkeep Dr 400.00", "Sharma Motors Cr 400.00"));
    EXPECT_THAT(rows("select distinct particular from fatrns"), ElementsAre("Agn. Bill No. B-7  Agn. Challan No. C-3"));
    EXPECT_EQ(clerk.grid().size(), 2U);

    startVoucher().enter({{"Bill No.", "B-7"}});
    EXPECT_THAT(messages(), ElementsAre("Bill no. already exsits"));
    clerk.enter({{"Bill No.", ""}, {"Cr. A/c", "Cash"}, {"Bill No.", "B-7"}});
}

TEST_F(Expenses, EachKindOfReportIsPrinted)
{
    clerk.open("veh_exp_f");
    // Two vouchers with the same oil line keep the figures apart: a single line shows 3.00 and
    // 450.00, while the two combined kinds add up to 6.00 and 900.00. The date wise line checked
    // is that of voucher 2.
    for (const char* bill : {"GST/2024-25/DELHI-SOUTH/000123", "B-2"}) {
        startVoucher().enter({{"Bill No.", bill}});
        enterOil().press("Save");
    }
    clerk.open("veh_exp_reports")
        .enter({{"To Date", "10052024"}, {"Dr. A/c", "Cab Upkeep"}, {"Truck No.", "DL1RY1234"}});
    clerk.snapshot("veh_exp_reports");
    const std::pair<const char*, const char*> kinds[] = {
        {"Date Wise", "10/05/24 2 North Cab Upkeep Sharma Motors B-2 450.00"},
        {"Item Wise", "B-2 DL1RY1234 Engine oil 3.00 150.00 450.00"},
        {"Vehicle Wise", "B-2 OIL Engine oil 3.00 150.00 450.00"},
        {"Item/Vehicle Wise", "North DL1RY1234 6.00 900.00"},
        {"Vehicle/Item Wise", "North OIL 6.00 900.00"}};
    for (const auto& [kind, line] : kinds)
        EXPECT_THAT(clerk.enter({{"Report Type", kind}}).press("Ok").printed(),
                    AllOf(HasSubstr(line), HasSubstr("900.00")));

    RunOnSql("update " + FinTable("veh_exp1") + " set item_code = ''");
    EXPECT_THAT(clerk.enter({{"Report Type", "Item Wise"}}).press("Ok").printed(),
                AllOf(HasSubstr("Item: (none)"), HasSubstr("GST/2024-25/DELHI-SOUTH/000123")));
}

class Maintenance : public Garage {
protected:
    Maintenance()
    {
        // DL1RY1234 stands at 9500, so the check scheduled at 10000 is exactly 500 ahead. The
        // tests expect it to be listed as due, while the one at 15000 stays off the lists.
        RunOnSql("update company set check_km = 500");
        for (const char* type : {"OIL", "WASH"})
            insert("veh_ch_type", {{"ch_type", type}});
        for (const qint64 km : {5'000, 10'000, 15'000})
            insert("veh_ch_type_ms", {{"ch_type", "OIL"}, {"km", km}});
        insert("vehicle_checks", {{"veh_no", "DL1RY1234"},
                                  {"ch_type", "OIL"},
                                  {"km", 5'000},
                                  {"chk", true},
                                  {"chk_on_km", 5'100},
                                  {"chk_dt", "02/04/2024"_day},
                                  {"job_card_no", "JC-1"},
                                  {"job_amount", 850},
                                  {"remarks", "Filter too"}});
    }

    // The ordering keeps comparisons stable. The text of both queries also matches the fragments
    // that the read failure test makes fail, so that test needs the failures to have been spent on
    // the screens before it calls these helpers.
    static Texts schedule() { return rows("select ch_type, km from veh_ch_type_ms order by ch_type, km"); }
    static Texts recorded() { return rows("select ch_type, km, chk_on_km, chk_dt from vehicle_checks order by km"); }
};

TEST_F(Maintenance, ACheckTypeTakesItsScheduleAndItsChecksWithIt)
{
    clerk.open("veh_ch_type_f").press("Edit").enter({{"Check Type", "lube"}}).snapshot("veh_ch_type_f").press("Save");
    EXPECT_THAT(schedule(), testing::Each(StartsWith("LUBE")));
    clerk.answering({true, false}).press("Delete");
    EXPECT_THAT(recorded(), ElementsAre(StartsWith("LUBE")));
    clerk.answering({true, true}).press("Delete");
    EXPECT_EQ(messages().back(), "All vehicle check will be deleted. Are sure wants to delete?");
    EXPECT_EQ(count("vehicle_checks") + count("veh_ch_type_ms"), 0);
    EXPECT_THAT(userLog(), ElementsAre(_, "Vehicle Check Type Edited : OIL", "Vehicle Check Type Deleted : LUBE"));
}

TEST_F(Maintenance, TheScheduleIsCheckedAndReplaced)
{
    clerk.open("vehicle_checks").enterLine(3, {{"Check Type", "OIL"}});
    EXPECT_EQ(refusal(), "KM can't be left blank. @KM");
    clerk.enterLine(3, {{"KM", "10000"}});
    EXPECT_EQ(refusal(), "OIL for 10000 km already entered. @Check Type");
    clerk.enterLine(3, {{"Check Type", "WASH"}})
        .enterLine(4, {{"KM", "7"}})
        .removeLine(0, "KM")
        .snapshot("vehicle_checks");
    clerk.answering({true}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Are sure wants to save?"));
    EXPECT_THAT(schedule(), ElementsAre("OIL|10000", "OIL|15000", "WASH|10000"));
    EXPECT_EQ(clerk.screenName(), "");
}

TEST_F(Maintenance, WhatCouldNotBeReadIsNotSavedOver)
{
    // Saving replaces the stored rows, so a grid left empty by a failed read would wipe them, and
    // Save must refuse instead. Three schedule rows and one recorded check make up the 4 expected
    // at the end.
    failStatement("order by ch_type, km");
    clerk.open("vehicle_checks");
    EXPECT_THAT(refusal(), HasSubstr("could not be read"));
    clerk.open("vehicle_checks_update");
    failStatement("from vehicle_checks");
    clerk.enter({{"Vehicle No.", "DL1RY1234"}});
    EXPECT_THAT(refusal(), HasSubstr("could not be read"));
    EXPECT_EQ(schedule().size() + recorded().size(), 4U);
}

TEST_F(Maintenance, TickedChecksReplaceTheVehiclesOwn)
{
    clerk.open("vehicle_checks_update");
    EXPECT_EQ(refusal(), "Vehicle No. can't be left blank. @Vehicle No.");
    clerk.enter({{"Vehicle No.", "DL1RY5678"}, {"Vehicle No.", "1234"}}).key(Qt::Key_Return).key(Qt::Key_Return);
    EXPECT_EQ(clerk.shown("KM"), "9500");
    EXPECT_EQ(clerk.cursor(), "Checked");
    EXPECT_THAT(clerk.grid(), ElementsAre(HasSubstr("5100|02/04/2024|JC-1|850.00"), StartsWith("OIL|10000")));

    // Three answers are queued for the three presses of Save below. The last press ends on the
    // question itself with no complaint after it, which is how a completed save looks through
    // refusal().
    clerk.enterLine(1, {{"Checked", "1"}}).answering({true, true, true});
    EXPECT_EQ(refusal(), "Invalid Checked On KM. @Checked on KM");
    clerk.enterLine(1, {{"Checked on KM", "9900"}});
    EXPECT_EQ(refusal(), "Checked Date can't be left blank. @Job Date");
    clerk.enterLine(1, {{"Job Date", "12052024"}})
        .enterLine(2, {{"Check Type", "WASH"}, {"Checked", "1"}, {"Checked on KM", "9901"}, {"Job Date", "13052024"}})
        .enterLine(0, {{"Checked", "0"}})
        .snapshot("vehicle_checks_update");
    EXPECT_EQ(refusal(), "Are sure wants to save? @Vehicle No.");
    EXPECT_THAT(recorded(), ElementsAre("WASH|0|9901|13/05/2024", "OIL|10000|9900|12/05/2024"));
    EXPECT_THAT(rows("select user_id_maintenance from vehicle order by veh_no"), ElementsAre("SUPER", ""));
    EXPECT_THAT(userLog(), ElementsAre("Vehicle Checks", "Vehicle Checks Updated for DL1RY1234"));
    EXPECT_THAT(clerk.grid(), IsEmpty());
}

TEST_F(Maintenance, TheReportsNameTheCurrentDriver)
{
    clerk.open("veh_ch_type_ms_reports").enter({{"Vehicle No.", "RY12"}}).snapshot("veh_ch_type_ms_reports");
    EXPECT_EQ(clerk.shown("KM From") + clerk.shown("KM To"), "00");
    EXPECT_THAT(clerk.press("Ok").printed(),
                AllOf(HasSubstr("Driver: Ravi Kumar"), HasSubstr("5100 02/04/24 JC-1 850.00")));
    clerk.enter({{"Option KM", "Pending"}, {"Print Mode", "Excel"}}).choosingFile("pending.xls").press("Ok");
    EXPECT_THAT(readWorkbook("pending.xls"), ElementsAre(Not(HasSubstr("driver")), HasSubstr("OIL|10000")));

    givenIssue("DL1RY1234", "Amit", "01/05/2024"_at, "500"_rs);
    EXPECT_THAT(clerk.answering({false}).choose({"Reports", "Vehicle Maintenance Summary"}).printed(),
                AllOf(HasSubstr("DL1RY1234 Ravi Kumar 10200 850.00"), HasSubstr("Grand Total 850.00")));
    EXPECT_THAT(messages(), ElementsAre("Export to Excel?"));
}

TEST_F(Maintenance, TheAlertBoardFollowsTheChoiceOfAYear)
{
    insert("vehicle1",
           {{"veh_no", "DL1RY1234"}, {"ch_type", "PERMIT"}, {"dt", "01/05/2023"_day}, {"exp_dt", "30/04/2024"_day}});
    clerk.open("set_year_f").press("Set").snapshot("alert");
    EXPECT_THAT(clerk.grid(), ElementsAre("DL1RY1234|Ravi Kumar|PERMIT|01/05/2023|30/04/2024"));
    EXPECT_THAT(clerk.grid("Maintenance Due"), ElementsAre("DL1RY1234|Ravi Kumar|OIL|10000|9500|10/05/2024"));
    EXPECT_THAT(clerk.press("Print").printed(), HasSubstr("9810012345 PERMIT 01/05/2023 30/04/2024"));
    EXPECT_THAT(clerk.press("Print#2").printed(), HasSubstr("9810012345 OIL 10000 9500 10/05/2024"));
    clerk.choosingFile("due.xls").press("Excel#2").press("Ok");
    EXPECT_THAT(readWorkbook("due.xls"), ElementsAre(_, HasSubstr("9810012345|OIL")));

    // The changes add up: the second pass runs with the table gone as well as the column. In both,
    // choosing the year must end with one message and no alert screen.
    for (const char* olderDatabase : {"drop table vehicle_checks", "alter table company drop column check_km"}) {
        ASSERT_TRUE(RunOnSql(olderDatabase));
        EXPECT_EQ(clerk.open("set_year_f").press("Set").screenName(), "");
        EXPECT_EQ(messages().size(), 1U);
    }
}

class Inspections : public Garage {
protected:
    Inspections()
    {
        for (const char* group : {"EXTERIOR", "INTERIOR"})
            insert("quality_group", {{"ch_type_group", group}});
        for (const auto& [group, type] :
             {std::pair("INTERIOR", "AC"), std::pair("EXTERIOR", "TYRES"), std::pair("EXTERIOR", "LIGHTS")})
            insert("quality_ch_type", {{"ch_type_group", group}, {"ch_type", type}});
        for (const char* type : {"AC", "TYRES"}) {
            insert("vehicle_quality_checks", {{"veh_no", "DL1RY1234"},
                                              {"ch_type", type},
                                              {"km", 9'500},
                                              {"chk_dt", "10/05/2024"_day},
                                              {"chk_yes", true},
                                              {"chk_no", false}});
        }
    }

    static Texts results()
    {
        return rows(
            "select ch_type, chk_yes, chk_no, km, chk_dt, user_id, remarks from vehicle_quality_checks order by ch_type");
    }
};

TEST_F(Inspections, GroupsAndCheckTypesCarryTheirNamesAlong)
{
    // Edit starts on EXTERIOR, so its two check types, TYRES and LIGHTS, must move to BODY with
    // it. They then block the deletion even though the clerk answers Yes.
    clerk.open("quality_group_f")
        .press("Edit")
        .enter({{"Group Name", "body"}})
        .snapshot("quality_group_f")
        .press("Save");
    clerk.answering({true}).press("Delete");
    EXPECT_EQ(messages().back(), "Access Denied\nEntry exits in Quality Checks Master.");
    EXPECT_EQ(count("quality_ch_type", keyIs("ch_type_group", "BODY")), 2);

    clerk.open("quality_ch_type_f").press("Edit").enter({{"Check Type", "cooling"}, {"Group", ""}});
    EXPECT_EQ(refusal(), "Check Type Group can't be left blank @Group");
    clerk.enter({{"Group", "BODY"}}).snapshot("quality_ch_type_f").press("Save");
    clerk.press("Last").answering({true, true}).press("Delete");
    EXPECT_EQ(messages().size(), 2U);
    EXPECT_THAT(results(), ElementsAre(StartsWith("COOLING")));
}

TEST_F(Inspections, MarkedChecksAreStoredAndTheReadingNeverGoesBack)
{
    // The test needs a user with limited rights: ASHA is refused a reading below the last one,
    // whereas SUPER may enter it, as the photograph test does.
    workAs("ASHA", {"vehicle_quality_checks_update"});
    clerk.open("vehicle_quality_checks_update").enter({{"Vehicle No.", "DL1RY5678"}});
    EXPECT_EQ(refusal(), "KM can't be left blank. @KM");
    clerk.enter({{"KM", "1"}, {"Date", "01012020"}, {"Date", ""}});
    EXPECT_EQ(refusal(), "Check Date can't be left blank. @Date");

    // Both limits are inclusive. 9499 is refused against 9500 but 9500 passes, and 09/05/2024 is
    // refused but 10/05/2024 passes, although the last inspection was at 15:30 that day. The third
    // message comes from the -1.
    clerk.enter({{"Vehicle No.", "DL1RY1234"}, {"KM", "-1"}}).enter({{"KM", "9499"}});
    clerk.enter({{"KM", "9500"}, {"Date", "09052024"}})
        .enter({{"Date", "10052024"}, {"KM", "9800"}, {"Date", "20052024"}});
    EXPECT_THAT(messages(), ElementsAre("Invalid Input", "Vehicle KM should br greater then previous KM 9500",
                                        "Vehicle Quality Date should be greater then previous date 10/05/2024"));
    // TYRES already has Yes, so ticking No leaves both marks set and stores 1|1. Taking Yes off AC
    // leaves it with no mark, and such a line is not written: its old result at 9500 stays.
    clerk.enterLine(0, {{"No.", "1"}, {"Remarks", "Left lamp is dead"}})
        .enterLine(1, {{"No.", "1"}})
        .enterLine(2, {{"Yes", "0"}});
    clerk.snapshot("vehicle_quality_checks_update");
    EXPECT_THAT(clerk.press("Print").printed(),
                AllOf(HasSubstr("20/05/2024"), HasSubstr("9800"), HasSubstr("Left lamp")));
    EXPECT_THAT(clerk.press("Print Blank").printed(),
                AllOf(HasSubstr("Ravi Kumar"), HasSubstr("LIGHTS"), Not(HasSubstr("Left lamp"))));

    clerk.answering({true});
    EXPECT_EQ(refusal(), "Are sure wants to save? @Vehicle No.");
    EXPECT_THAT(results(), ElementsAre("AC|1|0|9500|10/05/2024||", "LIGHTS|0|1|9800|20/05/2024|ASHA|Left lamp is dead",
                                       "TYRES|1|1|9800|20/05/2024|ASHA|"));
    EXPECT_THAT(rows("select km, last_quality_dt, user_id_quality from vehicle where km > 0"),
                ElementsAre("9800|20/05/2024|ASHA"));
}

TEST_F(Inspections, TheSignedPageOfAFormNamesItsVehicleAndDate)
{
    for (int check = 0; check < 40; ++check)
        insert("quality_ch_type", {{"ch_type_group", "BODY"}, {"ch_type", QString("PANEL %1").arg(check)}});
    clerk.open("vehicle_quality_checks_update").enter({{"Vehicle No.", "DL1RY1234"}});
    for (const auto& [button, heading] :
         {std::pair("Print", "Vehicle No. DL1RY1234 Date 10/05/2024"), {"Print Blank", "Vehicle No. Date"}}) {
        const std::string paper = clerk.press(button).printed();
        // What follows the mark "Page 1 of 2" has to hold the heading and the inspector's line,
        // with no values on the blank form. If the mark is missing, find gives npos and substr
        // throws, which fails the test.
        EXPECT_THAT(paper.substr(paper.find("Page 1 of 2")), AllOf(HasSubstr(heading), HasSubstr("Inspector")));
    }
}

TEST_F(Inspections, APhotographCanBeShownOnceItsVehicleIsLoadedAgain)
{
    QFile photo("dent.jpg");
    // The file stays open for the whole test, so the flush is what puts the bytes where the screen
    // can read them.
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly) && photo.write("a dent") && photo.flush());
    clerk.open("vehicle_quality_checks_update").enter({{"Vehicle No.", "DL1RY1234"}, {"KM", "1"}}); // SUPER may
    clerk.choosingFile("dent.jpg").press("Damage 2: Attach Picture").enter({{"Vehicle No.", "DL1RY1234"}});
    EXPECT_EQ(readPicture(PictureColumn::ofVehicle("image_d2"), "DL1RY1234"), "a dent");
    EXPECT_TRUE(clerk.canUse("Damage 2: Show Picture"));
    EXPECT_FALSE(clerk.canUse("Damage 1: Show Picture"));
    EXPECT_FALSE(clerk.enter({{"Vehicle No.", "DL1RY5678"}}).canUse("Damage 2: Show Picture"));
}

TEST_F(Garage, NoOdometerReadsBelowNothing)
{
    // A line of -1 means that KM is a field on the form and not a grid cell. An empty button text
    // means that nothing is pressed before typing.
    const std::tuple<const char*, const char*, int> readings[] = {
        {"vehicle_f", "Edit", -1}, {"vehicle_checks", "", 0}, {"tyre_f", "Add", 0}, {"sales_f", "Add", 0}};
    for (const auto& [screen, button, line] : readings) {
        clerk.open(screen);
        if (*button)
            clerk.press(button);
        line < 0 ? clerk.enter({{"KM", "-100"}}) : clerk.enterLine(line, {{"KM", "-100"}});
        EXPECT_THAT(messages(), ElementsAre("Invalid Input")) << screen;
        EXPECT_EQ(clerk.cursor(), "KM") << screen;
    }
}
