#include "libs/controls/field.h"
#include "tests/support/clerk.h"

class Tyres : public Office {
protected:
    Tyres()
    {
        givenBranch(1, "Delhi");
        givenLedger("Tyre House", "Sundry Creditors (Tyres)");
        givenLedger("Carrier", "Sundry Creditors");
        givenVehicle("DL1RY1234");
        givenDriver("Ravi");
    }

    Clerk& startBill(const QString& screen, const QString& invoice)
    {
        return clerk.open(screen).press("Add").enter(
            {{"Date", "10/05/2024"}, {"Party Name", "Tyre House"}, {"Invo. No.", invoice}, {"Branch", "Delhi"}});
    }
    Clerk& buy(const QString& invoice, const QString& number)
    {
        return startBill("tyre_p_f", invoice)
            .enterLine(0, {{"Tyre Make", "mrf"}, {"Tyre Type", "radial"}, {"Pattern", "RIB"}, {"Tyre No.", number}})
            .enterLine(0, {{"Amount", "4000.55"}});
    }
    Clerk& addTyre(const QString& number)
    {
        return clerk.open("tyre_f").press("Add").enter({{"Tyre No.", number},
                                                        {"Purchase Dt.", "01/04/2024"},
                                                        {"Purchase Value", "900"},
                                                        {"Tyre Make", "MRF"},
                                                        {"Tyre Type", "RADIAL"},
                                                        {"Pattern", "LUG"},
                                                        {"Branch", "Delhi"}});
    }
    static void givenRetread(const char* tyre, const Row& more = {})
    {
        insert("tyre1",
               {{"tyre_no", tyre}, {"i_dt", "01/05/2024"_day}, {"ref_desc", "Tyre House"}, {"last_value", 900}}, more);
    }
    static Texts tyres() { return rows("select tyre_no, pur_value, cur_value, veh_no from tyre order by tyre_no"); }
    static Texts history() { return rows("select tyre_no, ret_dt, tr_no, cur_value from tyre1 order by row_no"); }
    void deleteShown()
    {
        clerk.answering({true}).press("Delete");
        conversation.said.erase(conversation.said.begin());
    }
};

TEST_F(Tyres, ABillCreatesItsTyresAndLeavesOthersAlone)
{
    buy("B1", "t1").press("Save").enterLine(1, {{"Tyre No.", "T1"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Tyre No can't be left blank.", "Tyre No. already entered."));
    clerk.enterLine(1, {{"Tyre No.", "T2"}});
    insert("tyre", {{"tyre_no", "T1"}, {"pur_value", 1}, {"cur_value", 1}}); // at another workstation
    clerk.press("Save");
    clerk.enterLine(0, {{"Tyre No.", "T3"}}).snapshot("tyre_p_f").press("Save");
    EXPECT_THAT(postings("TP-1"), ElementsAre("Purchase Tyre Dr 8001.10", "Tyre House Cr 8001.10"));

    clerk.press("Edit").enterLine(0, {{"Tyre No.", "T1"}});
    EXPECT_THAT(messages(), ElementsAre("Tyre No. already exists", "Tyre No. already exists"));
    clerk.enterLine(0, {{"Tyre No.", "T3"}, {"Amount", "-5000"}}).press("Save");
    clerk.enterLine(0, {{"Amount", "3000"}}).press("Save");
    EXPECT_THAT(tyres(), ElementsAre("T1|1.00|1.00|", "T2|4000.55|4000.55|", "T3|3000.00|3000.00|"));
    clerk.press("Add")
        .enter({{"Date", "11/05/2024"}, {"Party Name", "Tyre House"}, {"Invo. No.", "B1"}})
        .press("Cancel");
    EXPECT_THAT(messages(), ElementsAre("Invalid Amount.", "Bill no. already exsits"));
    deleteShown();
    EXPECT_THAT(tyres(), ElementsAre("T1|1.00|1.00|"));
    EXPECT_EQ(count("fatrns"), 0);
}

TEST_F(Tyres, ATyreIsChargedAtItsLatestFittingAndThenHoldsItsBill)
{
    buy("B1", "T1").removeLine(1, "Amount").press("Save").press("Close");
    clerk.open("tyre_f").press("Edit");
    EXPECT_EQ(clerk.cursor(), "Issue Dt.");
    clerk.enter({{"Transporter", "Carrier"}}).press("Save");
    clerk.enterLine(0, {{"Issue Dt.", "09/05/2024"}, {"Vehicle No.", "DL1RY1234"}, {"Driver", "Ravi"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Issue Date cant't be left blank.", "Invalid Date."));
    clerk.enterLine(0, {{"Issue Dt.", "12/05/2024"}}).press("Save");
    EXPECT_THAT(postings("TI-1"), ElementsAre("Carrier Dr 4000.55", "Purchase Tyre Cr 4000.55"));

    clerk.press("Edit").enterLine(0, {{"Current Value", "3000"}, {"Return Dt.", "01/08/2024"}});
    clerk.enterLine(1, {{"Issue Dt.", "02/08/2024"}, {"Vehicle No.", "DL1RY1234"}}).snapshot("tyre_f").press("Save");
    EXPECT_THAT(clerk.grid(), ElementsAre(HasSubstr("|4000.55|3000.00|1000.55||01/08/2024"), HasSubstr("|3000.00|")));
    EXPECT_THAT(rows(R"(select distinct "date", amount, particular from fatrns where book_type = 'TI')"),
                ElementsAre("02/08/2024|3000.00|Against DL1RY1234"));
    clerk.press("Close").open("tyre_p_f");
    deleteShown();
    EXPECT_THAT(messages(), ElementsAre("Tyre Issued. Access Denied"));
    EXPECT_EQ(clerk.press("Edit").enterLine(0, {{"Pattern", "LUG"}}).cursor(), "Amount");
    clerk.enterLine(0, {{"Amount", "5000"}}).removeLine(1, "Amount").press("Save");
    clerk.enterLine(0, {{"Amount", "4000.55"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Tyre Issued. Access Denied")) << "the history starts from the price";
    EXPECT_THAT(rows("select pattern, pur_value from tyre"), ElementsAre("LUG|4000.55"));

    clerk.press("Close").open("tyre_f");
    deleteShown();
    EXPECT_EQ(count("tyre1") + count("fatrns", "book_type = 'TI'"), 0);
}

TEST_F(Tyres, ARetreadBillClosesAndReopensOnlyItsOwnRows)
{
    givenRetread("T1", {{"ret_dt", "10/05/2023"_day}, {"tr_no", 1}, {"cur_value", 950}});
    givenRetread("T1");
    givenRetread("T2");
    const std::string lastYears = "T1|10/05/2023|1|950.00";

    startBill("tyre_r_f", "R1").enterLine(0, {{"Tyre No.", "T9"}});
    EXPECT_THAT(messages(), ElementsAre("Tyre No. does not exists"));
    EXPECT_THAT(clerk.key(Qt::Key_F1).list(), ElementsAre(">T1", "T2"));
    clerk.pick("T1").enterLine(0, {{"Amount", "300.25"}}).enterLine(1, {{"Tyre No.", "T2"}, {"Amount", "200"}});
    clerk.snapshot("tyre_r_f").press("Save");
    EXPECT_THAT(clerk.grid(), ElementsAre("T1|900.00|300.25", "T2|900.00|200.00"));
    EXPECT_THAT(postings("TR-1"), ElementsAre("Purchase Tyre Dr 500.25", "Tyre House Cr 500.25"));

    clerk.press("Edit").enter({{"Date", "12/05/2024"}}).removeLine(1, "Amount").press("Save");
    EXPECT_THAT(history(), ElementsAre(lastYears, "T1|12/05/2024|1|1200.25", "T2||0|0.00"));
    deleteShown();
    EXPECT_THAT(history(), ElementsAre(lastYears, "T1||0|0.00", "T2||0|0.00"));
    EXPECT_EQ(count("fatrns"), 0);
}

TEST_F(Tyres, AnEditOfATyreDoesNotUndoItsRetreadBill)
{
    addTyre("T1");
    clerk.enterLine(0, {{"Issue Dt.", "01/05/2024"}, {"Retread Party", "Tyre House"}}).press("Save").press("Edit");
    Update_On_Sql("tyre1", {{"ret_dt", "10/05/2024"_day}, {"tr_no", 4}, {"cur_value", 1200}});
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre(StartsWith("It seems record has been")));
    clerk.press("Cancel").press("Edit").enter({{"Tyre No.", "T2"}}).press("Save");
    EXPECT_THAT(history(), ElementsAre("T2|10/05/2024|4|1200.00"));
    EXPECT_THAT(tyres(), ElementsAre("T2|900.00|1200.00|"));
}

TEST_F(Tyres, ABillWritesToItsTyresOnlyWhatChangedOnIt)
{
    buy("B1", "T1").enterLine(1, {{"Tyre No.", "T2"}}).press("Save");
    // Since then, in the tyre master:
    Update_On_Sql("tyre", {{"tyre_make", "CEAT"}, {"br_code", 2}, {"pur_dt", "09/05/2024"_day}});
    deleteRows("tyre", "tyre_no = 'T2'");
    const Texts before = rows("select * from tyre");
    clerk.press("Edit").press("Save");
    EXPECT_EQ(rows("select * from tyre"), before);

    clerk.press("Edit").enter({{"Date", "11/05/2024"}}).enterLine(0, {{"Pattern", "LUG"}}).press("Save");
    EXPECT_THAT(rows("select tyre_no, tyre_make, br_code, pur_dt, pattern from tyre"),
                ElementsAre("T1|CEAT|2|11/05/2024|LUG"));

    clerk.press("Edit").removeLine(0, "Amount");
    Update_On_Sql("tyre", {{"i_dt", "12/05/2024"_day}});
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre("Tyre Issued. Access Denied"));
}

TEST_F(Tyres, ABillLeavesALaterTyreOfTheSameNumberAlone)
{
    buy("B1", "T1").enterLine(1, {{"Tyre No.", "T2"}}).press("Save").press("Close");
    RunOnSql("delete from tyre");
    buy("B2", "T1").removeLine(1, "Amount").press("Save").press("Close");
    addTyre("T2").enterLine(0, {{"Issue Dt.", "12/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save");
    const Texts before = rows("select * from tyre");

    clerk.open("tyre_p_f")
        .press("Edit")
        .enterLine(0, {{"Amount", "1"}})
        .enterLine(1, {{"Pattern", "LUG"}})
        .press("Save");
    EXPECT_EQ(rows("select * from tyre"), before);
    clerk.press("Edit").enterLine(0, {{"Tyre No.", "T3"}}).press("Save");
    EXPECT_THAT(tyres(), ElementsAre(StartsWith("T1|4000.55|"), StartsWith("T2|"), "T3|1.00|1.00|"));
    deleteShown();
    EXPECT_EQ(rows("select * from tyre"), before);
    deleteShown();
    EXPECT_THAT(tyres(), ElementsAre(StartsWith("T2|")));
}

TEST_F(Tyres, ARetreadBillLeavesALaterTripOpenAndComesAfterItsOwn)
{
    givenRetread("T1");
    givenRetread("T2", {{"i_dt", "11/05/2024"_day}});
    startBill("tyre_r_f", "R1").enterLine(0, {{"Tyre No.", "T1"}, {"Amount", "300"}}).press("Save");
    clerk.press("Edit").enter({{"Date", "30/04/2024"}}).press("Save").enter({{"Date", "10/05/2024"}});
    clerk.enterLine(1, {{"Tyre No.", "T2"}, {"Amount", "200"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Invalid Return Date.", "Invalid Return Date."));
    clerk.enter({{"Date", "12/05/2024"}}).enterLine(0, {{"Tyre No.", "T1"}, {"Amount", "350"}}).press("Save");
    EXPECT_THAT(clerk.grid(), ElementsAre("T1|900.00|350.00", "T2|900.00|200.00"));

    givenRetread("T1", {{"i_dt", "13/05/2024"_day}, {"last_value", 1250}});
    Update_On_Sql("tyre1", {{"cur_value", 1100}}, "tyre_no = 'T2'"); // corrected in the tyre master
    const Texts before = history();
    EXPECT_THAT(before, ElementsAre("T1|12/05/2024|1|1250.00", "T2|12/05/2024|1|1100.00", StartsWith("T1||")));
    clerk.press("Edit").press("Save");
    clerk.press("Edit").enterLine(0, {{"Amount", "400"}}).press("Save").press("Cancel");
    EXPECT_THAT(messages(), ElementsAre("Tyre T1 has been issued since this bill brought it back. Access Denied"));
    EXPECT_EQ(history(), before);

    deleteRows("tyre1", "tyre_no = 'T2'");
    clerk.press("Edit").enter({{"Invo. No.", "R2"}}).press("Save");
    EXPECT_THAT(messages(), IsEmpty()) << "a bill outlives its tyres";
}

TEST_F(Tyres, ARenumberedTyreStaysOnItsRetreadBills)
{
    const QString nextYears = yearTable("tyre_r1", givenNextYear());
    insert(nextYears, {{"tr_no", 1}, {"tyre_no", "T1"}});
    addTyre("T1").enterLine(0, {{"Issue Dt.", "01/05/2024"}, {"Retread Party", "Tyre House"}}).press("Save");
    startBill("tyre_r_f", "R1").enterLine(0, {{"Tyre No.", "T1"}, {"Amount", "300"}}).press("Save").press("Close");
    clerk.open("tyre_f").press("Edit").enter({{"Tyre No.", "T2"}}).press("Save").open("tyre_r_f");
    deleteShown();
    EXPECT_THAT(history(), ElementsAre("T2||0|0.00"));
    EXPECT_THAT(rows("select tyre_no from " + nextYears), ElementsAre("T2"));
}

TEST_F(Tyres, ANewHistoryLineFollowsTheValueAboveIt)
{
    const Sql values = R"(select "last_value", cur_value, used_value from tyre1 order by row_no)";
    const auto fit = [&](int line, const char* day, const char* value) -> Clerk& {
        return clerk.enterLine(
            line, {{"Issue Dt.", day}, {"Vehicle No.", "DL1RY1234"}, {"Current Value", value}, {"Return Dt.", day}});
    };
    addTyre("T1");
    fit(0, "01/05/2024", "");
    fit(1, "02/05/2024", "200").enterLine(0, {{"Current Value", "700"}});
    EXPECT_THAT(clerk.grid()[1], HasSubstr("|700.00|200.00|500.00|"));
    clerk.press("Save").press("Edit");
    fit(2, "03/05/2024", "150");
    fit(3, "04/05/2024", "50").removeLine(2, "KM").enterLine(0, {{"Current Value", "800"}}).press("Save");
    EXPECT_THAT(rows(values), ElementsAre("900.00|800.00|100.00", "700.00|200.00|500.00", "200.00|50.00|150.00"));
}

TEST_F(Tyres, AChargeStaysInTheBooksOfItsOwnYear)
{
    addTyre("T1").enter({{"Transporter", "Carrier"}});
    clerk.enterLine(0, {{"Issue Dt.", "01/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save").press("Close");
    givenNextYear();
    workInYear("2025-2026");
    clerk.open("accnts_f", {"Carrier"}).press("Edit").enter({{"A/c desc", "Hill Carriers"}}).press("Save");
    const Texts before = rows("select * from fatrns");
    clerk.open("tyre_f").press("Edit").enter({{"Tyre Make", "CEAT"}}).press("Save");
    EXPECT_EQ(rows("select * from fatrns"), before);

    clerk.press("Edit").enterLine(0, {{"Current Value", "700"}, {"Return Dt.", "05/04/2025"}}).press("Save");
    EXPECT_THAT(postings("TI-1"), ElementsAre("Carrier Dr 700.00", "Purchase Tyre Cr 700.00"));
    for (const char* lost : {"drcr = 'Dr'", "amount > 0"}) {
        deleteRows("fatrns", lost);
        clerk.press("Edit").press("Save");
        EXPECT_THAT(postings("TI-1"), ElementsAre("Carrier Dr 700.00", "Purchase Tyre Cr 700.00")) << lost;
    }
    clerk.press("Edit").enterLine(1, {{"Issue Dt.", "06/04/2025"}, {"Vehicle No.", "DL1RY1234"}}).press("Save");
    EXPECT_THAT(postings("TI-1"), ElementsAre("Hill Carriers Dr 700.00", "Purchase Tyre Cr 700.00"));
    clerk.press("Edit").removeLine(1, "KM").press("Save"); // back in the old year, which calls Hill Carriers so
    EXPECT_THAT(postings("TI-1"), ElementsAre("Carrier Dr 700.00", "Purchase Tyre Cr 700.00"));
    givenLedger("New Carriers", "Sundry Creditors");
    clerk.press("Edit").enter({{"Transporter", "New Carriers"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("New Carriers is not a ledger of the year in which the tyre was fitted."));
}

TEST_F(Tyres, ATyreIsChargedOnlyOnADayThatTheBooksHold)
{
    addTyre("T1").enter({{"Purchase Dt.", "01/03/2024"}});
    clerk.enterLine(0, {{"Issue Dt.", "15/03/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save");
    clerk.press("Edit").enter({{"Transporter", "Carrier"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Date should be greater then 01/04/2024"));
    EXPECT_EQ(clerk.cursor(), "Issue Dt.");
    EXPECT_EQ(count("fatrns"), 0);
    clerk.enterLine(0, {{"Issue Dt.", "01/04/2024"}}).press("Save");
    EXPECT_THAT(postings("TI-1"), ElementsAre("Carrier Dr 900.00", "Purchase Tyre Cr 900.00"));
}

TEST_F(Tyres, TheReportSelectsByStateAndByTheLatestDriver)
{
    const Value day = "01/05/2024"_day;
    const auto given = [&](const char* number, const Row& more) {
        insert("tyre", {{"tyre_no", number}, {"pur_dt", day}, {"pur_value", 900}, {"tyre_make", "MRF"}}, more);
    };
    given("A-NEW", {{"pattern", "LUG"}});
    given("B-FIT", {{"i_dt", day}, {"veh_no", "DL1RY1234"}});
    given("C-OUT", {{"i_dt", day}, {"ref_desc", "Tyre House"}});
    given("D-OFF", {{"i_dt", day}, {"veh_no", "DL1RY1234"}, {"ret_dt", day}});
    given("E-BACK", {{"i_dt", day}, {"ref_desc", "Tyre House"}, {"ret_dt", day}});
    given("F-GONE", {{"scrap_dt", day}});
    for (const char* number : {"B-FIT", "C-OUT"})
        insert("tyre1", {{"tyre_no", number}, {"i_dt", day}, {"veh_no", "DL1RY1234"}, {"driver", "Ravi"}});
    givenRetread("C-OUT");

    const std::pair<Clerk::Entries, std::string> cases[] = {
        {{{"Tyre Option", "Scraped"}}, "F"},
        {{{"Tyre Option", "Issued to Truck"}}, "B"},
        {{{"Tyre Option", "Issued for Retreat"}}, "C"},
        {{{"Tyre Option", "Tyre in Stock"}}, "D"},
        {{{"Tyre Option", "New Tyre in Stock"}}, "A"},
        {{{"Tyre Option", "All"}, {"Pattern", "LUG"}}, "A"},
        {{{"Pattern", ""}, {"Driver", "Ravi"}}, "B"},
        {{{"Report Type", "Truck Wise Tyre Report"}}, "BC"},
        {{{"Report Type", "Curent Tyre Report"}, {"Tyre Option", "Current"}, {"Driver", ""}}, "ABCDE"}};
    clerk.open("tyre_report_f").snapshot("tyre_report_f");
    for (const auto& [entries, expected] : cases) {
        const std::string paper = clerk.enter(entries).press("Ok").printed();
        std::string listed;
        for (const char* number : {"A-NEW", "B-FIT", "C-OUT", "D-OFF", "E-BACK", "F-GONE"})
            listed += paper.find(number) == std::string::npos ? "" : std::string(1, number[0]);
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(Tyres, ABillCannotKeepTodayInAnotherYear)
{
    givenRetread("T1");
    startBill("tyre_r_f", "R1").enterLine(0, {{"Tyre No.", "T1"}, {"Amount", "300"}});
    clerk.field("Date").setValue("01/04/2025"_day); // as proposed, and never left
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre("Date should be less then 31/03/2025"));
}

TEST_F(Tyres, ABillsTyresAreTheTyresItLists)
{
    buy("B1", "T1").enterLine(1, {{"Tyre No.", "T2"}}).press("Save");
    clerk.press("Edit").enterLine(0, {{"Tyre No.", "T5"}, {"Amount", "3000"}}).press("Save");
    EXPECT_THAT(tyres(), ElementsAre("T2|4000.55|4000.55|", "T5|3000.00|3000.00|"));
    clerk.press("Edit").removeLine(1, "Amount").press("Save");
    EXPECT_THAT(tyres(), ElementsAre(StartsWith("T5|")));
    deleteShown();
    EXPECT_THAT(tyres(), IsEmpty());
}

TEST_F(Tyres, ARetreadBillStandsWhileTheTyreHasMovedOnFromIt)
{
    addTyre("T1").enterLine(0, {{"Issue Dt.", "01/05/2024"},
                                {"Vehicle No.", "DL1RY1234"},
                                {"Current Value", "600"},
                                {"Return Dt.", "05/05/2024"}});
    clerk.enterLine(1, {{"Issue Dt.", "06/05/2024"}, {"Retread Party", "Tyre House"}}).press("Save").press("Close");
    startBill("tyre_r_f", "R1").enterLine(0, {{"Tyre No.", "T1"}, {"Amount", "800"}}).press("Save");
    startBill("tyre_r_f", "R2").enterLine(0, {{"Tyre No.", "T1"}});
    EXPECT_THAT(messages(), ElementsAre("Tyre T1 is not out with Tyre House."));
    clerk.press("Cancel").press("Close");

    clerk.open("tyre_f").press("Edit").enter({{"Transporter", "Carrier"}});
    clerk.enterLine(2, {{"Issue Dt.", "12/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save").press("Close");
    EXPECT_THAT(postings("TI-1"), ElementsAre("Carrier Dr 1400.00", "Purchase Tyre Cr 1400.00"));
    const Texts before = rows("select * from tyre1");
    clerk.open("tyre_r_f");
    deleteShown();
    clerk.press("Edit").enterLine(0, {{"Amount", "700"}}).press("Save").press("Cancel");
    clerk.press("Edit").enter({{"Date", "11/05/2024"}}).press("Save").press("Cancel");
    const std::string refused = "Tyre T1 has been issued since this bill brought it back. Access Denied";
    EXPECT_THAT(messages(), ElementsAre(refused, refused, refused));
    clerk.press("Edit").enter({{"Invo. No.", "R3"}}).press("Save");
    EXPECT_EQ(rows("select * from tyre1"), before);
    EXPECT_THAT(postings("TR-1"), ElementsAre("Purchase Tyre Dr 800.00", "Tyre House Cr 800.00"));

    clerk.press("Close").open("tyre_f").press("Edit").removeLine(2, "KM").enter({{"Transporter", ""}}).press("Save");
    clerk.press("Close").open("tyre_r_f");
    deleteShown();
    EXPECT_THAT(history(), ElementsAre("T1|05/05/2024|0|600.00", "T1||0|0.00"));
}

TEST_F(Tyres, AnIssuedTyreKeepsItsPriceInTheMasterToo)
{
    buy("B1", "T1").removeLine(1, "Amount").press("Save").press("Close");
    addTyre("T2").press("Save").press("Close");
    for (const char* tyre : {"T1", "T2"}) {
        clerk.open("tyre_f", {tyre}).press("Edit").enter({{"Transporter", "Carrier"}});
        clerk.enterLine(0, {{"Issue Dt.", "12/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save");
        clerk.press("Edit").enter({{"Purchase Value", "7000"}}).press("Save");
        EXPECT_THAT(messages(), ElementsAre("Tyre Issued. Access Denied")) << tyre;
        EXPECT_EQ(clerk.cursor(), "Purchase Value");
        clerk.press("Cancel").press("Close");
    }
    EXPECT_THAT(rows(R"(select t.pur_value, h."last_value" from tyre t join tyre1 h on h.tyre_no = t.tyre_no)"
                     " order by t.tyre_no"),
                ElementsAre("4000.55|4000.55", "900.00|900.00"));
    EXPECT_THAT(rows("select amount from fatrns where drcr = 'Dr' order by ref_no"),
                ElementsAre("4000.55", "4000.55", "900.00"));
}

TEST_F(Tyres, ABillIsDatedNoLaterThanItsTyreWasFirstIssued)
{
    buy("B1", "T1").removeLine(1, "Amount").press("Save").press("Close");
    clerk.open("tyre_f").press("Edit").enter({{"Transporter", "Carrier"}});
    clerk.enterLine(0, {{"Issue Dt.", "12/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save").press("Close");
    clerk.open("tyre_p_f").press("Edit").enter({{"Date", "20/05/2024"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Tyre T1 was issued on 12/05/2024, before this date."));
    EXPECT_EQ(clerk.cursor(), "Date");
    clerk.enter({{"Date", "12/05/2024"}}).press("Save").press("Close");
    clerk.open("tyre_f").press("Edit").enterLine(0, {{"Current Value", "3000"}, {"Return Dt.", "01/08/2024"}});
    clerk.press("Save");
    EXPECT_THAT(rows("select pur_dt, ret_dt, cur_value from tyre"), ElementsAre("12/05/2024|01/08/2024|3000.00"));
}

TEST_F(Tyres, TheMasterKeepsWhatARetreadBillGaveALine)
{
    givenLedger("Retreaders", "Sundry Creditors (Tyres)");
    addTyre("T1").enterLine(0, {{"Issue Dt.", "01/05/2024"}, {"Retread Party", "Tyre House"}}).press("Save");
    clerk.press("Close");
    startBill("tyre_r_f", "R1").enterLine(0, {{"Tyre No.", "T1"}, {"Amount", "300"}}).press("Save").press("Close");
    clerk.open("tyre_f").press("Edit").enterLine(0, {{"Current Value", "1500"}}).press("Save");
    EXPECT_EQ(clerk.cursor(), "Current Value");
    clerk.enterLine(0, {{"Current Value", "1200"}, {"Retread Party", "Retreaders"}}).press("Save");
    EXPECT_EQ(clerk.cursor(), "Retread Party");
    const std::string refused = "Retread bill 1 closed this line. Access Denied";
    EXPECT_THAT(messages(), ElementsAre(refused, refused));
    clerk.enterLine(0, {{"Retread Party", "Tyre House"}});
    clerk.enterLine(1, {{"Issue Dt.", "12/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save");
    EXPECT_THAT(history(), ElementsAre("T1|10/05/2024|1|1200.00", "T1||0|0.00"));
}
