/*
 * The tests run report screens on a small set of vehicles, drivers and issues, and check two
 * outputs: the spreadsheet for exact rows and order, the printed page for a telling piece of text.
 * sheet() opens the screen afresh for each case, so filters do not carry over, whereas
 * expectPrinted() goes on with the open screen and the filters already entered. Many dates lie on
 * the edge of a range, so a wrong bound or a forgotten time of day changes the result.
 */
#include "tests/support/clerk.h"

#include "tests/support/recorded_service.h"

#include <QFile>

/// Two branches; Ravi holds DL1RY1234, Amit has given DL1RY5678 back, and Mohan never had a vehicle.
class FleetReports : public Office {
protected:
    FleetReports()
    {
        givenBranch(1, "Okhla");
        givenBranch(2, "Dwarka");
        givenVehicle("DL1RY1234", {{"veh_group", "CITY"},
                                   {"make", "Maruti"},
                                   {"model", "Dzire"},
                                   {"km", 61200},
                                   {"last_quality_dt", "30/04/2024 18:00:00"_at}});
        givenVehicle("DL1RY5678", {{"br_code", 2}, {"owned_by", "ATTACH"}, {"veh_type", "VAN"}});
        // The two licences expire on neighbouring days, so a search for 31/03/2025 must find Ravi
        // alone.
        givenDriver("Ravi", {{"fath_name", "Ram Lal"}, {"mobile_no", "9810012345"}, {"exp_dt", "31/03/2025"_at}});
        givenDriver("Amit", {{"exp_dt", "01/04/2025"_at}, {"add", "12, Main Road\nOkhla"}});
        givenDriver("Mohan");
        // Ravi's issue is booked first but bears the later date, so a list by date gives Amit,
        // Ravi and a list by vehicle the reverse.
        givenIssue("DL1RY1234", "Ravi", "02/04/2024 10:00:00"_at, "500"_rs);
        givenIssue("DL1RY5678", "Amit", "01/04/2024"_at, "450"_rs,
                   {{"ret_dt", "30/04/2024 18:00:00"_at}, {"slab", "WEEKLY"}});
    }

    /// By Ravi for his vehicle, in cash at Okhla.
    static Row voucher(const DateTime& date, int amount)
    {
        return {{"voucher_dt", date},     {"amount", amount},  {"br_code", 1},         {"driver", "Ravi"},
                {"payment_mode", "Cash"}, {"ac_desc", "Cash"}, {"veh_no", "DL1RY1234"}};
    }

    // Books the values of voucher(), then the receipt's own columns, then `more`, which comes last
    // so that its values win, as rec_type CARD does over CASH. The receipt number is the voucher
    // number plus 10, so a filter that mixes up the two is noticed.
    static void receipt(const DateTime& date, int amount, const char* type = "Scheme", const Row& more = {})
    {
        const qint64 number = *insertNumbered(FinTable("payment_receipt"), voucher(date, amount), "voucher_no");
        const auto change = [&](const Row& row) {
            Update_On_Sql(FinTable("payment_receipt"), row, keyIs("voucher_no", number));
        };
        change({{"payment_type", type}, {"rec_type", "CASH"}, {"rec_sl_no", number + 10}});
        if (!more.columns().empty())
            change(more);
    }

    /// The spreadsheet that a newly opened screen writes for these entries, its heads first.
    Texts sheet(const QString& screen, const Clerk::Entries& entries)
    {
        // A file left by an earlier case would pass for this one's result if the screen wrote
        // nothing.
        QFile::remove("report.xls");
        clerk.open(screen);
        if (screen == receipts)
            clerk.enter(april);
        clerk.enter(entries).enter({{"Print Mode", "Excel"}}).choosingFile("report.xls").press("Ok").press("Close");
        return readWorkbook("report.xls");
    }

    /// For each set of entries, the values of a column of the spreadsheet, with blanks between them.
    void expectListed(const QString& screen, const QString& column,
                      const std::vector<std::pair<Clerk::Entries, QString>>& cases)
    {
        for (const auto& [entries, expected] : cases) {
            const Texts lines = sheet(screen, entries);
            // An unknown head gives place -1, for which value() returns an empty string instead of
            // reading out of bounds. Empty cells stay in the joined text as extra blanks.
            const qsizetype place = QString::fromStdString(lines.at(0)).split(u'|').indexOf(column);
            QStringList values;
            for (size_t line = 1; line < lines.size(); ++line)
                values << QString::fromStdString(lines[line]).split(u'|').value(place);
            EXPECT_EQ(values.join(u' '), expected) << testing::PrintToString(entries);
        }
    }

    /// Each kind of the open screen, with something that its page has to say.
    void expectPrinted(const std::vector<std::pair<QString, std::string>>& kinds)
    {
        for (const auto& [kind, text] : kinds)
            EXPECT_THAT(clerk.enter({{"Report Type", kind}}).press("Ok").printed(), HasSubstr(text));
    }

    const QString receipts = "payment_receipt_reports";
    const Clerk::Entries april{{"From Date", "01042024"}, {"To", "10042024"}};
    const Row amitsAtDwarka{{"driver", "Amit"},         {"veh_no", "DL1RY5678"}, {"br_code", 2},
                            {"payment_mode", "Cheque"}, {"ac_desc", "Bank"},     {"cheque_no", "004512"}};
};

TEST_F(FleetReports, ReceiptsAreFilteredAndOrdered)
{
    insert("rec_type", {{"rec_type", "CARD"}});
    // The last second of the To date counts; midnight after it, on voucher 4, does not. Voucher 5
    // falls out because no branch has code 9.
    receipt("10/04/2024 23:59:59"_at, 100, "Scheme", {{"returned", false}});
    receipt("05/04/2024"_at, 200, "Security", amitsAtDwarka);
    receipt("01/04/2024"_at, 300, "Scheme", {{"rec_type", "CARD"}, {"veh_no", "DL1RY12345"}}); // `returned` is NULL
    receipt("11/04/2024"_at, 400);
    receipt("05/04/2024"_at, 500, "Scheme", {{"br_code", 9}});
    RunOnSql("update " + FinTable("payment_receipt") + " set returned = 1 where voucher_no = 2");

    // By date the order is 3, 2, 1; by branch, Dwarka's 2 comes first; by vehicle, DL1RY1234,
    // DL1RY12345 and DL1RY5678 give 1, 3, 2. The vehicle filter matches part of a number, so it
    // finds voucher 3 too. A From number without a To means that number alone: 12 does not bring
    // in receipt 13. A `returned` of NULL counts as cleared.
    expectListed(receipts, "voucher_no",
                 {{{}, "3 2 1"},
                  {{{"Report Type", "Branch Wise"}}, "2 3 1"},
                  {{{"Report Type", "Vehicle Wise"}}, "1 3 2"},
                  {{{"Voucher No. From", "1"}, {"To#2", "2"}}, "2 1"},
                  {{{"Receipt No. From", "12"}}, "2"},
                  {{{"Branch", "Dwarka"}, {"Driver", "Amit"}}, "2"},
                  {{{"Vehicle No.", "DL1RY1234"}}, "3 1"},
                  {{{"Receipt Type", "CARD"}}, "3"},
                  {{{"Payment Mode", "Cheque"}, {"Payment Type", "Security"}, {"Account", "Bank"}}, "2"},
                  {{{"Chequ Status", "Cleared"}}, "3 1"},
                  {{{"Chequ Status", "Returned"}}, "2"}});
    workAs("CLERK", {receipts}, {2});
    expectListed(receipts, "voucher_no", {{{}, "2"}});
}

TEST_F(FleetReports, ReceiptsNeedBothDatesAndPrintInNineLayouts)
{
    receipt("03/04/2024"_at, 100, "Scheme", {{"discount", "20.50"_rs}});
    receipt("09/04/2024"_at, 200, "Scheme", amitsAtDwarka);
    receipt("09/04/2024"_at, 30, "Convenience");
    receipt("04/04/2024"_at, 4000, "Security", {{"driver", "Mohan"}, {"veh_no", ""}});

    clerk.open(receipts).press("Ok").enter({april[0]}).press("Ok");
    EXPECT_THAT(messages(), ElementsAre("From Date can't be left blank.", "To Date can't be left blank."));
    clerk.enter(april).snapshot(receipts);
    // On 09/04 there are 200 + 30 = 230. Okhla has 100 + 30 + 4000 = 4130, with Mohan's deposit,
    // while DL1RY1234 has 100 + 30 = 130 without it.
    expectPrinted({{"Date Wise", "Total of 09/04/24 230.00"},
                   {"Branch Wise", "Total of Okhla 4130.00 20.50"},
                   {"Driver Wise", "Father: Ram Lal Mobile: 9810012345 Present vehicle: DL1RY1234"},
                   {"Vehicle Wise", "Total of DL1RY1234 130.00 20.50"},
                   {"Driver Summary", "Ravi 1 Ram Lal 9810012345 DL1RY1234 02/04/24 130.00 20.50"},
                   {"Vehicle Summary", "DL1RY5678 Amit 2 200.00"},
                   {"Last 7 Day Payment", "03/04/24 04/04/24 05/04/24 06/04/24 07/04/24 08/04/24 09/04/24 Total"},
                   {"Vehicle Not Issued (Security Rcd)", "Mohan 3 04/04/24 4000.00"},
                   {"Driver Convenience Summary", "From 01/04/2024 To 10/04/2024"}});
    EXPECT_THAT(userLog(), ElementsAre("Payment Receipt Reports"));
}

TEST_F(FleetReports, SevenDaysBeforeTheToDateShowEveryVehicleThatIsOut)
{
    givenIssue("DL1RY9999", "Idle", "05/04/2024"_at, "500"_rs);
    // With To at 10/04 the columns run from 03/04 to 09/04. The amounts 1 and 5 fall just outside
    // that span, and the 6 is left out as a deposit.
    receipt("02/04/2024 23:59:59"_at, 1);
    receipt("03/04/2024"_at, 20);
    receipt("03/04/2024 18:00:00"_at, 300);
    receipt("09/04/2024 23:59:59"_at, 4000);
    receipt("10/04/2024"_at, 5);
    receipt("06/04/2024"_at, 6, "Security");
    receipt("06/04/2024"_at, 70, "Scheme", {{"driver", "Mohan"}});
    receipt("06/04/2024"_at, 0, "Scheme", amitsAtDwarka);
    // Ravi's 20 + 300 make 320 in day1, and the 4000 in day7 brings his total to 4320. Idle paid
    // nothing but holds a vehicle, so he gets a line of zeros; Amit, with a receipt of 0 and his
    // vehicle returned, gets none. The issue date stands on the first of the two lines for
    // DL1RY1234.
    EXPECT_THAT(sheet(receipts, {{"Report Type", "Last 7 Day Payment"}}),
                ElementsAre("veh_no|driver|iss_dt|day1|day2|day3|day4|day5|day6|day7|total",
                            "DL1RY9999|Idle|05/04/2024|0|0|0|0|0|0|0|0", "DL1RY1234|Mohan|02/04/2024|0|0|0|70|0|0|0|70",
                            "DL1RY1234|Ravi||320|0|0|0|0|0|4000|4320"));
}

TEST_F(FleetReports, DepositsOfDriversWhoEverHadAVehicleAreLeftOut)
{
    receipt("04/04/2024"_at, 100, "Security", amitsAtDwarka);
    // The later payment is booked first, so the expected date proves that the earliest is shown
    // and not the first booked. The two add up to 400; the Scheme payment of 7 is not in it.
    for (const DateTime& paid : {"06/04/2024"_at, "05/04/2024 10:30:00"_at})
        receipt(paid, 200, "Security", {{"driver", "Mohan"}});
    receipt("01/04/2024"_at, 7, "Scheme", {{"driver", "Mohan"}});
    EXPECT_THAT(sheet(receipts, {{"Report Type", "Vehicle Not Issued (Security Rcd)"}}),
                ElementsAre("driver|amount|voucher_dt", "Mohan|400|05/04/2024 10:30:00"));
}

TEST_F(FleetReports, TripsComeFromTheBookingServiceWhenThereIsOne)
{
    // Sunil holds DL1RY9999, but his receipt keeps the DL1RY1234 of voucher(), so that vehicle
    // appears with two drivers.
    givenIssue("DL1RY9999", "Sunil", "05/04/2024"_at, "500"_rs);
    receipt("04/04/2024"_at, 10, "Convenience");
    receipt("04/04/2024"_at, 20, "Convenience", {{"driver", "Sunil"}});
    receipt("04/04/2024"_at, 30, "Convenience", amitsAtDwarka);
    const Clerk::Entries kind{{"Report Type", "Driver Convenience Summary"}};
    EXPECT_THAT(sheet(receipts, kind),
                ElementsAre("veh_no|driver|amount", "DL1RY1234|Ravi|10", "DL1RY1234|Sunil|20", "DL1RY5678|Amit|30"));

    // The address in the company row switches the report to the service. A trips column appears,
    // Sunil gets 0, and Amit, who has returned his vehicle, drops out. The request carries 11/04,
    // the day after To.
    RecordedService service;
    Update_On_Sql("company", {{"wsdl_credit_card", service.address()}});
    EXPECT_THAT(sheet(receipts, kind),
                ElementsAre("veh_no|driver|amount|trips", "DL1RY1234|Ravi|10|7", "DL1RY1234|Sunil|20|0"));
    EXPECT_THAT(service.requests["GetCabBookingsSummary"].toStdString(), HasSubstr("2024-04-11"));
    EXPECT_THAT(clerk.open(receipts).enter(april).enter(kind).press("Ok").printed(), HasSubstr("Total 30.00 7"));

    // An unreachable service does not stop the report: the rows still come, with 0 trips, and one
    // message tells of the failure.
    service.shutDown();
    EXPECT_THAT(sheet(receipts, kind), Contains("DL1RY1234|Ravi|10|0"));
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Error in Web Service GetCabBookingsSummary ")));
}

TEST_F(FleetReports, RefundsNeedNoFilter)
{
    insert("security_refund", voucher("05/05/2024"_at, 100), {{"notes", "Left the city"}});
    insert("security_refund", voucher("06/05/2024"_at, 200), amitsAtDwarka);
    const QString screen = "security_refund_reports";
    // To may stand without From here. By date the order is Okhla, Dwarka; by driver Amit comes
    // before Ravi, which turns it round.
    expectListed(screen, "branch",
                 {{{}, "Okhla Dwarka"},
                  {{{"Report Type", "Driver Wise"}}, "Dwarka Okhla"},
                  {{{"To", "05052024"}}, "Okhla"},
                  {{{"Account", "Bank"}}, "Dwarka"}});
    clerk.open(screen).enter({{"From Date", "01052024"}}).snapshot(screen);
    expectPrinted({{"Date Wise", "Grand Total 300.00"},
                   {"Branch Wise", "Total of Dwarka 200.00"},
                   {"Driver Wise", "Total of Ravi 100.00"},
                   {"Vehicle Wise", "Total of DL1RY5678 200.00"}});
}

TEST_F(FleetReports, DriversAreListedByTheExpiryOfTheirLicence)
{
    expectListed("driver_report", "driver",
                 {{{{"License Exp On", "31032025"}}, "Ravi"}, {{{"Driver", "Mohan"}}, "Mohan"}});
    EXPECT_THAT(clerk.open("driver_report").snapshot("driver_report").press("Ok").printed(),
                testing::ContainsRegex("Amit.*Mohan.*Ravi Ram Lal.*31/03/25"));
}

TEST_F(FleetReports, VehiclesAreListedWithTheirDocumentsAndStock)
{
    insert("ch_type", {{"ch_type", "Permit"}});
    insert("veh_type", {{"veh_type", "VAN"}});
    insert("veh_group", {{"veh_group", "CITY"}});
    // No branch has code 9, so this vehicle must be missing from the lists below.
    givenVehicle("NOBRANCH", {{"br_code", 9}});
    const auto document = [](const char* vehicle, const char* type, const DateTime& expires) {
        insert("vehicle1", {{"veh_no", vehicle}, {"ch_type", type}, {"exp_dt", expires}, {"amount", 1500}});
    };
    // Expiry and vehicle number run in opposite order, so that the two document reports can be
    // told apart: by expiry DL1RY5678 comes first, by number last.
    document("DL1RY5678", "Permit", "31/05/2024 10:00:00"_at);
    document("DL1RY1234", "Permit", "01/06/2024"_at);
    document("DL1RY1234", "Insurance", {});
    insert("vehicle2", {{"veh_no", "DL1RY1234"}, {"item", "Jack"}, {"qty", 2}});

    const QString screen = "vehicle_report";
    // Exp.Date does not narrow the list while no Report Type is chosen: no document expires by
    // 01/01/2020, yet both vehicles appear. The Quality Date range takes in the whole To day,
    // including the check at 18:00. The vehicle without a group comes before CITY.
    expectListed(screen, "veh_no",
                 {{{{"Type", "Permit"}, {"Exp.Date", "01012020"}}, "DL1RY1234 DL1RY5678"},
                  {{{"Branch", "Dwarka"}, {"Vehicle Type", "VAN"}, {"Owned By", "ATTACH"}}, "DL1RY5678"},
                  {{{"Vehicle Group", "CITY"}}, "DL1RY1234"},
                  {{{"Vehicle No.", "RY56"}}, "DL1RY5678"},
                  {{{"Quality Date", "01042024"}, {"To", "30042024"}}, "DL1RY1234"},
                  {{{"Report Type", "Group Wise Vehicle"}}, "DL1RY5678 DL1RY1234"},
                  {{{"Report Type", "Document Report Exp.Dt. Wise"}, {"Type", "Permit"}}, "DL1RY5678 DL1RY1234"}});
    // The double blank is the Insurance, which has no expiry. An Exp.Date of 31/05/2024 drops that
    // line and still finds the permit that ends at 10:00 on that day.
    expectListed(screen, "exp_dt",
                 {{{{"Report Type", "Document Report"}}, "01/06/2024  31/05/2024"},
                  {{{"Report Type", "Document Report"}, {"Exp.Date", "31052024"}}, "31/05/2024"}});
    // With branch 1 alone, one vehicle and one permit of 1500 remain; both branches together would
    // total 3000.
    workAs("CLERK", {screen}, {1});
    clerk.open(screen).snapshot(screen);
    expectPrinted({{"Vehicle Report", "Maruti Dzire 61200 Ravi 02/04/24"},
                   {"Document Report", "Permit 01/06/2024"},
                   {"Stock Report", "Jack 2.00"},
                   {"Document Report Exp.Dt. Wise", "Total of Permit 1500.00"},
                   {"Group Wise Vehicle", "All vehicles: 1"},
                   {"Quality Check Summary", "61200 30/04/24"}});
    EXPECT_THAT(userLog(), IsEmpty());
}

TEST_F(FleetReports, IssuesAreListedByTheirStateAndDates)
{
    insert("slab", {{"slab", "WEEKLY"}});
    const QString screen = "veh_issue_reports";
    // From Date and To go by the issue date, the second To by the return date. So 30/04/2024 finds
    // Amit, whose vehicle came back at 18:00 that day, and passes over Ravi, who has not returned
    // his.
    expectListed(screen, "driver",
                 {{{}, "Amit Ravi"},
                  {{{"Report Type", "Vehicle Wise"}}, "Ravi Amit"},
                  {{{"Issue Option", "Issued"}}, "Ravi"},
                  {{{"Issue Option", "Returned"}, {"Scheme", "WEEKLY"}}, "Amit"},
                  {{{"From Date", "02042024"}, {"To", "02042024"}}, "Ravi"},
                  {{{"To#2", "30042024"}}, "Amit"},
                  {{{"Issue No. From", "2"}}, "Amit"},
                  {{{"Vehicle No.", "DL1RY1234"}, {"Driver", "Ravi"}}, "Ravi"}});
    clerk.open(screen).enter(april).snapshot(screen);
    expectPrinted({{"Date Wise", "DL1RY5678 Amit WEEKLY 450.00 No 30/04/24 18:00"},
                   {"Driver Wise", "Driver: Ravi"},
                   {"Vehicle Wise", "Vehicle No.: DL1RY1234"}});
}
