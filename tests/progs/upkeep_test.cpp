/*
 * Fills the fixture's database with a few vehicles, marks, checks and vouchers, then reads reports
 * and sheets back as lines with | between the values. Rows are put in out of order or just beyond
 * a limit, so one expected list tests the sorting, the edge of a range and what has to be left
 * out. Saving is tested by breaking it and comparing the whole database before and after.
 */
#include "tests/support/books.h"

#include "progs/upkeep/expense_reports.h"
#include "progs/upkeep/expense_vouchers.h"
#include "progs/upkeep/fleet_status.h"
#include "progs/upkeep/inspections.h"
#include "progs/upkeep/maintenance.h"

class Upkeep : public Books {
protected:
    static void givenMark(const QString& type, qint64 km) { insert("veh_ch_type_ms", {{"ch_type", type}, {"km", km}}); }

    static void givenCheck(const QString& vehicle, const QString& type, qint64 km, const Row& more = {})
    {
        // Values in more replace these, so a check counts as done unless more sets chk to false.
        insert("vehicle_checks", {{"veh_no", vehicle}, {"ch_type", type}, {"km", km}, {"chk", true}}, more);
    }

    static Texts shown(const std::optional<ResultSet>& rows, const QStringList& columns)
    {
        // value() throws on an empty optional, so a query that failed ends the test and cannot
        // pass for an empty list.
        return linesOf(rows.value().selected(columns));
    }
};

TEST_F(Upkeep, ADocumentTakesTheLineThatIsValidLongestAndNoneIsAdded)
{
    for (const char* type : {"PERMIT", "FITNESS"})
        insert("vehicle1", {{"veh_no", "DL1"}, {"ch_type", type}, {"remarks", "old"}, {"amount", 1}});
    const auto line = [](qint64 number, const char* vehicle, const char* type, QDate till, qint64 amount) {
        insert("vd_exp1", {{"vd_no", number},
                           {"veh_no", vehicle},
                           {"ch_type", type},
                           {"remarks", ""},
                           {"from_dt", "01/05/2024"_day},
                           {"to_dt", till},
                           {"amt", amount}});
    };
    // The line valid longest, to 2027, is neither the first nor the last put in, so the dates have
    // to be compared to find it. DL2 has no row in vehicle1 and gets none, and the line of voucher
    // 2 must leave FITNESS as it was.
    line(1, "DL1", "PERMIT", "30/04/2025"_day, 10);
    line(1, "DL1", "PERMIT", "30/04/2027"_day, 20);
    line(1, "DL1", "PERMIT", "30/04/2026"_day, 30);
    line(1, "DL2", "PERMIT", "30/04/2028"_day, 40);
    line(2, "DL1", "FITNESS", "30/04/2028"_day, 50);

    EXPECT_TRUE(updateDocumentDates(1));
    EXPECT_THAT(rows("select veh_no, ch_type, dt, exp_dt, remarks, amount from vehicle1 order by row_no"),
                ElementsAre("DL1|PERMIT|01/05/2024|30/04/2027||20.00", "DL1|FITNESS|||old|1.00"));
}

TEST_F(Upkeep, ExpenseReportsAreNarrowedGroupedAndKeptToTheUsersBranches)
{
    givenBranch(1, "North");
    givenBranch(2, "South");
    // A voucher has two lines, each of its number times 10.10, with DL2 put in before DL1 so that
    // the reports have to sort.
    const auto voucher = [](qint64 number, QDate day, qint64 branch, const char* bill) {
        insert("veh_exp", {{"vm_no", number}, {"dt", day}, {"br_code", branch}, {"bill_no", bill}});
        for (const auto& [vehicle, item] : {std::pair("DL2", "BULB"), std::pair("DL1", "OIL")}) {
            insert("veh_exp1", {{"vm_no", number},
                                {"veh_no", vehicle},
                                {"item_code", item},
                                {"qty", "1.5"_rs},
                                {"amt", Money::fromPaise(number * 1010)}});
        }
    };
    voucher(1, "20/05/2024"_day, 1, "B12");
    voucher(2, "10/05/2024"_day, 1, "B1");
    voucher(3, "21/05/2024"_day, 2, "");
    voucher(4, "01/05/2024"_day, 9, ""); // of a branch that is gone

    using enum ExpenseReport;
    // DateWise does not narrow by vehicle: NONE still gives three vouchers, once each and by date.
    // Voucher 4 stays out because there is no branch 9.
    EXPECT_THAT(shown(expenseReportRows(DateWise, {.veh_no = "NONE"}), {"vm_no"}), ElementsAre("2", "1", "3"));
    EXPECT_THAT(shown(expenseReportRows(DateWise, {.bill_no = "B1"}), {"vm_no"}), ElementsAre("2"));
    EXPECT_THAT(shown(expenseReportRows(ItemWise, {.to = "20/05/2024"_day}), {"item_code", "vm_no"}),
                ElementsAre("BULB|2", "BULB|1", "OIL|2", "OIL|1"));
    EXPECT_THAT(shown(expenseReportRows(VehicleWise, {.br_code = 2}), {"veh_no"}), ElementsAre("DL1", "DL2"));
    // North adds up vouchers 1 and 2: 1.5 + 1.5 = 3.00 and 10.10 + 20.20 = 30.30. South has
    // voucher 3 alone, also 30.30.
    EXPECT_THAT(linesOf(*expenseReportRows(ItemVehicleWise, {.item_code = "OIL"})),
                ElementsAre("OIL|North|DL1|3.00|30.30", "OIL|South|DL1|1.50|30.30"));
    // From here the session is ASHA's, with branch 1 alone, so the same vouchers give no South
    // line.
    workAs("ASHA", {}, {1});
    EXPECT_THAT(linesOf(*expenseReportRows(VehicleItemWise, {})),
                ElementsAre("DL1|North|OIL|3.00|30.30", "DL2|North|BULB|3.00|30.30"));
}

TEST_F(Upkeep, TheSheetHoldsTheWindowAndThenEveryOtherJob)
{
    for (const qint64 km : {10'001, 10'000, 5'000})
        givenMark("OIL", km);
    givenCheck("DL1", "OIL", 5'000, {{"job_amount", 50}});
    givenCheck("DL1", "OIL", 10'001, {{"job_amount", 60}});
    givenCheck("DL1", "WASH", 0, {{"job_amount", 70}});
    givenCheck("DL1", "WASH", 0, {{"job_amount", 70}});
    givenCheck("DL2", "OIL", 10'000);

    // The window includes 10,000 itself. The mark there has no amount, since DL1 has no check for
    // it and DL2's must not be borrowed. The checks outside the window follow: the two equal WASH
    // rows both stay, and 10,001 comes last.
    EXPECT_THAT(shown(maintenanceSheet("DL1", UseTable("veh_ch_type_ms"), 10'000), {"ch_type", "km", "job_amount"}),
                ElementsAre("OIL|5000|50.00", "OIL|10000|", "WASH|0|70.00", "WASH|0|70.00", "OIL|10001|60.00"));
}

TEST_F(Upkeep, AFailedSaveChangesNothing)
{
    givenVehicle("DL1");
    givenMark("OIL", 5'000);
    givenCheck("DL1", "OIL", 5'000);
    const ResultSet schedule = UseTable("veh_ch_type_ms");
    const ResultSet checks = *maintenanceSheet("DL1", schedule, 9'000);
    ResultSet results = inspectionSheet(schedule);
    results[0]["chk_yes"] = true;
    const Texts before = everything();

    const std::function<bool()> saves[] = {
        [&] { return replaceSchedule(schedule); },
        [&] { return saveMaintenanceSheet("DL1", checks); },
        [&] {
            return saveInspection({"DL1", 7'000, "10/05/2024"_day}, results);
        },
    };
    for (const auto& save : saves) {
        // Armed anew for each save, since it breaks one statement and then lets the rest through.
        // Whatever a save did before that insert has to be undone.
        failStatement("insert into");
        EXPECT_FALSE(save());
        EXPECT_EQ(messages().size(), 1U);
    }
    EXPECT_FALSE(saveMaintenanceSheet("GONE", checks));
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("deleted or edited by some other users")));
    EXPECT_EQ(everything(), before);
}

TEST_F(Upkeep, AlertsListWhatExpiresAndWhatIsDue)
{
    ASSERT_TRUE(RunOnSql("update company set check_km = 500"));
    givenVehicle("DL1", {{"km", 9'500}, {"last_quality_dt", "10/05/2024 15:30:00"_at}});
    givenVehicle("DL2");
    givenDriver("Ravi", {{"mobile_no", "98100"}});
    givenIssue("DL1", "Ravi", "01/05/2024"_at, "500"_rs);
    givenIssue("DL2", "Unknown", "01/05/2024"_at, "500"_rs);
    // DL1 stands at 9,500 and check_km is 500, so marks up to 10,000 are due and 10,001 is not.
    // 500 is done; 5,000 has a check with chk false and is still due.
    for (const qint64 km : {10'001, 10'000, 5'000, 500})
        givenMark("OIL", km);
    givenCheck("DL1", "OIL", 500);
    givenCheck("DL1", "OIL", 5'000, {{"chk", false}});
    const QDate today = GiveSQLDate();
    // A document is listed up to and including 30 days ahead, and also when it expired a year ago;
    // one without a date is not.
    const std::tuple<const char*, const char*, QDate> documents[] = {{"DL2", "OLD", today.addYears(-1)},
                                                                     {"DL1", "LAST", today.addDays(30)},
                                                                     {"DL1", "SOON", today.addDays(2)},
                                                                     {"DL1", "LATER", today.addDays(31)},
                                                                     {"DL1", "NEVER", QDate()}};
    for (const auto& [vehicle, type, till] : documents)
        insert("vehicle1", {{"veh_no", vehicle}, {"ch_type", type}, {"exp_dt", till}});

    const Alerts alerts = readAlerts().value();
    EXPECT_THAT(shown(alerts.veh_doc, {"veh_no", "driver", "mobile_no", "ch_type"}),
                ElementsAre("DL1|Ravi|98100|SOON", "DL1|Ravi|98100|LAST", "DL2|||OLD"));
    EXPECT_THAT(linesOf(alerts.veh_ms), ElementsAre("DL1|Ravi|98100|OIL|9500|5000|10/05/2024",
                                                    "DL1|Ravi|98100|OIL|9500|10000|10/05/2024", "DL2|||OIL|0|500|"));
}

TEST_F(Upkeep, TheScheduleReportTellsPendingFromCleared)
{
    givenVehicle("DL1", {{"mdt_km", 4'000}, {"km", 9'000}});
    givenVehicle("HR2", {{"mdt_km", 1'000}});
    for (const qint64 km : {1'000, 2'000, 3'000, 4'000, 4'001})
        givenMark("OIL", km);
    givenCheck("DL1", "OIL", 1'000, {{"chk_on_km", 1'000}});
    givenCheck("DL1", "OIL", 2'000, {{"chk_on_km", 2'001}});
    givenCheck("DL1", "OIL", 3'000, {{"chk", false}});

    using enum CheckStatus;
    // Pending stops at mdt_km, 4,000 for DL1, though its km is 9,000. The check at 2,001 for the
    // mark of 2,000 was late by one. kmFrom alone picks that very mark, so DL1's 3,000 is missing;
    // kmTo alone narrows nothing, and L is found inside DL1.
    const std::pair<ScheduleFilter, Texts> cases[] = {
        {{.status = Pending}, {"DL1|3000", "DL1|4000", "HR2|1000"}},
        {{.status = Cleared}, {"DL1|1000", "DL1|2000"}},
        {{.status = ClearedOnTime}, {"DL1|1000"}},
        {{.status = ClearedAfterTime}, {"DL1|2000"}},
        {{.kmFrom = 1'000, .status = Pending}, {"HR2|1000"}},
        {{.veh_no = "L", .kmTo = 5, .status = Pending}, {"DL1|3000", "DL1|4000"}},
        {{.ch_type = "WASH"}, {}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(shown(scheduleReportRows(filter), {"veh_no", "km"}), expected);
}

TEST_F(Upkeep, TheSummaryCountsEachJobOnceForEachCurrentDriver)
{
    for (const char* vehicle : {"DL1", "DL2", "DL3"})
        givenVehicle(vehicle, {{"mdt_km", 100}});
    for (const char* driver : {"Ravi", "Ravi", "Amit"})
        givenIssue("DL1", driver, "01/05/2024"_at, "500"_rs);
    givenIssue("DL2", "Later", GiveSQLDate().addDays(2), "500"_rs);
    for (const char* vehicle : {"DL1", "DL1", "DL2", "GONE"})
        givenCheck(vehicle, "WASH", 0, {{"job_amount", "10.10"_rs}});

    // DL1's two washes make 2 times 10.10 = 20.20, and Ravi's two issues must not double it. DL2's
    // issue starts in two days, so no driver is named yet. DL3 has no job and GONE no vehicle, so
    // neither has a line.
    EXPECT_THAT(linesOf(*maintenanceSummaryRows()),
                ElementsAre("DL1|Amit|100|20.20", "DL1|Ravi|100|20.20", "DL2||100|10.10"));
}
