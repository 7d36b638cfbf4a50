/*
 * Checks what runDefaultYearJobs() does: it charges the daily rent of issued cabs and imports card
 * payments and odometer readings from a web service. The fixtures set up drivers, cabs and issues;
 * a test then runs the jobs and compares the rent entries or receipts, the posting lines in fatrns
 * and the messages. FinTable() follows the working year, so the same call reads another table
 * after workInYear(). The recorded service gives the same answer again until a test replaces it,
 * so a payment that comes twice has to be recognised.
 */
#include "tests/support/books.h"

#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/fleet/default_year_jobs.h"
#include "progs/fleet/issue_in_force.h"
#include "progs/fleet/reposting.h"
#include "progs/funcpr/posting_engine.h"
#include "tests/support/recorded_service.h"

class RentRun : public Books {
protected:
    RentRun()
    {
        givenDriver("Ravi");
        givenDriver("Amit");
        givenIssue("A", "Ravi", {today.addDays(-2), QTime(15, 0)}, "500"_rs);
        givenIssue("B", "Amit", today.addDays(-1), "400.50"_rs, {{"ret_dt", DateTime(today.addDays(-1), QTime(9, 0))}});
        Update_On_Sql("company", {{"auto_update_driver", true}, {"auto_update_driver_date", today.addDays(-4)}});
    }

    static Texts totals() { return rows("select tot_amt from " + FinTable("rent_entry") + " order by entry_dt"); }

    const QDate today = GiveSQLDate();
};

TEST_F(RentRun, AnEntryMistypedIntoTheFutureStopsNothing)
{
    // Makes the fourth 500.00 below, dated a year ahead. A run that went on from the latest entry
    // would find nothing left to charge.
    chargeRentOf(today.addYears(1));
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(totals(), ElementsAre("500.00", "900.50", "500.00", "500.00"));
}

TEST_F(RentRun, ANewYearGoesOnFromTheLastDayChargedOrALaterAutoUpdateDate)
{
    chargeRentOf(today.addDays(-1)); // the day before was waived
    chargeRentOf(today.addYears(1));
    const QString oldYear = state()._comp_path;
    givenNextYear();
    workInYear("2025-2026");
    // Runs the jobs with the given auto update date and returns what they charged in the new year.
    // It then removes those entries and today's posting lines, so that the next call starts alike;
    // the lines of yesterday stay in fatrns.
    const auto chargedFrom = [](QDate autoUpdateDate) {
        Update_On_Sql("company", {{"auto_update_driver_date", autoUpdateDate}});
        EXPECT_TRUE(runDefaultYearJobs());
        const Texts charged = totals();
        RunOnSql("delete from " + FinTable("rent_entry"));
        RunOnSql("delete from fatrns" + where(keyIs(R"("date")", GiveSQLDate())));
        return charged;
    };
    EXPECT_THAT(chargedFrom(today.addDays(1)), IsEmpty());
    // Yesterday is already charged in the old year, so only today remains, and the waived day
    // before it is not made up.
    EXPECT_THAT(chargedFrom(today.addDays(-4)), ElementsAre("500.00"));

    dropYearTables(oldYear); // its posting lines stay
    RunOnSql("delete from fin_year where fin_year = '2024-2025'");
    // The old year's rent entries are gone, so the last day charged has to be told from the
    // posting lines that are left.
    EXPECT_THAT(chargedFrom(today.addDays(-4)), ElementsAre("500.00"));
}

TEST_F(RentRun, ANewYearWithAnEarlierEntryGoesOnAfterTheOldYearsLatest)
{
    const QString oldYear = FinTable("rent_entry");
    givenNextYear();
    workInYear("2025-2026");
    insertNumbered(FinTable("rent_entry"), {{"entry_dt", today.addDays(-3)}}, "entry_no");
    for (const int daysAgo : {2, 0}) // the day between was waived
        insertNumbered(oldYear, {{"entry_dt", today.addDays(-daysAgo)}}, "entry_no");
    EXPECT_TRUE(runDefaultYearJobs());
    // The one entry is that of three days ago, put in above. The old year's latest entry is
    // today's, so no day is left to charge, and the waived one stays uncharged.
    EXPECT_EQ(count(FinTable("rent_entry")), 1);
}

TEST_F(RentRun, ChargesEachDayOnceEvenFromANewYear)
{
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(totals(), ElementsAre("500.00", "900.50", "500.00"));
    EXPECT_THAT(rows("select veh_no, driver, slab, amount from " + FinTable("rent_entry1") +
                     " where entry_no = 2 order by row_no"),
                ElementsAre("A|Ravi|DAILY|500.00", "B|Amit|DAILY|400.50"));
    EXPECT_THAT(postings("RE-2"), ElementsAre("Ravi Dr 500.00", "Amit Dr 400.50", "Vehicle Rental Cr 900.50"));

    givenNextYear();
    // Taken before two more runs, one in each year, neither of which may change anything.
    const Texts before = everything();
    EXPECT_TRUE(runDefaultYearJobs());
    workInYear("2025-2026");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_EQ(everything(), before);
}

TEST_F(RentRun, ADayThatCannotBePostedIsUndoneAndTakenUpByTheNextRun)
{
    failStatement("insert into fatrns", 2); // the lines of the second day, Amit's among them
    EXPECT_FALSE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre(_, StartsWith("Error in ")));
    // The first day stands with its two posting lines. The second is undone as a whole, its rent
    // entry together with its lines, and the third is not tried.
    EXPECT_THAT(totals(), ElementsAre("500.00"));
    EXPECT_EQ(count("fatrns"), 2);

    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(totals(), ElementsAre("500.00", "900.50", "500.00"));
}

TEST_F(RentRun, NoDayBeforeTheBooksBeginIsCharged)
{
    moveYearToToday();
    const QDate booksBegin = firstDayOfTheBooks();
    // C was out for nine days before the books begin, and the auto update date set below would let
    // the run start there, so the beginning of the books is what must hold it back.
    givenIssue("C", "Ravi", booksBegin.addDays(-9), "100"_rs, {{"ret_dt", DateTime(booksBegin)}});
    Update_On_Sql("company", {{"auto_update_driver_date", booksBegin.addDays(-9)}});
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_EQ(count("fatrns", {R"("date" < ?)", {booksBegin}}), 0);
    EXPECT_THAT(rows("select entry_dt from " + FinTable("rent_entry") + " order by entry_dt").front(),
                dateText(booksBegin).toStdString());
}

TEST_F(RentRun, ADriverThatTheYearHasNoLedgerForIsNamedAndTheOtherCabsAreCharged)
{
    // Takes the name Amit from this year's ledgers while the issue of B still uses it. That rent
    // is passed over with a message, and the run goes on and succeeds.
    replaceValue(FinTable("mast"), "ac_desc", "Amit", "Lost");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre("The rent of B for " + dateText(today.addDays(-1)).toStdString() +
                                        " was not charged, because the Financial Year 2024-2025 has no ledger Amit."));
    EXPECT_THAT(totals(), ElementsAre("500.00", "500.00", "500.00"));
    EXPECT_THAT(postings("RE-2"), ElementsAre("Ravi Dr 500.00", "Vehicle Rental Cr 500.00"));
}

using HireDays = Books;

// Mohan's payment at 08:00 is that day's rent, since his cab is out rent free when the day begins, so the day is not
// charged again under the issue of 09:00. Ravi's day begins at a rent, which the switch at 14:00 does not undo.
TEST_F(HireDays, TheIssueUnderWhichACabBeginsTheDayDecidesWhetherItsRentIsCharged)
{
    const auto on10th = [](int hour) { return DateTime("10/05/2024"_day, QTime(hour, 0)); };
    for (const char* driver : {"Mohan", "Ravi", "Amit", "Sonu"})
        givenDriver(driver);
    givenIssue("FREE", "Mohan", "01/05/2024"_at, {}, {{"ret_dt", on10th(9)}});
    givenIssue("FREE", "Mohan", on10th(9), "300"_rs);
    givenIssue("SWITCH", "Ravi", "01/05/2024"_at, "500"_rs, {{"ret_dt", on10th(12)}});
    givenIssue("SWITCH", "Ravi", on10th(14), {});
    // LATEFREE and LATE are not out when the day begins, so their first issue of the day decides:
    // rent free from 10:00 in spite of the 300 from 11:00, and 400 from 14:00.
    givenIssue("LATEFREE", "Amit", on10th(10), {}, {{"ret_dt", on10th(11)}});
    givenIssue("LATEFREE", "Amit", on10th(11), "300"_rs);
    givenIssue("LATE", "Sonu", on10th(14), "400"_rs);

    EXPECT_TRUE(chargeRentOf("10/05/2024"_day));
    EXPECT_THAT(rows("select veh_no, amount from " + FinTable("rent_entry1") + " order by veh_no"),
                ElementsAre("LATE|400.00", "SWITCH|500.00"));
    // A line typed into a rent entry is charged as the run charges it, under the issue that begins its cab's day.
    const std::vector<std::pair<QString, QString>> typed{
        {"FREE", "FREE is out rent free: its driver's payments are booked as its rent."},
        {"SWITCH", ""},
        {"LATEFREE", "LATEFREE is out rent free: its driver's payments are booked as its rent."},
        {"LATE", ""},
        {"GONE", "Vehicle not issued."}};
    for (const auto& [cab, refusal] : typed)
        EXPECT_EQ(refusalOfRent(cab, "10/05/2024"_day, "300"_rs), refusal) << cab.toStdString();
}

// The first recorded payment is for DL1RY1234, which Ravi has from the start, and the second for
// DL1RY5678, which has no driver until a test issues it. Branch 2 is added before branch 1,
// although the receipts are expected in branch 1, so the order of adding must not decide.
class ServiceImport : public Books {
protected:
    ServiceImport()
    {
        givenBranch(2, "EAST", {{"credit_ac", "Cash"}});
        givenBranch(1, "MAIN");
        givenDriver("Ravi");
        givenVehicle("DL1RY1234");
        givenVehicle("DL1RY0001", {{"mdt_km", 7}});
        insert("slab", {{"slab", "DAILY"}, {"rent", 0}});
        givenIssue("DL1RY1234", "Ravi", "01/03/2024"_at, "0"_rs);
        Update_On_Sql("company", {{"auto_update_credit_pmt", true}, {"wsdl_credit_card", service.address()}});
    }

    static void issueSecondCab() { givenIssue("DL1RY5678", "Ravi", "01/03/2024"_at, "0"_rs); }
    static qint64 receipts() { return count(FinTable("payment_receipt")); }
    static Texts lastImported() { return rows("select last_credit_dt from company"); }
    std::string periodAsked() const { return service.requests["GetTransactionDetails"].toStdString(); }

    RecordedService service;
};

TEST_F(ServiceImport, APaymentBecomesOneReceipt)
{
    insert("vehicle_km", {{"veh_no", "DL1RY1234"}, {"date", "01/03/2024"_day}, {"km", 99999}});
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(messages(),
                ElementsAre("Unable to update Credit Card payment of Vehicle : DL1RY5678 becuase Vehicle is "
                            "not issued to any driver.\nAmount : 310.10, Time : 01/04/2024 11:00:07, ID : 9002"));
    // The issue charges no daily rent, so the payment is also the day's rent, as the receipt screen would book it.
    EXPECT_THAT(postings("DR-1"),
                ElementsAre("Ravi Dr 450.00", "Vehicle Rental Cr 450.00", "Bank Dr 450.00", "Ravi Cr 450.00"));
    const auto lines = [] {
        return rows(R"(select e_no, "date", ac_desc, drcr, amount, ref_desc, veh_no from fatrns)"
                    " order by e_no");
    };
    // Reposting writes the lines of the receipt again, so equal lines before and after show that
    // the import books a payment as reposting does.
    const Texts imported = lines();
    conversation.answers = {true};
    EXPECT_TRUE(repostReceipts({"01/04/2024"_day, "01/04/2024"_day}, {}));
    EXPECT_THAT(messages(), ElementsAre("Are you sure wants to Update 1 Payment Receipt Entries?"));
    EXPECT_EQ(lines(), imported);
    EXPECT_THAT(rows("select veh_no, mdt_km from vehicle order by veh_no"),
                ElementsAre("DL1RY0001|7", "DL1RY1234|48211"));

    // The first run left this cab's payment unbooked. The next asks from the time of the last one
    // booked, 09:00:00, and is given 9001 once more, which must not become a second receipt.
    issueSecondCab();
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(periodAsked(), HasSubstr("<periodStart>2024-04-01T09:00:00<"));
    EXPECT_THAT(rows("select voucher_dt, br_code, rec_type, rec_sl_no, payment_mode, payment_type, veh_no, server_id"
                     " from " +
                     FinTable("payment_receipt") + " order by voucher_no"),
                ElementsAre("01/04/2024 09:00:00|1|CARD|1|Credit Card|Scheme|DL1RY1234|9001",
                            "01/04/2024 11:00:07|1|CARD|2|Credit Card|Scheme|DL1RY5678|9002"));
    EXPECT_THAT(lastImported(), ElementsAre("01/04/2024 11:00:07"));
    // One reading was put in at the start, and the answer has one for each of two cabs; the second
    // run adds no more.
    EXPECT_EQ(count("vehicle_km"), 3);

    givenNextYear();
    givenNextYear();
    workInYear("2026-2027");
    // Two years on, the period begins with the working year and not with the last payment of
    // 01/04/2024, and the old payments that the service still returns give no receipt here.
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(periodAsked(), HasSubstr("<periodStart>2026-04-01T00:00:00<"));
    EXPECT_EQ(receipts(), 0);
}

TEST_F(ServiceImport, APaymentIsCreditedToWhoeverHadTheCabThen)
{
    givenDriver("Amit");
    // Ravi's issue ends at the very second of the first payment and Amit's begins one second
    // later, so the second of the return still belongs to Ravi.
    Update_On_Sql("veh_issue", {{"ret_dt", "01/04/2024 09:00:00"_at}});
    givenIssue("DL1RY1234", "Amit", "01/04/2024 09:00:01"_at, "0"_rs);
    givenIssue("DL1RY5678", "Amit", "01/03/2024"_at, "0"_rs, {{"ret_dt", "01/04/2024 12:00:00"_at}});
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(rows("select ac_desc, amount from fatrns where drcr = 'Cr' and ac_desc <> 'Vehicle Rental'"
                     " order by e_no"),
                ElementsAre("Ravi|450.00", "Amit|310.10"));
}

/// The year's end falls between the two recorded payments.
class ImportOverTheYearsEnd : public ServiceImport {
protected:
    ImportOverTheYearsEnd()
    {
        issueSecondCab();
        // The old year's last CARD number is 7, so the payment booked into that year must take 8,
        // while the new year starts at 1.
        insert("payment_receipt", {{"rec_type", "CARD"}, {"rec_sl_no", 7}});
        givenNextYear();
        workInYear("2025-2026");
        Update_On_Sql("company", {{"last_credit_dt", "30/03/2025 20:00:00"_at}});
        // Moves the payments to 31 March 2025 at 23:00 and 1 April 2025 at 11:00, one on either
        // side of the year's end.
        service.answers["GetTransactionDetails"] = service.http(service.recording("payments.response.xml")
                                                                    .replace("2024-04-01T09", "2025-03-31T23")
                                                                    .replace("2024-04-01T11", "2025-04-01T11"));
    }

    static Texts imported(const QString& year)
    {
        return rows("select server_id, rec_sl_no, ac_desc, driver from " + yearTable("payment_receipt", year) +
                    " where server_id > 0");
    }

    static void renameLedger(const QString& name, const QString& newName)
    {
        replaceValue(FinTable("mast"), "ac_desc", name, newName);
        followLedgerName(name, newName);
    }

    const QString oldYear = codeOfYearBeginning(2024);
};

TEST_F(ImportOverTheYearsEnd, EachPaymentGoesToItsYearUnderThatYearsNames)
{
    // The ledgers are renamed in the new year only, so the payment of 31 March must still be
    // booked under Bank and Ravi.
    renameLedger("Ravi", "Ravi Kumar");
    renameLedger("Bank", "State Bank");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(periodAsked(), HasSubstr("<periodStart>2025-03-30T20:00:00<"));
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(imported(oldYear), ElementsAre("9001|8|Bank|Ravi"));
    EXPECT_THAT(imported(state()._comp_path), ElementsAre("9002|1|State Bank|Ravi Kumar"));
    EXPECT_THAT(postings("DR-2"),
                ElementsAre("Ravi Dr 450.00", "Vehicle Rental Cr 450.00", "Bank Dr 450.00", "Ravi Cr 450.00"));
}

TEST_F(ImportOverTheYearsEnd, APaymentThatTheOldYearHasNoLedgerForIsNamed)
{
    workInYear("2024-2025");
    givenDriver("Mohan"); // each is given the same code
    workInYear("2025-2026");
    givenDriver("Amit");
    // The old year's Mohan and the new year's Amit share a code, so a search by code alone would
    // credit Mohan with a payment from Amit's cab.
    replaceValue("veh_issue", "driver", "Ravi", "Amit");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("because the year before has no ledger Amit.\nAmount : 450.00")));
    EXPECT_EQ(receipts(), 1);
}

TEST_F(ImportOverTheYearsEnd, ADeletedYearIsNotAskedFor)
{
    dropYearTables(oldYear);
    RunOnSql("delete from fin_year where fin_year = '2024-2025'");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(periodAsked(), HasSubstr("<periodStart>2025-04-01T00:00:00<"));
    // The service answers with the payment of 31 March all the same, which no year can now take.
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("because no financial year can hold its day.\nAmount : 450.00")));
    EXPECT_EQ(receipts(), 1);
}

TEST_F(ServiceImport, ARowThatCannotBeBookedIsNamedAndHoldsNothingUp)
{
    issueSecondCab();
    // A case changes one piece of the first payment's row, and the second payment, 9002, must be
    // booked all the same. The piece 04-31T09, for example, makes the date 31 April, a day that
    // does not exist.
    const std::vector<std::array<const char*, 3>> cases{
        {">450<", ">-450<", "DL1RY1234 because its amount is -450.00"},
        {">450<", ">1000000000<", "because its amount is 1000000000.00"},
        {"<amount>450</amount>", "", "Row 2 of the answer has no amount. Passed over: id 9001, vehicleno DL1RY1234"},
        {">450<", ">4,50<", "unreadable amount: 4,50"},
        {">9001<", ">1234567890123<", "unreadable id"},
        {">9001<", ">9001.7<", "unreadable id"},
        {">9001<", ">0<", "unreadable id"},
        {">DL1RY1234<", "> <", "no vehicleno"},
        {"04-01T09", "04-31T09", "unreadable server_rec_datetime"},
        {"2024-04-01T09", "0001-01-01T00", "unreadable server_rec_datetime"},
    };
    for (const auto& [piece, replacement, reason] : cases) {
        service.answers["GetTransactionDetails"] = service.altered("payments.response.xml", piece, replacement);
        // Without this, 9002 would still be there from the case before, and the check below would
        // prove nothing.
        RunOnSql("delete from " + FinTable("payment_receipt"));
        EXPECT_TRUE(runDefaultYearJobs());
        EXPECT_THAT(messages(), ElementsAre(HasSubstr(reason)));
        EXPECT_THAT(rows("select server_id from " + FinTable("payment_receipt")), ElementsAre("9002")) << reason;
    }

    // The runs above have stored readings, which must go before the altered answer can show which
    // of them is taken.
    RunOnSql("delete from vehicle_km");
    service.answers["GetTransactionDetails"] = service.http(service.recording("no-payments.response.xml"));
    service.answers["GetLastKiloMeter"] = service.altered("odometers.response.xml", "9100", "NaN");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("vehicleno DL1RY5678")));
    EXPECT_THAT(rows("select veh_no from vehicle_km"), ElementsAre("DL1RY1234"));
}

TEST_F(ServiceImport, APaymentThatCannotBePostedIsUndoneAndStopsTheJobs)
{
    issueSecondCab();
    failStatement("update fatrns set e_no", 2); // each receipt numbers its lines at once: the second receipt
    EXPECT_FALSE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("The test made this statement fail.")));
    EXPECT_EQ(receipts(), 1);
    // The date stands at the first payment, which was booked, so a later run asks from there and
    // meets the failed one again. The readings are not reached.
    EXPECT_THAT(lastImported(), ElementsAre("01/04/2024 09:00:00"));
    EXPECT_EQ(count("vehicle_km"), 0);
}

TEST_F(ServiceImport, AFailingServiceIsReportedAndWritesNothing)
{
    issueSecondCab();
    service.answers["GetLastKiloMeter"] = service.http("<Envelope/>");
    // Puts the failing answer in place and keeps the recorded one for the second half, where the
    // payments succeed and the readings fail. A failing service is reported but the jobs still
    // return true, unlike when a posting fails.
    const QByteArray sound = std::exchange(service.answers["GetTransactionDetails"], service.http("", "503 Busy"));
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Error in Web Service GetTransactionDetails ")));

    service.answers["GetTransactionDetails"] = sound;
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Error in Web Service KMDetails ")));
    EXPECT_EQ(receipts(), 2);
    EXPECT_EQ(count("vehicle_km"), 0);
}

TEST_F(ServiceImport, ReadingsComeWithoutACardLedgerAndOnlyFromTheFirstWorkstation)
{
    replaceValue("branch", "credit_ac", "Bank", "");
    // Acts as another workstation that stores a reading while this one waits for the service. The
    // count of 1 below means that the run then adds nothing, neither a second reading of this cab
    // nor the one of DL1RY5678.
    service.meanwhile = [](const QString& operation) {
        if (operation == "GetLastKiloMeter")
            insert("vehicle_km", {{"veh_no", "DL1RY1234"}, {"date", GiveSQLDate()}, {"km", 48211}});
    };
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(count("vehicle_km"), 1);
}
