/*
 * Checks the report of what drivers owe for their cabs: the due from before the period, rent
 * charged, receipts by kind, discount and the resulting balance. The fixture writes issues, rent
 * entries and receipts, the latter two with matching ledger entries, and due() returns chosen
 * report columns as text. Several tests also compare the balance with the closing balance from the
 * ledger, so rows and postings have to be written together. The last tests work through the report
 * screen, with its sorting, printing, export and jump to a driver's ledger.
 */
#include "tests/support/clerk.h"

#include "libs/screens/screen.h"
#include "progs/fleet/default_year_jobs.h"
#include "progs/fleet/posting_rules.h"
#include "progs/fleet/vehicle_due.h"
#include "progs/funcpr/balances.h"
#include "progs/funcpr/posting_engine.h"

#include <random>

class VehicleDue : public Office {
protected:
    static void hire(const QString& vehicle, const QString& driver, const DateTime& issued, Money rent,
                     const Row& more = {})
    {
        givenVehicle(vehicle, {{"last_quality_dt", "02/05/2024 11:00:00"_at}});
        givenDriver(driver, {{"mobile_no", "9810012345"}});
        givenIssue(vehicle, driver, issued, rent, more);
    }

    // Writes the rent line and its ledger entry under one number and for the same amount, so that
    // the report and the ledger balance see the same charge.
    void charge(const QString& vehicle, const QString& driver, const DateTime& day, Money amount)
    {
        const qint64 number = *insertNumbered(FinTable("rent_entry"), {{"entry_dt", day}}, "entry_no");
        insert("rent_entry1", {{"entry_no", number}, {"veh_no", vehicle}, {"driver", driver}, {"amount", amount}});
        givenEntry("RE", number, day, driver, fixedLedger::vehicleRental, amount);
    }

    // Values in more replace the defaults, as when payment_type becomes Security. A discount
    // passed this way reaches the receipt row but not the ledger entry, which is made for the
    // amount alone.
    void pay(const QString& vehicle, const QString& driver, const DateTime& paid, Money amount, const Row& more = {})
    {
        insert("payment_receipt",
               {{"voucher_dt", paid},
                {"veh_no", vehicle},
                {"driver", driver},
                {"amount", amount},
                {"payment_type", "Scheme"}},
               more);
        givenEntry("DR", ++receipts, paid, "Cash", driver, amount);
    }

    static void reading(const QString& vehicle, const DateTime& day, int km)
    {
        insert("vehicle_km", {{"veh_no", vehicle}, {"date", day}, {"km", km}});
    }

    static Texts due(const DueFilter& filter, const QString& columns)
    {
        return linesOf(vehicleDue(filter, UseTable("vehicle"), UseTable("driver"))->selected(columns.split(", ")));
    }

    /// One on hire, one on the payroll, and one of each that came back.
    void smallFleet()
    {
        hire("DL1RY0001", "Ravi Kumar", "01/03/2024"_at, "450.50"_rs);
        hire("DL1RY0002", "Amit Singh", "01/05/2024"_at, "0.49"_rs, {{"slab", "PAYROLL"}});
        hire("DL1RY0003", "Mohan Lal", "01/04/2024"_at, "500"_rs,
             {{"ret_dt", "20/05/2024 09:00:00"_at}, {"ret_location", "Okhla"}});
        hire("DL1RY0004", "Sunil Das", "01/04/2024"_at, {}, {{"ret_dt", "15/05/2024"_at}, {"slab", "PAYROLL"}});
        for (const char* driver : {"Ravi Kumar", "Mohan Lal", "Sunil Das"})
            Update_On_Sql(FinTable("mast"), {{"y_obal", 100}, {"drcr", "Dr"}}, keyIs("ac_desc", driver));
        charge("DL1RY0001", "Ravi Kumar", "10/05/2024"_at, "1450.50"_rs);
        pay("DL1RY0001", "Ravi Kumar", "11/05/2024"_at, "400"_rs);
        pay("DL1RY0002", "Amit Singh", "11/05/2024"_at, "300"_rs, {{"discount", 5}});
        charge("DL1RY0003", "Mohan Lal", "20/05/2024"_at, "500"_rs);
        pay("DL1RY0003", "Mohan Lal", "20/05/2024 18:00:00"_at, "50"_rs);
        // Paid the day after the cab came back, so it must stay out of Mohan's closing figure of
        // 100 + 500 - 50 = 550.
        pay("DL1RY0003", "Mohan Lal", "21/05/2024"_at, "7"_rs);
        pay("DL1RY0004", "Sunil Das", "12/05/2024"_at, "200"_rs, {{"server_id", 9}});
    }

    const QString amounts =
        "amount_due_old, amount_due, amount_rec, amount_rec_card, amount_rec_30, discount, amount_bal";
    const DueFilter may{"01/05/2024"_day, "31/05/2024"_day};
    qint64 receipts = 0;
};

TEST_F(VehicleDue, CountsTheSchemeReceiptsOfThatDriverAndVehicleInThePeriod)
{
    hire("V1", "Ravi", "01/03/2024"_at, "500"_rs);
    givenDriver("Amit");
    Update_On_Sql(FinTable("mast"), {{"y_obal", 100}, {"drcr", "Cr"}}, keyIs("ac_desc", "Ravi"));
    givenEntry("JB", 1, "31/03/2024"_at, "Ravi", "Cash", "9999"_rs); // of the year before
    for (const DateTime& day : {"19/04/2024"_at, "20/04/2024"_at, "31/05/2024"_at, "01/06/2024"_at})
        charge("V1", "Ravi", day, "500"_rs);
    charge("V2", "Ravi", "10/05/2024"_at, "70"_rs);
    charge("V1", "Amit", "10/05/2024"_at, "70"_rs);
    // The whole amounts are powers of two, so a sum tells which receipts were counted. amount_rec
    // is 1 + 2 = 3, the one with server_id 77 gives amount_rec_card 4, and amount_rec_30 is 2 + 4
    // = 6, without the receipt of 30/04. Those of 8, 16, 32 and 64 drop out by date, payment type,
    // vehicle and driver.
    pay("V1", "Ravi", "30/04/2024 23:59:59"_at, "1"_rs, {{"server_id", 0}, {"discount", "0.25"_rs}});
    pay("V1", "Ravi", "01/05/2024"_at, "2"_rs);
    pay("V1", "Ravi", "31/05/2024 23:59:59"_at, "4"_rs, {{"server_id", 77}});
    pay("V1", "Ravi", "01/06/2024"_at, "8"_rs);
    pay("V1", "Ravi", "10/05/2024"_at, "16"_rs, {{"payment_type", "Security"}});
    pay("V2", "Ravi", "10/05/2024"_at, "32"_rs);
    pay("V1", "Amit", "10/05/2024"_at, "64"_rs);
    // The old due is -100 + 500 = 400: the opening balance is a credit, and the charge of 19/04
    // comes before the period. The balance is 400 + 1000 - 3 - 4 - 0.25 = 1392.75.
    EXPECT_THAT(due({"20/04/2024"_day, "31/05/2024"_day}, amounts),
                ElementsAre("400.00|1000.00|3.00|4.00|6.00|0.25|1392.75"));
}

TEST_F(VehicleDue, APaymentOnTheDayOfASwitchToARentFreeIssueCountsOnce)
{
    givenBranch(1, "MAIN");
    insert("rec_type", {{"rec_type", "CASH"}});
    insert("slab", {{"slab", "FREE"}, {"rent", 0}, {"working", true}});
    hire("DL1RY1234", "Ravi", "01/05/2024"_at, "500"_rs);
    // Ten days at 500 are charged first, the 10th included, so after the receipt of 1000 both
    // ledger and report must say 4000. The receipt of 09:00 precedes the new issue of 14:00 and is
    // already inside that row's old due; taking it off again would give 3000.
    for (QDate day = "01/05/2024"_day; day <= "10/05/2024"_day; day = day.addDays(1))
        chargeRentOf(day);
    clerk.open("payment_receipt_f")
        .press("Add")
        .enter({{"Date", "10/05/2024 09:00:00"},
                {"Receipt Type", "CASH"},
                {"Branch", "MAIN"},
                {"Vehicle No.", "DL1RY1234"},
                {"Amount", "1000"}});
    clerk.press("Save").press("Close");
    clerk.open("veh_issue_f").press("Edit").enter({{"Return Date", "10/05/2024 12:00:00"}}).press("Save");
    clerk.press("Add").enter(
        {{"Issue Date", "10/05/2024 14:00:00"}, {"Vehicle No.", "DL1RY1234"}, {"Driver", "Ravi"}, {"Scheme", "FREE"}});
    clerk.press("Save").press("Close");
    EXPECT_EQ(GiveOpBal("10/05/2024"_at, "Ravi", Balance::Closing), "4000"_rs);

    clerk.open("vehicle_due_reports").enter({{"To Date", "10052024"}}).press("Ok");
    EXPECT_THAT(clerk.grid(), ElementsAre("DL1RY1234|Ravi|9810012345|10/05/2024||4000.00||||||4000.00"));
}

TEST_F(VehicleDue, RentChargedUnderAnIssueThatIsNowRentFreeStandsInItsDue)
{
    hire("V1", "Ravi", "01/05/2024 10:00:00"_at, "500"_rs);
    for (QDate day = "01/05/2024"_day; day <= "03/05/2024"_day; day = day.addDays(1))
        chargeRentOf(day);
    Update_On_Sql("veh_issue", {{"rent", 0}});       // the issue's rent changed after three days were charged
    charge("V1", "Ravi", "04/05/2024"_at, "300"_rs); // a line typed for the cab
    Row receipt = CreateCursor(FinTable("payment_receipt")).blankRow();
    receipt.copyFrom({{"voucher_dt", "04/05/2024 15:00:00"_at},
                      {"payment_type", "Scheme"},
                      {"ac_desc", "Cash"},
                      {"veh_no", "V1"},
                      {"driver", "Ravi"},
                      {"amount", 200}});
    receipt["voucher_no"] = *insertNumbered(FinTable("payment_receipt"), receipt, "voucher_no");
    postAll(receiptPostings(receipt)); // booked as the day's rent as well

    // The charges are 1500 by the day, 300 typed and 200 booked by the receipt itself, less the
    // 200 received: 1800. The report puts the first day's 500 in the old due and the other 1500 in
    // the period.
    EXPECT_EQ(GiveOpBal("04/05/2024"_day, "Ravi", Balance::Closing), "1800"_rs);
    EXPECT_THAT(due(may, amounts), ElementsAre("500.00|1500.00|200.00|0.00|200.00|0.00|1800.00"));
}

TEST_F(VehicleDue, EveryLineCountsOnceWhereverThePeriodBegins)
{
    hire("V1", "Ravi", "10/05/2024 14:00:00"_at, "500"_rs);
    givenEntry("JB", 1, "01/04/2024"_at, "Ravi", fixedLedger::openingBalance, "30"_rs);
    for (const DateTime& day : {"09/05/2024"_at, "10/05/2024"_at, "11/05/2024"_at, "31/03/2025"_at}) {
        charge("V1", "Ravi", day, "500"_rs);
        pay("V1", "Ravi", {day.date(), QTime(9, 0)}, "400"_rs);
    }
    // Carries the closing 430 into the next year: 30 + 4 x (500 - 400). The report runs across
    // both years and must not add this to the lines it has already counted.
    givenEntry("JB", 2, "01/04/2025"_at, "Ravi", fixedLedger::openingBalance, "430"_rs);

    const auto beginning = [](QDate from) { return due({from, "30/06/2025"_day}, "amount_due_old, amount_bal"); };
    // The old due stops at the issue on 10/05 at 14:00: 30 + 500 - 400 - 400 = -270. That day's
    // receipt falls before the issue, but its rent belongs to the issue. Starting on 11/05 brings
    // the rent in as well, which gives 230.
    EXPECT_THAT(beginning("01/04/2024"_day), ElementsAre("-270.00|430.00")); // paid before the issue, at 09:00
    EXPECT_THAT(beginning("11/05/2024"_day), ElementsAre("230.00|430.00"));
    EXPECT_THAT(beginning("01/06/2025"_day), ElementsAre("430.00|430.00"));
    RunOnSql({"update veh_issue set iss_dt = ?", {"01/03/2024"_at}});
    EXPECT_THAT(beginning("01/04/2024"_day), ElementsAre("30.00|430.00"));
}

// Each row holds what the driver owed when that cab went out to him, and its own rent and receipts since.
TEST_F(VehicleDue, ARowOfADriverWithTwoCabsSaysTheSameWhereverThePeriodBegins)
{
    hire("DL1RY1234", "Ravi", "01/05/2024"_at, "500"_rs);
    givenVehicle("DL1RY9999");
    givenIssue("DL1RY9999", "Ravi", "01/05/2024"_at, "300"_rs);
    // Rent runs two days past the end of the report, so the 11th and 12th must stay out even when
    // the period starts on the 20th. Starting on 05/05 puts four days in the old due: 4 x 500 =
    // 2000 and 4 x 300 = 1200.
    for (QDate day = "01/05/2024"_day; day <= "12/05/2024"_day; day = day.addDays(1))
        chargeRentOf(day);
    EXPECT_EQ(GiveOpBal("10/05/2024"_day, "Ravi", Balance::Closing), "8000"_rs);

    const auto beginning = [](QDate from) {
        return due({from, "10/05/2024"_day}, "veh_no, amount_due_old, amount_bal");
    };
    EXPECT_THAT(beginning("01/04/2024"_day), ElementsAre("DL1RY1234|0.00|5000.00", "DL1RY9999|0.00|3000.00"));
    EXPECT_THAT(beginning("05/05/2024"_day), ElementsAre("DL1RY1234|2000.00|5000.00", "DL1RY9999|1200.00|3000.00"));
    EXPECT_THAT(beginning("10/05/2024"_day), ElementsAre("DL1RY1234|4500.00|5000.00", "DL1RY9999|2700.00|3000.00"));
    EXPECT_THAT(beginning("20/05/2024"_day), ElementsAre("DL1RY1234|5000.00|5000.00", "DL1RY9999|3000.00|3000.00"));
}

TEST_F(VehicleDue, RentAndReceiptsCountInTheYearOfTheirDateWhicheverYearHoldsThem)
{
    hire("V1", "Ravi", "01/03/2025"_at, "500"_rs);
    givenNextYear();
    charge("V1", "Ravi", "01/04/2025"_at, "500"_rs); // the default flag moved late
    pay("V1", "Ravi", "01/04/2025 10:00:00"_at, "400"_rs);
    workInYear("2025-2026");
    charge("V1", "Ravi", "02/04/2025"_at, "500"_rs);
    // Held by the new year but dated in the old one, this 30 already stands in the credit opening
    // set below. The balance is therefore -30 + 1000 - 400 = 570, with no second 30 taken off.
    pay("V1", "Ravi", "31/03/2025"_at, "30"_rs);
    Update_On_Sql(FinTable("mast"), {{"y_obal", 30}, {"drcr", "Cr"}}, keyIs("ac_desc", "Ravi"));
    EXPECT_THAT(due({"01/01/2025"_day, "30/04/2025"_day}, amounts),
                ElementsAre("-30.00|1000.00|400.00|0.00|400.00|0.00|570.00"));
}

TEST_F(VehicleDue, AgreesWithTheLedgerThroughRandomChangesOfCab)
{
    // The fixed seed repeats the same run, but adding, removing or reordering a draw changes the
    // ones after it. The draws inside the braces of typed are evaluated from left to right, which
    // keeps their order fixed.
    std::mt19937 random(1);
    const auto below = [&](int limit) { return int(random() % limit); };
    const QStringList drivers{"Amit", "Mohan", "Ravi"};
    QStringList cabs{"V1", "V2", "V3", "V4", "V5"}; // each driver has the cab at his own place
    for (const QString& driver : drivers)
        givenDriver(driver);
    const auto receive = [&](int holder, const DateTime& moment, const QString& type) {
        Row receipt = CreateCursor(FinTable("payment_receipt")).blankRow();
        const Row typed{{"voucher_dt", moment},      {"payment_type", type},      {"ac_desc", "Cash"},
                        {"veh_no", cabs[holder]},    {"driver", drivers[holder]}, {"amount", below(900)},
                        {"discount", below(3) * 10}, {"server_id", below(2)}};
        receipt.copyFrom(typed);
        receipt["voucher_no"] = *insertNumbered(FinTable("payment_receipt"), typed, "voucher_no");
        postAll(receiptPostings(receipt));
    };

    const QDate first = "01/04/2024"_day;
    for (QDate day = first; day < first.addDays(20); day = day.addDays(1)) {
        for (int holder = 0; holder < drivers.size(); ++holder) {
            if (day > first)
                receive(holder, {day, QTime(9, 0)}, paymentType::scheme);
            if (day > first && below(3) > 0)
                continue;
            // The minute differs by driver, so no two changes of a day share a moment. The open
            // issue has to be closed before the new one is inserted, or the update would match and
            // close the new one too.
            const DateTime noon(day, QTime(12, holder));
            Update_On_Sql("veh_issue", {{"ret_dt", noon}}, keyIs("driver", drivers[holder]) + "and ret_dt is null");
            // Places 3 and 4 hold the cabs nobody has. Changing by a swap keeps each cab at a
            // single place, so two drivers can't hold the same one.
            if (below(4) > 0) // or else the same cab at a new rent
                cabs.swapItemsAt(holder, 3 + below(2));
            givenIssue(cabs[holder], drivers[holder], noon, Money::fromWhole(400 + below(200)));
            receive(holder, {day, QTime(18, 0)}, below(2) ? paymentType::scheme : paymentType::security);
            givenEntry("JB", ++receipts, day, drivers[holder], "Cash", "7"_rs);
        }
        chargeRentOf(day);

        // The start is drawn from the first day up to the current one. The + 1 lets the current
        // day be drawn and keeps below() from dividing by zero on the first day.
        const ResultSet report =
            *vehicleDue({first.addDays(below(first.daysTo(day) + 1)), day}, UseTable("vehicle"), UseTable("driver"));
        for (int holder = 0; holder < drivers.size(); ++holder) {
            EXPECT_EQ((*report.find("veh_no", cabs[holder]))["amount_bal"].money(),
                      GiveOpBal(day, drivers[holder], Balance::Closing))
                << dateText(day).toStdString();
        }
    }
}

TEST_F(VehicleDue, PayrollDriversOweWhatTheyPaidAndReturnsShowTheClosingBalance)
{
    smallFleet();
    // Sunil returned a payroll cab, so his due equals the 200 he paid and his balance is 0,
    // without the 100 brought forward. Mohan's return shows the closing 550.00 as old due and
    // balance. Rents are rounded to whole numbers: 450.50 to 451 and 0.49 to 0.
    EXPECT_THAT(due(may, "veh_no, rent, " + amounts),
                ElementsAre("DL1RY0001|451|100.00|1450.50|400.00|0.00|400.00|0.00|1150.50",
                            "DL1RY0002|0|0.00|0.00|300.00|0.00|300.00|5.00|-305.00", // charged 0.49 by the day
                            "DL1RY0004|0|0.00|200.00|0.00|200.00|0.00|0.00|0.00",
                            "DL1RY0003|500|550.00|0.00|0.00|0.00|0.00|0.00|550.00"));
}

TEST_F(VehicleDue, ListsAVehicleOnceWithItsKilometres)
{
    givenIssue("V1", "First", "01/04/2024"_at, "1"_rs, {{"ret_dt", "10/04/2024"_at}, {"slab", "OLD"}});
    givenIssue("V1", "Second", "11/04/2024"_at, "1"_rs, {{"ret_dt", "20/04/2024 10:00:00"_at}, {"slab", "OLD"}});
    givenIssue("V1", "Third", "01/05/2024"_at, "1"_rs, {{"ret_dt", "31/05/2024 09:00:00"_at}});
    givenIssue("V2", "Later", "01/06/2024"_at, "1"_rs);
    int km = 0;
    for (const DateTime& day : {"10/04/2024"_at, "11/04/2024"_at, "20/04/2024"_at, "21/04/2024"_at, "02/05/2024"_at,
                                "31/05/2024"_at, "05/06/2024"_at})
        reading("V1", day, km += 100);

    const QString columns = "driver, mobile_no, ret_dt, km, start_km, end_km, driver_km";
    // The return at 09:00 on 31/05 does not count yet for a period ending that day, so the end
    // reading runs on to 700 and the driver's distance is 700 - 500 = 200. With the period a day
    // longer it counts: the end is 600 and the distance 100.
    EXPECT_THAT(due(may, columns), ElementsAre("Third|||600|500|700|200"));
    EXPECT_THAT(due({may.from, "30/05/2024"_day, "OLD"}, columns), ElementsAre("Second||20/04/2024|500|200|300|100"));
    EXPECT_THAT(due({may.from, "01/06/2024"_day}, columns),
                ElementsAre("Later|||0|0|0|0", "Third||31/05/2024|600|500|600|100"));
    EXPECT_THAT(due({may.from, "01/06/2024"_day, {}, "V2"}, "driver"), ElementsAre("Later"));
}

TEST_F(VehicleDue, IsShownSortedAndPrintedAsThreeLists)
{
    smallFleet();
    reading("DL1RY0001", "01/05/2024"_at, 123456);
    clerk.open("vehicle_due_reports");
    EXPECT_EQ(clerk.shown("From Date"), "01/04/2024");
    EXPECT_EQ(clerk.enter({{"To Date", ""}}).press("Ok").cursor(), "To Date");
    EXPECT_THAT(messages(), ElementsAre("Ending Date can't be left blank."));

    clerk.enter({{"To Date", "31052024"}, {"Order By", "Balance Wise"}}).press("Ok").snapshot("vehicle_due_reports");
    EXPECT_THAT(clerk.grid(), ElementsAre(StartsWith("DL1RY0002|Amit Singh|9810012345|01/05/2024||"), HasSubstr("Ravi"),
                                          HasSubstr("Sunil"), HasSubstr("Mohan")));
    // Sorting moves the cabs still out: Amit at -305.00 and Ravi at 1150.50 change places, while
    // the returned Sunil and Mohan stay last in the same order.
    clerk.enter({{"Shorting", "Descending"}}).press("Ok");
    EXPECT_THAT(clerk.grid(),
                ElementsAre(HasSubstr("Ravi"), HasSubstr("Amit"), HasSubstr("Sunil"), HasSubstr("Mohan")));

    // A failed read must keep the earlier result, so Print still covers the period up to 31/05
    // although 30/06 has been typed. The receipts in its total are 400 + 300 = 700.
    failStatement("payment_receipt");
    clerk.enter({{"To Date", "30062024"}}).press("Ok");
    EXPECT_EQ(messages().size(), 1);
    EXPECT_THAT(clerk.press("Print").printed(),
                AllOf(HasSubstr("From 01/04/24 To 31/05/24"), HasSubstr("Total 100.00 1450.50 700.00"),
                      Not(HasSubstr("Mohan"))));
    EXPECT_THAT(clerk.press("Return Cab(Scheme)").printed(),
                AllOf(HasSubstr("20/05/24 Okhla DAILY 500 550.00"), Not(HasSubstr("Sunil"))));
    EXPECT_THAT(clerk.press("Return Cab(Payroll)").printed(), AllOf(HasSubstr("Sunil"), Not(HasSubstr("Mohan"))));

    clerk.enter({{"Print Mode", "Excel"}}).choosingFile("due.xls").press("Print");
    EXPECT_THAT(readWorkbook("due.xls"),
                ElementsAre(StartsWith("veh_no|driver|mobile_no|iss_dt|ret_dt|ret_location|km|"),
                            AllOf(HasSubstr("|123456|"), HasSubstr("|02/05/2024|DAILY|451")), HasSubstr("Amit")));
    EXPECT_THAT(userLog(), ElementsAre("Vehicle Due Reports"));
}

TEST_F(VehicleDue, ARowOpensTheDriversLedgerForThePeriod)
{
    // This small screen opens in place of the ledger and shows the four arguments it was given, so
    // the test can check what the report passes on.
    struct Ledger : Screen {
        Ledger() : Screen("Ledger") {}
        void build() override
        {
            addText("Asked")->setValue(
                QStringList{argument(0).text(), argument(1).text(), argument(2).text(), argument(3).text()}.join(u'|'));
        }
    };
    smallFleet();
    // A row without a driver has no ledger to open, so picking it must leave the report on the
    // screen.
    givenIssue("NOBODYS", "", "01/04/2024"_at, "1"_rs);
    clerk.open("vehicle_due_reports").enter({{"To Date", "31052024"}}).press("Ok");
    installScreens({{"ledger_dwise_f", makeScreen<Ledger>}});
    EXPECT_EQ(clerk.pick("NOBODYS").screenName(), "vehicle_due_reports");
    EXPECT_EQ(clerk.pick("Amit Singh").shown("Asked"), "01/04/2024|31/05/2024|ac_desc|Amit Singh");
}
