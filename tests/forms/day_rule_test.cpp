#include "tests/support/clerk.h"

#include "progs/fleet/default_year_jobs.h"
#include "progs/fleet/reposting.h"
#include "progs/fleet/vehicle_due.h"
#include "progs/funcpr/balances.h"
#include "tests/support/recorded_service.h"

#include <QApplication>
#include <QClipboard>

/// Ravi has had DL1RY1234 since 1 May at 500 a day.
class DayRule : public Office {
protected:
    DayRule()
    {
        givenBranch(1, "MAIN");
        insert("rec_type", {{"rec_type", "CASH"}});
        insert("slab", {{"slab", "DAILY"}, {"rent", 500}, {"working", true}});
        insert("slab", {{"slab", "FREE"}, {"rent", 0}, {"working", true}});
        for (const char* vehicle : {"DL1RY1234", "DL1RY5678", "DL1RY9999"})
            givenVehicle(vehicle);
        for (const char* driver : {"Ravi", "Amit"})
            givenDriver(driver);
        givenIssue("DL1RY1234", "Ravi", "01/05/2024"_at, "500"_rs);
    }

    static void chargeDays(QDate first, QDate last)
    {
        for (QDate day = first; day <= last; day = day.addDays(1))
            ASSERT_TRUE(chargeRentOf(day));
    }

    void pay(const QString& moment, const QString& vehicle, const QString& amount)
    {
        if (clerk.screenName() != "payment_receipt_f")
            clerk.open("payment_receipt_f");
        clerk.press("Add")
            .enter({{"Date", moment},
                    {"Receipt Type", "CASH"},
                    {"Branch", "MAIN"},
                    {"Payment Type", "Scheme"},
                    {"Vehicle No.", vehicle},
                    {"Amount", amount}})
            .press("Save");
    }

    static Texts dueRows(QDate from, QDate to)
    {
        return linesOf(
            vehicleDue({from, to}, UseTable("vehicle"), UseTable("driver"))->selected({"veh_no", "amount_bal"}));
    }
};

// The daily run charges a cab that first went out during the day, and an edit of its entry keeps that line: a line
// takes the issue under which its cab begins the day, as the run does.
TEST_F(DayRule, TheRunsEntryOfADayOnWhichACabWentOutLaterTakesAnEdit)
{
    givenIssue("DL1RY5678", "Amit", "10/05/2024 10:00:00"_at, "300"_rs);
    chargeDays("10/05/2024"_day, "10/05/2024"_day);
    ASSERT_THAT(postings("RE-1"), ElementsAre("Ravi Dr 500.00", "Amit Dr 300.00", "Vehicle Rental Cr 800.00"));
    clerk.open("rent_entry_f").press("Edit").enterLine(0, {{"Remarks", "CHECKED"}}).press("Save");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(rows("select veh_no, remarks from " + FinTable("rent_entry1") + " order by veh_no"),
                ElementsAre("DL1RY1234|CHECKED", "DL1RY5678|"));
}

// A rent-free issue given back on the 10th as a clerk types it, without a time (at 00:00), and the cab out again at a
// rent at 08:00: the issue that ended as the day began does not decide the day, so it is charged as if the cab had
// come back a minute earlier, at 23:59 of the 9th.
TEST_F(DayRule, ACabGivenBackRentFreeAtMidnightIsChargedUnderItsNextIssueOfTheDay)
{
    givenIssue("DL1RY5678", "Amit", "01/05/2024"_at, Money(), {{"slab", "FREE"}, {"ret_dt", "10/05/2024"_at}});
    givenIssue("DL1RY5678", "Amit", "10/05/2024 08:00:00"_at, "500"_rs);
    chargeDays("10/05/2024"_day, "10/05/2024"_day);
    pay("10/05/2024 15:00:00", "DL1RY5678", "200");
    EXPECT_EQ(GiveOpBal("10/05/2024"_day, "Amit", Balance::Closing), "300"_rs);
}

// Ravi has two cabs; one comes back at noon on the 10th. Each row's balance for a To date is the same for every From.
TEST_F(DayRule, ARowOfADriverWhoGivesBackOneOfTwoCabsMidDaySaysTheSameForEveryFrom)
{
    givenIssue("DL1RY9999", "Ravi", "01/05/2024"_at, "300"_rs, {{"ret_dt", "10/05/2024 12:00:00"_at}});
    chargeDays("01/05/2024"_day, "12/05/2024"_day);
    pay("10/05/2024 09:00:00", "DL1RY9999", "100");
    pay("10/05/2024 15:00:00", "DL1RY1234", "200");
    pay("11/05/2024 15:00:00", "DL1RY1234", "400");
    for (const QDate to : {"09/05/2024"_day, "10/05/2024"_day, "11/05/2024"_day, "12/05/2024"_day}) {
        const Texts whole = dueRows("01/04/2024"_day, to);
        for (QDate from = "01/05/2024"_day; from <= to; from = from.addDays(1))
            EXPECT_EQ(dueRows(from, to), whole)
                << "from " << dateText(from).toStdString() << " to " << dateText(to).toStdString();
    }
}

// March's rent run in the new year, with a switch to rent free at 23:59 on 31 March: each row says the same for
// every From and what the ledger of the new year says.
TEST_F(DayRule, MarchRentRunInTheNewYearIsDueAsTheLedgerSaysForEveryFrom)
{
    Update_On_Sql("veh_issue", {{"iss_dt", "01/03/2025"_at}});
    givenIssue("DL1RY5678", "Amit", "01/03/2025"_at, "300"_rs, {{"ret_dt", "31/03/2025 23:59:00"_at}});
    givenIssue("DL1RY5678", "Amit", "31/03/2025 23:59:00"_at, Money(), {{"slab", "FREE"}});
    givenNextYear();
    workInYear("2025-2026");
    chargeDays("25/03/2025"_day, "03/04/2025"_day);
    pay("31/03/2025 10:00:00", "DL1RY5678", "100");
    pay("01/04/2025 10:00:00", "DL1RY5678", "50");
    pay("02/04/2025 10:00:00", "DL1RY1234", "400");
    const Texts whole = dueRows("01/04/2025"_day, "03/04/2025"_day);
    for (QDate from = "02/04/2025"_day; from <= "03/04/2025"_day; from = from.addDays(1))
        EXPECT_EQ(dueRows(from, "03/04/2025"_day), whole) << dateText(from).toStdString();
    EXPECT_THAT(whole,
                ElementsAre("DL1RY1234|" + GiveOpBal("03/04/2025"_day, "Ravi", Balance::Closing).text().toStdString(),
                            "DL1RY5678|" + GiveOpBal("03/04/2025"_day, "Amit", Balance::Closing).text().toStdString()));
    workInYear("2024-2025");
    EXPECT_THAT(dueRows("01/03/2025"_day, "31/03/2025"_day),
                ElementsAre("DL1RY1234|" + GiveOpBal("31/03/2025"_day, "Ravi", Balance::Closing).text().toStdString(),
                            "DL1RY5678|" + GiveOpBal("31/03/2025"_day, "Amit", Balance::Closing).text().toStdString()));
}

// A cab moves from Amit to Ravi at noon; the run charges Ravi for the day. Each due row agrees with its driver's
// ledger for every From, and re-posting changes nothing.
TEST_F(DayRule, ACabMovedToAnotherDriverAtNoonIsDueAsTheLedgersSay)
{
    givenIssue("DL1RY5678", "Amit", "01/05/2024"_at, "450"_rs, {{"ret_dt", "10/05/2024 12:00:00"_at}});
    givenIssue("DL1RY5678", "Ravi", "10/05/2024 12:00:00"_at, "400"_rs);
    Update_On_Sql("veh_issue", {{"ret_dt", "09/05/2024 23:59:00"_at}}, keyIs("veh_no", "DL1RY1234"));
    chargeDays("01/05/2024"_day, "12/05/2024"_day);
    pay("10/05/2024 11:00:00", "DL1RY5678", "100");
    pay("10/05/2024 13:00:00", "DL1RY5678", "300");
    const Money ravi = GiveOpBal("12/05/2024"_day, "Ravi", Balance::Closing);
    for (QDate from = "01/05/2024"_day; from <= "12/05/2024"_day; from = from.addDays(1)) {
        const ResultSet due = *vehicleDue({from, "12/05/2024"_day}, UseTable("vehicle"), UseTable("driver"));
        EXPECT_EQ((*due.find("veh_no", "DL1RY5678"))["amount_bal"].money(), ravi) << dateText(from).toStdString();
    }
    const Texts before = rows("select ref_no, book_type, ac_desc, drcr, amount from fatrns order by e_no");
    conversation.answers = {true, true};
    EXPECT_TRUE(repostReceipts({"01/05/2024"_day, "12/05/2024"_day}, {}) &&
                repostRent({"01/05/2024"_day, "12/05/2024"_day}));
    messages();
    EXPECT_EQ(rows("select ref_no, book_type, ac_desc, drcr, amount from fatrns order by e_no"), before);
}

// An odometer reading below 0 from the fleet service is named and left out, as one typed is refused.
TEST_F(DayRule, AnImportedReadingBelowZeroIsNotStored)
{
    RecordedService service;
    Update_On_Sql("company", {{"auto_update_credit_pmt", true}, {"wsdl_credit_card", service.address()}});
    service.answers["GetTransactionDetails"] = service.http(service.recording("no-payments.response.xml"));
    service.answers["GetLastKiloMeter"] = service.altered("odometers.response.xml", "<lasttotalkm>9100</lasttotalkm>",
                                                          "<lasttotalkm>-9100</lasttotalkm>");
    runDefaultYearJobs();
    EXPECT_THAT(messages(), ElementsAre(StartsWith("These odometer readings of the fleet service are below 0")));
    EXPECT_EQ(count("vehicle_km", "km < 0") + count("vehicle", "mdt_km < 0"), 0);
}

// A reading pasted into the vehicle master's KM is refused as a typed one is.
TEST_F(DayRule, APastedNegativeReadingIsRefused)
{
    QApplication::clipboard()->setText("-100");
    clerk.open("vehicle_f").press("Edit").goTo("KM").key(Qt::Key_A, Qt::ControlModifier);
    clerk.key(Qt::Key_V, Qt::ControlModifier).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Invalid Input"));
    clerk.press("Cancel").press("Edit").enter({{"KM", "-0"}}).press("Save");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(rows("select km from vehicle where veh_no = 'DL1RY1234'"), ElementsAre("0"));
}

class BoughtTyres : public Office {
protected:
    BoughtTyres()
    {
        givenBranch(1, "Delhi");
        givenLedger("Tyre House", "Sundry Creditors (Tyres)");
        givenLedger("Carrier", "Sundry Creditors");
        givenVehicle("DL1RY1234");
        givenDriver("Ravi");
    }
};

// Bought on bill B1 at 5000, the tyre keeps the bill's price in the master too, so its fitting charges the carrier
// what the bill says.
TEST_F(BoughtTyres, ATyreThatABillBoughtIsChargedAtTheBillsPrice)
{
    clerk.open("tyre_p_f")
        .press("Add")
        .enter({{"Date", "10/05/2024"}, {"Party Name", "Tyre House"}, {"Invo. No.", "B1"}, {"Branch", "Delhi"}})
        .enterLine(0, {{"Tyre Make", "mrf"}, {"Tyre Type", "radial"}, {"Pattern", "RIB"}, {"Tyre No.", "T1"}})
        .enterLine(0, {{"Amount", "5000"}})
        .removeLine(1, "Amount")
        .press("Save")
        .press("Close");
    clerk.open("tyre_f").press("Edit").enter({{"Purchase Value", "7000"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("The purchase bill of T1 gives its price. Access Denied"));
    clerk.press("Cancel").press("Edit").enter({{"Transporter", "Carrier"}});
    clerk.enterLine(0, {{"Issue Dt.", "12/05/2024"}, {"Vehicle No.", "DL1RY1234"}}).press("Save");
    EXPECT_THAT(postings("TP-1"), ElementsAre("Purchase Tyre Dr 5000.00", "Tyre House Cr 5000.00"));
    EXPECT_THAT(postings("TI-1"), ElementsAre("Carrier Dr 5000.00", "Purchase Tyre Cr 5000.00"));
}
