#include "progs/fleet/default_year_jobs.h"

#include "progs/fleet/fleet_service.h"
#include "progs/fleet/posting_rules.h"
#include "progs/funcpr/row_builders.h"

namespace {

const QString cardReceiptType = "CARD";

/// A new default year starts again from the company's dates, so what is booked already is looked for in every year.
bool inAnyYear(const QString& table, const QString& column, const Sql& condition)
{
    return std::ranges::any_of(tablesOfEveryYear(table), [&](const QString& ofYear) {
        return CreateCursor(ofYear).has(column) && anyRow(ofYear, condition); // an old year may lack the column
    });
}

bool chargeRentUpToToday(QDate firstEver)
{
    const Value lastEntry = ExecuteScaller("select max(entry_dt) as last_entry from " + FinTable("rent_entry"));
    const QDate today = GiveSQLDate();
    Progress progress;
    for (QDate day = lastEntry.isNull() ? firstEver : lastEntry.date().addDays(1); day <= today; day = day.addDays(1)) {
        progress.show("Updating Rental entries of " + dateText(day) + " ...");
        if (!chargeRentOf(day))
            return false;
    }
    return true;
}

bool addCardReceipt(const Row& payment, const QString& driver, const Row& branch)
{
    const QString table = FinTable("payment_receipt");
    const Row known{{"voucher_dt", payment["server_rec_datetime"]},
                    {"br_code", branch["br_code"]},
                    {"rec_type", cardReceiptType},
                    {"rec_sl_no", GiveNewRecId(table, "rec_sl_no", keyIs("rec_type", cardReceiptType))},
                    {"payment_mode", paymentMode::card},
                    {"payment_type", paymentType::scheme},
                    {"ac_desc", branch["credit_ac"]},
                    {"veh_no", payment["vehicleno"]},
                    {"driver", driver},
                    {"amount", payment["amount"]},
                    {"server_id", payment["id"]}};
    const auto number = insertNumbered(table, known, "voucher_no");
    if (!number)
        return false;
    Row receipt = CreateCursor(table).appendFrom(known);
    receipt["voucher_no"] = *number;
    return postMoneyReceived(receipt);
}

bool importPayment(const Row& payment, const QString& driver, const Row& branch)
{
    return unitOfWork([&] {
        const bool isKnown = inAnyYear("payment_receipt", "server_id", keyIs("server_id", payment["id"]));
        return (isKnown || addCardReceipt(payment, driver, branch)) &&
               Update_On_Sql("company", {{"last_credit_dt", payment["server_rec_datetime"]}});
    });
}

bool importPayments(const ResultSet& payments)
{
    const Row branch = UseTable("branch", {}, "br_code").firstOrBlank();
    const auto openIssues = RunOnSql(issuesInForceQuery(InForce::current()) + orderBy("iss_no"), "veh_issue");
    if (!openIssues)
        return false;
    if (branch["br_code"].isEmpty() || branch["credit_ac"].isEmpty())
        return true;

    QHash<QString, QString> driverOf;
    for (const Row& issue : *openIssues)
        driverOf[issue["veh_no"].text().trimmed()] = issue["driver"].text();
    for (const Row& payment : payments) {
        const QString vehicle = payment["vehicleno"].text();
        if (!driverOf.contains(vehicle))
            DispMess("Unable to update Credit Card payment of Vehicle : " + vehicle +
                     " becuase Vehicle is not issued to any driver.");
        else if (payment["amount"].money() < Money()) // it cannot be posted, and must not hold up those after it
            DispMess("Unable to update Credit Card payment of Vehicle : " + vehicle + " because its amount is " +
                     payment["amount"].text());
        else if (!importPayment(payment, driverOf[vehicle], branch))
            return false;
    }
    return true;
}

bool carryLatestReadingsToVehicles()
{
    const QString latest = R"((select max(k.km) from vehicle_km k where k.veh_no = vehicle.veh_no and k."date" =)"
                           R"( (select max(l."date") from vehicle_km l where l.veh_no = vehicle.veh_no)))";
    // A vehicle that has not moved keeps its row version, and with it an edit that is open at another workstation.
    return RunOnSql("update vehicle set mdt_km = " + latest + " where coalesce(mdt_km, -1) <> " + latest);
}

bool importReadings(FleetService& service)
{
    const DateTime now = GiveSQLDateTime();
    const auto readToday = [&] { return anyRow("vehicle_km", onDays(R"("date")", now.date(), now.date())); };
    if (readToday())
        return true;
    const auto answer = service.odometerReadings(now);
    if (!answer)
        return true;

    ResultSet readings = answer->selected({"vehicleno as veh_no", "lasttotalkm as km"});
    readings.addColumn({"date", Kind::Date}, [&](const Row&) { return now.date(); });
    // Asked again under the lock: another workstation may have stored them while the service was answering.
    return unitOfWork(
        [&] { return readToday() || (AddInSubRecord("vehicle_km", readings) && carryLatestReadingsToVehicles()); });
}

bool importFromService(const Row& company)
{
    const DateTime end = DateTime::endOf(GiveSQLDate());
    const DateTime yearBegins = state()._fi_st_dt;
    const DateTime lastImported = company["last_credit_dt"].dateTime();
    const DateTime start = yearBegins <= lastImported && lastImported <= end ? lastImported : yearBegins;

    FleetService service(company["wsdl_credit_card"].text());
    const auto payments = service.cardPayments(start, end);
    return !payments || (importPayments(*payments) && importReadings(service));
}

} // namespace

bool runDefaultYearJobs()
{
    const Row company = companyRow();
    const auto isSet = [&](const char* column) { return company.has(column) && !company[column].isEmpty(); };
    if (isSet("auto_update_driver") && isSet("auto_update_driver_date") &&
        !chargeRentUpToToday(company["auto_update_driver_date"].date()))
        return false;
    return !isSet("auto_update_credit_pmt") || !isSet("wsdl_credit_card") || importFromService(company);
}

bool chargeRentOf(QDate day)
{
    return unitOfWork([&] {
        if (inAnyYear("rent_entry", "entry_dt", onDays("entry_dt", day, day)))
            return true;
        ResultSet lines =
            issuesInForce(InForce::forRentRun(day)).selected({"veh_no", "driver", "slab", "rent as amount"});
        // A line that debits nobody must not count in the total, or the entry would not balance.
        lines.removeIf([](const Row& line) { return line["veh_no"].isEmpty() || line["amount"].money().isNegative(); });
        if (lines.empty())
            return true;

        const Money total = lines.sum("amount");
        const auto number = insertNumbered(FinTable("rent_entry"), {{"entry_dt", day}, {"tot_amt", total}}, "entry_no");
        if (!number)
            return false;
        lines.addColumn({"entry_no", Kind::Whole}, [&](const Row&) { return *number; });
        lines.addColumn({"remarks"});
        return AddInSubRecord(FinTable("rent_entry1"), lines) && postAll(rentPostings(*number, day, total, lines));
    });
}
