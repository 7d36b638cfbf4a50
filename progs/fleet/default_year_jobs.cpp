#include "progs/fleet/default_year_jobs.h"

#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/fleet/card_payments.h"
#include "progs/fleet/fleet_service.h"
#include "progs/fleet/posting_rules.h"
#include "progs/funcpr/row_builders.h"
#include "progs/funcpr/turns.h"

#include <set>

namespace {

bool hasEntry(const QString& entries, QDate day)
{
    return anyRow(entries, onDays("entry_dt", day, day));
}

/// The day after the latest date up to today; empty when there is none. A later date can only have been mistyped.
QDate dayAfterLatest(const QString& table, const QString& column, QDate today, const Sql& condition = {})
{
    return ExecuteScaller("select max(" + column + ") as latest from " + table +
                          where(Sql::all({condition, onDays(column, {}, today)})))
        .date()
        .addDays(1);
}

/// The run goes on after the latest day that any year has charged, so that a day whose entry was deleted stays waived;
/// when the old year was still charging April, the new year's own entries may be earlier. Only a year's first run
/// starts at the Auto Update Date, when that is later. No run charges a day before the books begin, which no year
/// can hold.
QDate firstDayToCharge(QDate firstEver, QDate today)
{
    // Of a year that was deleted, the posting lines are all that is left.
    QDate first = dayAfterLatest("fatrns", R"("date")", today, keyIs("book_type", hireBook::rent));
    for (const QString& entries : tablesOfEveryYear("rent_entry"))
        first = std::max(first, dayAfterLatest(entries, "entry_dt", today));
    if (!dayAfterLatest(FinTable("rent_entry"), "entry_dt", today).isValid())
        first = std::max(first, firstEver);
    return std::max(first, firstDayOfTheBooks());
}

bool chargeRentUpToToday(QDate firstEver)
{
    const QDate today = GiveSQLDate();
    Progress progress;
    Turns turns;
    const QDate first = firstDayToCharge(firstEver, today);
    for (QDate day = first; day <= today; day = day.addDays(1)) {
        progress.show("Updating Rental entries of " + dateText(day) + " ...");
        turns.giveWay();
        // Each day is saved by itself, so a run cut short keeps the days before, and the next one goes on after them.
        const QString goOn = " Choose the year again to go on from " + dateText(day) + '.';
        const WhenNothingIsSaved outcome(day == first
                                             ? "No rent was charged." + goOn
                                             : QString("The rent of %1 to %2 was charged, but nothing of %3 was saved.")
                                                       .arg(dateText(first), dateText(day.addDays(-1)), dateText(day)) +
                                                   goOn);
        if (!chargeRentOf(day))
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
    // An odometer reads nothing below 0, however it comes: such a reading is named and left out.
    QStringList belowNothing;
    readings.removeIf([&](const Row& reading) {
        const bool isBelow = reading["km"].money().isNegative();
        if (isBelow)
            belowNothing << reading["veh_no"].text() + " : " + reading["km"].text();
        return isBelow;
    });
    if (!belowNothing.isEmpty())
        DispMess("These odometer readings of the fleet service are below 0 and were left out:\n" +
                 belowNothing.join(u'\n'));
    // Asked again under the lock: another workstation may have stored them while the service was answering.
    return unitOfWork(
        [&] { return readToday() || (AddInSubRecord("vehicle_km", readings) && carryLatestReadingsToVehicles()); });
}

bool importFromService(const Row& company)
{
    const DateTime end = DateTime::endOf(GiveSQLDate());
    const CardImport cards(company["last_credit_dt"].dateTime(), end);

    FleetService service(company["wsdl_credit_card"].text());
    const auto payments = service.cardPayments(cards.start(), end);
    return !payments || (cards.book(*payments) && importReadings(service));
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
        if (hasEntry(FinTable("rent_entry"), day) || isChargedInAnotherYear(day))
            return true;
        ResultSet lines =
            issuesInForce(InForce::forRentRun(day)).selected({"veh_no", "driver", "slab", "rent as amount"});
        // A line that debits nobody must not count in the total, or the entry would not balance.
        lines.removeIf([](const Row& line) { return line["veh_no"].isEmpty() || line["amount"].money().isNegative(); });
        if (lines.empty())
            return true;
        if (!laterYears().empty()) { // the entry names each driver as this year's books do
            for (Row& line : lines)
                line["driver"] = ledgerOfDay(line["driver"].text(), day);
        }
        // A driver whom neither this year nor the day's own year knows holds up no other cab's rent.
        std::set<QString> known;
        for (const QString& ledgers : std::set<QString>{FinTable("mast"), ledgersOfDay(day)}) {
            for (const Row& ledger : requireRows("select ac_desc from " + ledgers))
                known.insert(ledger["ac_desc"].text().toCaseFolded());
        }
        lines.removeIf([&](const Row& line) {
            if (known.contains(line["driver"].text().toCaseFolded()))
                return false;
            DispMess("The rent of " + line["veh_no"].text() + " for " + dateText(day) +
                     " was not charged, because the Financial Year " + state()._fin_year + " has no ledger " +
                     line["driver"].text() + ".");
            return true;
        });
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

bool isChargedInAnotherYear(QDate day)
{
    return std::ranges::any_of(tablesOfEveryYear("rent_entry"), [&](const QString& entries) {
        return entries != FinTable("rent_entry") && hasEntry(entries, day);
    });
}
