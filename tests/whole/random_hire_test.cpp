#include "tests/support/clerk.h"

#include "progs/fleet/default_year_jobs.h"
#include "progs/fleet/issue_in_force.h"
#include "progs/fleet/reposting.h"
#include "progs/fleet/vehicle_due.h"
#include "progs/funcpr/balances.h"
#include "tests/support/recorded_service.h"

#include <QRegularExpression>

#include <iostream>
#include <random>

// Cabs change hands at random through May: issued, returned, issued again the same day under a scheme with or without a
// daily rent, and the scheme's own rent changed meanwhile. The rent is run every day, and the drivers pay at the
// office and by card; now and then a driver takes a second cab. After every step each row of the due report says the
// same wherever its period begins, each driver's ledger says what his rows say, and posting everything again changes
// nothing.
//
// DRAVONA_RANDOM_SEEDS="7" or "100-399" runs those seeds instead of the fixed ones, DRAVONA_RANDOM_STEPS sets the steps
// of each. A failure names its seed and lists the steps up to it; DRAVONA_RANDOM_TRAIL lists them for a run that
// passes.

namespace {

std::vector<unsigned> seeds()
{
    return randomSeeds({1, 2, 3});
}

int steps()
{
    const int given = qEnvironmentVariableIntValue("DRAVONA_RANDOM_STEPS");
    return given > 0 ? given : 60;
}

const QStringList drivers{"Amit", "Mohan", "Ravi", "Sunil"};
const QStringList cabs{"DL1RY0001", "DL1RY0002", "DL1RY0003", "DL1RY0004", "DL1RY0005"};

class RandomHire : public Office, public testing::WithParamInterface<unsigned> {
protected:
    RandomHire()
    {
        givenBranch(1, "MAIN");
        insert("rec_type", {{"rec_type", "CASH"}});
        insert("slab", {{"slab", "DAILY"}, {"rent", 500}, {"working", true}});
        insert("slab", {{"slab", "FREE"}, {"rent", 0}, {"working", true}});
        for (const QString& cab : cabs)
            givenVehicle(cab);
        for (const QString& driver : drivers)
            givenDriver(driver);
        Update_On_Sql("company", {{"auto_update_credit_pmt", true}, {"wsdl_credit_card", service.address()}});
        service.answers["GetLastKiloMeter"] = service.http(service.recording("odometers.response.xml"));
    }

    void work()
    {
        for (int step = 1; step <= steps() && !HasFailure(); ++step) {
            takeAStep();
            EXPECT_THAT(messages(), IsEmpty()) << trail();
            expectDueAsInTheLedgers();
            expectSamePostingsWhenPostedAgain();
        }
        if (qEnvironmentVariableIsSet("DRAVONA_RANDOM_TRAIL"))
            std::cout << trail() << '\n';
    }

private:
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    bool oneIn(int times) { return below(times) == 0; }

    void note(const QString& step) { m_trail.push_back((now().text() + ": " + step).toStdString()); }
    std::string trail() const
    {
        std::string all = "seed " + std::to_string(GetParam()) + ", steps:";
        for (const std::string& step : m_trail)
            all += "\n  " + step;
        return all;
    }

    DateTime now() const { return {m_day, QTime(m_minute / 60, m_minute % 60)}; }

    /// Moves the clock on; at the day's end the rent of the day is run, or now and then entered on its screen.
    void later()
    {
        m_minute += 1 + below(100);
        if (m_minute < 22 * 60)
            return;
        if (oneIn(4) && !issuesInForce(InForce::forRentList(m_day)).empty()) {
            note("enters the rent of the day");
            clerk.open("rent_entry_f").press("Add").enter({{"Date", m_day.toString("ddMMyyyy")}});
            clerk.press("Save").press("Close");
        } else {
            note("runs the rent of the day");
            EXPECT_TRUE(chargeRentOf(m_day)) << trail();
        }
        m_day = m_day.addDays(1);
        m_minute = 8 * 60 + below(60);
    }

    static ResultSet openIssues()
    {
        return requireRows("select * from veh_issue where ret_dt is null order by iss_no");
    }

    /// A rent of the scheme's, another rent, or none.
    void issue(const QString& cab, const QString& driver, bool rentFree)
    {
        const Money rent = rentFree ? Money() : oneIn(2) ? "500"_rs : Money::fromWhole(300 + 50 * below(6));
        insert("veh_issue", {{"veh_no", cab},
                             {"driver", driver},
                             {"iss_dt", now()},
                             {"slab", rentFree ? "FREE" : "DAILY"},
                             {"rent", rent}});
        note("issues " + cab + " to " + driver + (rentFree ? " rent free" : " at " + rent.text()));
    }

    void takeAStep()
    {
        later();
        const ResultSet out = openIssues();
        switch (below(12)) {
        case 0:
        case 1:
            return issueACab(out);
        case 2:
            return returnACab(out);
        case 3:
            return changeTheSchemesRent();
        case 4:
        case 5:
        case 6:
            return payAtTheOffice(out);
        case 7:
        case 8:
            return payByCard(out);
        case 9:
            return changeTheLastReceipt(out);
        case 10:
            return moveARentEntry(out);
        default:
            return m_day.day() < 28 ? closeTheDay() : payAtTheOffice(out);
        }
    }

    /// A cab that is in, to a driver who has not brought one back today: mostly to one who has none, now and then to
    /// one who takes a second cab beside his first. Else the day is over.
    void issueACab(const ResultSet& out)
    {
        QStringList freeCabs = cabs;
        std::map<QString, int> cabsOf;
        for (const Row& issue : out) {
            freeCabs.removeAll(issue["veh_no"].text());
            ++cabsOf[issue["driver"].text()];
        }
        const int held = oneIn(4) ? 1 : 0;
        QStringList takers;
        for (const QString& driver : drivers) {
            if (cabsOf[driver] == held)
                takers.push_back(driver);
        }
        for (const Row& back : requireRows(Sql("select driver from veh_issue where ret_dt >= ?", {DateTime(m_day)})))
            takers.removeAll(back["driver"].text());
        if (freeCabs.empty() || takers.empty())
            return closeTheDay();
        issue(freeCabs[below(int(freeCabs.size()))], takers[below(int(takers.size()))], oneIn(3));
    }

    /// Often the same cab goes out again at once to the same driver, under the other kind of scheme.
    void returnACab(const ResultSet& out)
    {
        if (out.empty())
            return issueACab(out);
        const Row& back = out[below(int(out.size()))];
        Update_On_Sql("veh_issue", {{"ret_dt", now()}}, keyIs("iss_no", back["iss_no"]));
        note("takes back " + back["veh_no"].text() + " from " + back["driver"].text());
        if (oneIn(3))
            return;
        m_minute += 1 + below(30);
        issue(back["veh_no"].text(), back["driver"].text(), !back["rent"].money().isZero());
    }

    /// The issues keep the rent that they were given.
    void changeTheSchemesRent()
    {
        const bool wasFree = !anyRow("slab", "slab = 'DAILY' and rent <> 0");
        Update_On_Sql("slab", {{"rent", wasFree ? 500 : 0}}, keyIs("slab", "DAILY"));
        note(wasFree ? "gives the scheme DAILY a rent of 500 again" : "makes the scheme DAILY rent free");
    }

    QString amount() { return QString::number(100 * (1 + below(10))); }

    void payAtTheOffice(const ResultSet& out)
    {
        if (out.empty())
            return issueACab(out);
        const Row& paying = out[below(int(out.size()))];
        const QString paid = amount();
        const QString discount = oneIn(3) ? "10" : "0";
        if (clerk.screenName() != "payment_receipt_f")
            clerk.open("payment_receipt_f");
        clerk.press("Add").enter({{"Date", now().text()},
                                  {"Receipt Type", "CASH"},
                                  {"Branch", "MAIN"},
                                  {"Payment Type", "Scheme"},
                                  {"Vehicle No.", paying["veh_no"].text()},
                                  {"Amount", paid},
                                  {"Discount", discount}});
        clerk.press("Save");
        note(paying["driver"].text() + " pays " + paid + " less " + discount + " for " + paying["veh_no"].text());
    }

    /// Its amount or its discount, or it goes; an imported one as well.
    void changeTheLastReceipt(const ResultSet& out)
    {
        if (clerk.screenName() != "payment_receipt_f")
            clerk.open("payment_receipt_f");
        if (count(FinTable("payment_receipt")) == 0)
            return payAtTheOffice(out);
        clerk.press("Last");
        const QString number = clerk.shown("Voucher No.");
        if (oneIn(3)) {
            clerk.answering({true}).press("Delete");
            for (const std::string& said : messages())
                EXPECT_THAT(said, StartsWith("Are you sure")) << trail();
            return note("deletes receipt " + number);
        }
        const Clerk::Entries changed{oneIn(2) ? std::pair<QString, QString>{"Amount", amount()}
                                              : std::pair<QString, QString>{"Discount", oneIn(2) ? "0" : "20"}};
        clerk.press("Edit").enter(changed).press("Save");
        note("changes the " + changed[0].first + " of receipt " + number + " to " + changed[0].second);
    }

    /// To another day of the month, whose own entry goes first, and without passing through its lines: the save keeps
    /// it only when each of its lines is one that typing it afresh on that day would take.
    void moveARentEntry(const ResultSet& out)
    {
        const ResultSet entries = requireRows(
            Sql("select entry_no, entry_dt from " + FinTable("rent_entry") + " where entry_dt < ? order by entry_no",
                {DateTime(m_day)}));
        if (entries.size() < 2)
            return payAtTheOffice(out);
        const Row moved = entries[below(entries.size())];
        const QDate day = QDate(2024, 5, 1).addDays(below(int(QDate(2024, 5, 1).daysTo(m_day))));
        if (day == moved["entry_dt"].date())
            return payAtTheOffice(out);
        if (const Row* there = entries.find("entry_dt", DateTime(day))) {
            clerk.open("rent_entry_f", {(*there)["entry_no"]}).answering({true}).press("Delete").press("Close");
            EXPECT_THAT(messages(), ElementsAre(StartsWith("Are you sure"))) << trail();
            note("deletes the rent entry of " + dateText(day));
        }
        const QString number = moved["entry_no"].text();
        clerk.open("rent_entry_f", {moved["entry_no"]}).press("Edit");
        clerk.enter({{"Date", day.toString("ddMMyyyy")}}).press("Save");
        for (const std::string& said : messages())
            EXPECT_THAT(said, testing::AnyOf(testing::Eq("Vehicle not issued."),
                                             testing::EndsWith(" is out rent free: its driver's payments are "
                                                               "booked as its rent.")))
                << trail();
        if (clerk.canUse("Cancel")) {
            clerk.press("Cancel").press("Close");
            return note("cannot move rent entry " + number + " to " + dateText(day));
        }
        clerk.press("Close");
        note("moves rent entry " + number + " to " + dateText(day));
        for (const Row& line : requireRows("select veh_no, amount from " + FinTable("rent_entry1") +
                                           where(keyIs("entry_no", moved["entry_no"])))) {
            EXPECT_EQ(refusalOfRent(line["veh_no"].text(), day, line["amount"].money()), "")
                << line["veh_no"].text().toStdString() << ", " << trail();
        }
    }

    /// The service answers with the one payment, which the opening of the default year books.
    void payByCard(const ResultSet& out)
    {
        if (out.empty())
            return issueACab(out);
        const Row& paying = out[below(int(out.size()))];
        const QString paid = amount();
        const QString payment = QString("<Table diffgr:id=\"Table1\" msdata:rowOrder=\"0\"><id>%1</id><vehicleno>%2"
                                        "</vehicleno><amount>%3</amount><server_rec_datetime>%4+05:30"
                                        "</server_rec_datetime></Table>")
                                    .arg(++m_payments)
                                    .arg(paying["veh_no"].text(), paid, now().iso().replace(u' ', u'T'));
        QString body = QString::fromUtf8(service.recording("payments.response.xml"));
        body.replace(QRegularExpression("<NewDataSet xmlns=\"\">.*</NewDataSet>"),
                     "<NewDataSet xmlns=\"\">" + payment + "</NewDataSet>");
        service.answers["GetTransactionDetails"] = service.http(body.toUtf8());
        EXPECT_TRUE(runDefaultYearJobs()) << trail();
        note(paying["driver"].text() + " pays " + paid + " by card for " + paying["veh_no"].text());
    }

    void closeTheDay()
    {
        m_minute = 22 * 60;
        later();
    }

    /// Each row says the same wherever the period begins. From the first day of the month, when every issue has begun
    /// within the period, a driver's ledger holds what the row of his earliest cab on hire owed when it went out, and
    /// what each of his cabs on hire was charged and paid since; with none, what he owed when he brought back his
    /// last.
    void expectDueAsInTheLedgers()
    {
        const QDate month(2024, 5, 1);
        const auto dueFrom = [&](QDate from) {
            return *vehicleDue({from, m_day}, UseTable("vehicle"), UseTable("driver"));
        };
        const ResultSet due = dueFrom(month);
        for (const QDate from : {QDate(2024, 4, 1), month.addDays(below(month.daysTo(m_day) + 1)), m_day}) {
            const ResultSet other = dueFrom(from);
            EXPECT_EQ(other.texts("veh_no"), due.texts("veh_no")) << trail();
            for (const Row& row : due) {
                const Row* same = other.find("veh_no", row["veh_no"]);
                EXPECT_TRUE(same && (*same)["amount_bal"] == row["amount_bal"])
                    << row["veh_no"].text().toStdString() << " from " << dateText(from).toStdString() << ", "
                    << trail();
            }
        }
        for (const QString& driver : drivers)
            expectDueAsInHisLedger(due, driver);
    }

    void expectDueAsInHisLedger(const ResultSet& due, const QString& driver)
    {
        // Paid under a scheme without rent, a discount lowers the ledger but not what the report shows as due.
        const auto allowed = [](const Row& row) { return row["rent"].isEmpty() ? row["discount"].money() : Money(); };
        const ResultSet onHire =
            due.filtered([&](const Row& row) { return row["driver"] == driver && row["ret_dt"].isEmpty(); });
        const Money ledger = GiveOpBal(m_day, driver, Balance::Closing);
        if (onHire.empty()) {
            const ResultSet last = requireRows(Sql("select veh_no, iss_dt, ret_dt from veh_issue where driver = ?"
                                                   " order by ret_dt desc, iss_dt desc, iss_no desc",
                                                   {driver}));
            const Row* row = last.empty() ? nullptr : due.find("veh_no", last[0]["veh_no"]);
            if (!row || !((*row)["driver"] == driver) || (*row)["iss_dt"].date() != last[0]["iss_dt"].date())
                return;                      // another driver has had the cab since
            if (!(*row)["rent"].isEmpty()) { // a payroll cab that came back shows nothing due
                EXPECT_EQ((*row)["amount_bal"].money(), ledger) << driver.toStdString() << ", " << trail();
            }
            return;
        }
        QDate earliest = onHire[0]["iss_dt"].date();
        const Row* first = &onHire[0];
        Money since;
        for (const Row& row : onHire) {
            if (row["iss_dt"].date() < earliest) {
                earliest = row["iss_dt"].date();
                first = &row;
            }
            since += row["amount_bal"].money() - row["amount_due_old"].money() - allowed(row);
        }
        // An issue of his that ended after that day, and is in force no more, holds lines that no row of his shows.
        std::set<qint64> inForce;
        for (const Row& issue : issuesInForce(InForce::onDay(m_day)))
            inForce.insert(issue["iss_no"].whole());
        for (const Row& issue : requireRows(
                 Sql("select iss_no from veh_issue where driver = ? and ret_dt >= ?", {driver, earliest.addDays(1)}))) {
            if (!inForce.contains(issue["iss_no"].whole()))
                return;
        }
        EXPECT_EQ((*first)["amount_due_old"].money() + since, ledger)
            << driver.toStdString() << ", " << trail()
            << testing::PrintToString(
                   linesOf(onHire.selected({"veh_no", "iss_dt", "amount_due_old", "amount_due", "amount_rec",
                                            "amount_rec_card", "discount", "amount_bal"})));
    }

    static Texts postingLines()
    {
        return rows(R"(select ref_no, "date", book_type, ref_no1, e_no, code1, ac_desc, ref_desc, particular, drcr,)"
                    " amount, chq_no, veh_no, trk_no, br_code from fatrns order by e_no, \"date\"");
    }

    void expectSamePostingsWhenPostedAgain()
    {
        const Texts before = postingLines();
        conversation.answers = {true, true};
        const Reposting all{"01/05/2024"_day, m_day};
        EXPECT_TRUE(repostReceipts(all, {}) && repostRent(all)) << trail();
        for (const std::string& said : messages())
            EXPECT_THAT(said, StartsWith("Are you sure wants to Update ")) << trail();
        EXPECT_EQ(postingLines(), before) << trail();
    }

    RecordedService service;
    std::mt19937 m_random{GetParam()};
    QDate m_day{2024, 5, 1};
    int m_minute = 8 * 60;
    int m_payments = 9000;
    std::vector<std::string> m_trail;
};

} // namespace

TEST_P(RandomHire, ChargesEachDayOnceAndTheDueReportAgreesWithTheLedgers)
{
    work();
}

INSTANTIATE_TEST_SUITE_P(Whole, RandomHire, testing::ValuesIn(seeds()));
