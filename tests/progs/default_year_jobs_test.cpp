#include "tests/support/books.h"

#include "progs/fleet/default_year_jobs.h"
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

TEST_F(RentRun, ChargesEachDayOnceEvenFromANewYear)
{
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(totals(), ElementsAre("500.00", "900.50", "500.00"));
    EXPECT_THAT(rows("select veh_no, driver, slab, amount from " + FinTable("rent_entry1") +
                     " where entry_no = 2 order by row_no"),
                ElementsAre("A|Ravi|DAILY|500.00", "B|Amit|DAILY|400.50"));
    EXPECT_THAT(postings("RE-2"), ElementsAre("Ravi Dr 500.00", "Amit Dr 400.50", "Vehicle Rental Cr 900.50"));

    givenNextYear();
    const Texts before = everything();
    EXPECT_TRUE(runDefaultYearJobs());
    workInYear("2025-2026");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_EQ(everything(), before);
}

TEST_F(RentRun, ADayThatCannotBePostedIsUndoneAndTakenUpByTheNextRun)
{
    replaceValue(FinTable("mast"), "ac_desc", "Amit", "Lost");
    EXPECT_FALSE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre("Amit Not Found", StartsWith("Error in ")));
    EXPECT_THAT(totals(), ElementsAre("500.00"));
    EXPECT_EQ(count("fatrns"), 2);

    replaceValue(FinTable("mast"), "ac_desc", "Lost", "Amit");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(totals(), ElementsAre("500.00", "900.50", "500.00"));
}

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

TEST_F(ServiceImport, APaymentBecomesOneReceiptOfTheCurrentDriver)
{
    insert("vehicle_km", {{"veh_no", "DL1RY1234"}, {"date", "01/03/2024"_day}, {"km", 99999}});
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(messages(),
                ElementsAre("Unable to update Credit Card payment of Vehicle : DL1RY5678 becuase Vehicle is "
                            "not issued to any driver."));
    EXPECT_THAT(postings("DR-1"), ElementsAre("Bank Dr 450.00", "Ravi Cr 450.00"));
    EXPECT_THAT(rows("select veh_no, mdt_km from vehicle order by veh_no"),
                ElementsAre("DL1RY0001|7", "DL1RY1234|48211"));

    issueSecondCab();
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(periodAsked(), HasSubstr("<periodStart>2024-04-01T09:00:00<"));
    EXPECT_THAT(rows("select voucher_dt, br_code, rec_type, rec_sl_no, payment_mode, payment_type, veh_no, server_id"
                     " from " +
                     FinTable("payment_receipt") + " order by voucher_no"),
                ElementsAre("01/04/2024 09:00:00|1|CARD|1|Credit Card|Scheme|DL1RY1234|9001",
                            "01/04/2024 11:00:07|1|CARD|2|Credit Card|Scheme|DL1RY5678|9002"));
    EXPECT_THAT(lastImported(), ElementsAre("01/04/2024 11:00:07"));
    EXPECT_EQ(count("vehicle_km"), 3);

    givenNextYear();
    workInYear("2025-2026");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(periodAsked(), HasSubstr("<periodStart>2025-04-01T00:00:00<"));
    EXPECT_EQ(receipts(), 0);
}

TEST_F(ServiceImport, ANegativePaymentIsNamedAndHoldsNothingUp)
{
    issueSecondCab();
    service.answers["GetTransactionDetails"] = service.altered("payments.response.xml", ">450", ">-450");
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("DL1RY1234 because its amount is -450.00")));
    EXPECT_EQ(receipts(), 1);
}

TEST_F(ServiceImport, APaymentThatCannotBePostedIsUndoneAndStopsTheJobs)
{
    issueSecondCab();
    failStatement("update fatrns set e_no", 3);
    EXPECT_FALSE(runDefaultYearJobs());
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("The test made this statement fail.")));
    EXPECT_EQ(receipts(), 1);
    EXPECT_THAT(lastImported(), ElementsAre("01/04/2024 09:00:00"));
    EXPECT_EQ(count("vehicle_km"), 0);
}

TEST_F(ServiceImport, AFailingServiceIsReportedAndWritesNothing)
{
    issueSecondCab();
    service.answers["GetLastKiloMeter"] = service.altered("odometers.response.xml", "9100", "NaN");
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
    service.meanwhile = [](const QString& operation) {
        if (operation == "GetLastKiloMeter")
            insert("vehicle_km", {{"veh_no", "DL1RY1234"}, {"date", GiveSQLDate()}, {"km", 48211}});
    };
    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(count("vehicle_km"), 1);
}
