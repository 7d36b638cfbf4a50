#include "progs/fleet/vehicle_due.h"

#include "progs/fleet/drivers.h"
#include "progs/fleet/posting_rules.h"
#include "progs/funcpr/balances.h"
#include "progs/funcpr/posting_engine.h"

#include <set>

namespace {

constexpr int recentDays = 30;
constexpr size_t issuesInAStatement = 2000; // SQL Server takes 2,100 values

bool isReturned(const Row& row)
{
    return !row["ret_dt"].isEmpty();
}

/// Of a row printed: its driver is on the payroll. The rent shown is rounded, as the lists print it.
bool isOnPayroll(const Row& row)
{
    return row["rent"].isEmpty();
}

/// For each vehicle, the issue that it last came back from by the end of the day.
std::optional<ResultSet> lastReturns(QDate day)
{
    return RunOnSql("select iss_no, veh_no, driver, slab, rent, iss_dt, ret_dt, ret_location from"
                    " (select iss_no, veh_no, driver, slab, rent, iss_dt, ret_dt, ret_location, row_number() over"
                    " (partition by veh_no order by ret_dt desc, iss_no desc) as place from veh_issue" +
                        where(onDays("ret_dt", {}, day)) + ") as returned where place = 1",
                    "veh_issue");
}

/// A year's tables, and the days for which the report reads them.
struct Source {
    QString yearCode;
    QDate from;
    QDate to;

    QString table(const QString& name) const { return yearTable(name, yearCode); }
    Sql covers(const QString& column) const { return onDays(column, from, to); }
};

/// A document counts in the balances of the year of its date, whichever year's tables hold it. So the opening holds
/// those before the chosen year, and the old year may hold the first weeks' when the default flag moved late. `from`
/// lies in the chosen year or later.
std::optional<std::vector<Source>> sourcesOf(QDate from, QDate to)
{
    const auto years = RunOnSql("select fin_code from fin_year", "fin_year");
    if (!years)
        return {};
    std::vector<Source> sources{{state()._comp_path, from, to}};
    for (const Row& year : *years) {
        const Source other{year["fin_code"].text(), from, std::min(to, state()._fi_ed_dt)};
        if (other.yearCode == state()._comp_path)
            continue;
        const QString receipts = other.table("payment_receipt");
        const auto found = RunOnSql("select 1 as found where exists (select 1 from " + other.table("rent_entry") +
                                        where(other.covers("entry_dt")) + (") or exists (select 1 from " + receipts) +
                                        where(other.covers("voucher_dt")) + ")",
                                    "vehicle_due");
        if (!found)
            return {};
        if (!found->empty() && CreateCursor(receipts).has("server_id")) // an old year may lack the column
            sources.push_back(other);
    }
    return sources;
}

/// The issue carries its driver's newest name, but a rename in a later year leaves the chosen year's ledger, its lines
/// and its rent entries under the old one, and its receipts under whichever name the clerk chose.
class DriverNames {
public:
    DriverNames()
    {
        for (const auto& [former, newest] : newestNamesOfDrivers())
            m_formerNameOf.emplace(newest, former);
    }

    /// Takes the driver of a row of the report.
    void add(const QString& driver)
    {
        if (const auto former = m_formerNameOf.find(driver); former != m_formerNameOf.end())
            m_inBooks.insert(*former);
    }

    /// The name of the ledger of the issue `i`'s driver in the chosen year.
    Sql ofIssue() const
    {
        QString cases;
        std::vector<Value> names;
        for (const auto& [newest, inBooks] : m_inBooks) {
            cases += " when ? then ?";
            names.insert(names.end(), {newest, inBooks});
        }
        return cases.isEmpty() ? Sql("i.driver") : Sql("(case i.driver" + cases + " else i.driver end)", names);
    }

    /// Whether the column of a rent entry or a receipt names the issue `i`'s driver.
    Sql isTheDriver(const QString& column) const
    {
        return m_inBooks.empty() ? Sql(column + " = i.driver") : Sql(column + " in (i.driver,") + ofIssue() + ")";
    }

    QString inBooks(const QString& driver) const
    {
        const auto found = m_inBooks.find(driver);
        return found == m_inBooks.end() ? driver : found->second;
    }

private:
    std::map<QString, QString> m_formerNameOf; ///< of every driver whom the chosen year knows by another name
    std::map<QString, QString> m_inBooks;      ///< of those among the report's drivers
};

// Expressions and queries over the issue `i`. Each query answers `iss_no` and columns of the report.

QString startOfDay(const QString& moment, int daysLater = 0)
{
    return dialect().startOfDay(moment, daysLater);
}

Sql heldWithin(const QString& day, QDate first, QDate last)
{
    return {QString("case when %1 < ? then ? when %1 > ? then ? else %1 end").arg(day), {first, first, last, last}};
}

/// The reading of the latest day among the vehicle's readings `k` that meet the condition.
Sql latestReading(const Sql& condition)
{
    return R"((select max(m.km) from vehicle_km m where m.veh_no = i.veh_no and m."date" =)"
           R"( (select max(k."date") from vehicle_km k where k.veh_no = i.veh_no and)" +
           condition + "))";
}

Sql readings(QDate to, const Sql& ofTheIssue)
{
    return R"(select i.iss_no, (select min(k.km) from vehicle_km k where k.veh_no = i.veh_no and k."date" >= i.iss_dt))"
           " as start_km," +
           latestReading(ofTheIssue) + "as end_km," + latestReading(onDays(R"(k."date")", {}, to)) +
           "as km from veh_issue i";
}

/// The signed sum of the driver's posting lines `f` of the chosen year that meet the condition.
Sql driverLines(const DriverNames& drivers, const Sql& condition)
{
    return "coalesce((select sum(" + signedAmount("f") + ") from fatrns f where f.ac_desc =" + drivers.ofIssue() +
           "and" + condition + "), 0)";
}

Sql linesBefore(const DriverNames& drivers, const Sql& day)
{
    return driverLines(drivers, Sql(R"(f."date" >= ? and f."date" <)", {state()._soft_dt}) + day);
}

QDate dayAfterTheYear()
{
    return state()._fi_ed_dt.addDays(1);
}

/// Whether the line `f` belongs to rent or a receipt that the columns of the row of the issue `i` (or of another
/// alias) show, from the issue on.
Sql isInAColumn(const Source& source, const DriverNames& drivers, bool rentFree, const QString& issue = "i")
{
    const Sql receipt =
        Sql("f.book_type = ? and exists (select 1 from " + source.table("payment_receipt") +
                QString(R"( r where r.voucher_no = f.ref_no and r.voucher_dt = f."date" and r.veh_no = %1.veh_no and)")
                    .arg(issue),
            {hireBook::receipt}) +
        drivers.isTheDriver("r.driver") +
        QString("and r.payment_type = 'Scheme' and r.voucher_dt >= %1.iss_dt)").arg(issue);
    const Sql rent =
        Sql(QString("f.book_type = ? and coalesce(f.veh_no, '') in ('', %1.veh_no) and exists (select 1 from ")
                    .arg(issue) +
                source.table("rent_entry") + " e join " + source.table("rent_entry1") +
                R"( l on l.entry_no = e.entry_no where e.entry_no = f.ref_no and e.entry_dt = f."date")" +
                QString(" and l.veh_no = %1.veh_no and").arg(issue),
            {hireBook::rent}) +
        drivers.isTheDriver("l.driver") + ")";
    if (rentFree) // what such a receipt charges is in the row's amount due, beside any rent charged under the issue
        return Sql::any({receipt, Sql::all({rent, QString(R"(f."date" >= %1.iss_dt)").arg(issue)})});
    return Sql::any(
        {Sql::all({"f.drcr = 'Cr'", receipt}), Sql::all({rent, R"(f."date" >= )" + startOfDay(issue + ".iss_dt")})});
}

/// Whether the line `f` stands in a column of another cab that the issue `i`'s driver has on hire on the day, and
/// had not given back by the moment of the issue: a cab given back as this one went out is his cab before.
Sql isOfHisOtherCab(const std::vector<Source>& sources, const DriverNames& drivers, QDate day)
{
    std::vector<Sql> shown;
    for (const Source& source : sources) {
        shown.push_back(Sql::all({"j.rent = 0", isInAColumn(source, drivers, true, "j")}));
        shown.push_back(Sql::all({"j.rent <> 0", isInAColumn(source, drivers, false, "j")}));
    }
    return "exists (select 1 from (" + issuesInForceQuery(InForce::onDay(day)) +
           ") j where j.driver = i.driver and j.veh_no <> i.veh_no and (j.ret_dt is null or j.ret_dt > i.iss_dt) and" +
           Sql::any(shown) + ")";
}

/// What the driver owed when the cab went out to him: his lines before the day of the issue, and those of that day
/// that stand in no column of a cab that he has on hire, such as those of a payment made earlier that day under the
/// cab's issue before. A cab out since before the year brings what was carried into the year. `ofHisOtherCabs` tells
/// the lines of his other cabs, if he has any.
Sql broughtForward(const std::vector<Source>& sources, const DriverNames& drivers, bool rentFree,
                   const Sql& ofHisOtherCabs)
{
    const QDate first = state()._fi_st_dt;
    const Sql day = heldWithin(startOfDay("i.iss_dt"), first, dayAfterTheYear());
    const Sql isCarriedIn = R"(f."date" =)" + day + Sql("and f.ref_desc = ?", {fixedLedger::openingBalance});
    const Sql inTheYear(R"(f."date" < ?)", {dayAfterTheYear()});

    std::vector<Sql> shown;
    shown.reserve(sources.size() + 1);
    for (const Source& source : sources)
        shown.push_back(isInAColumn(source, drivers, rentFree));
    shown.push_back(ofHisOtherCabs);
    const Sql ofTheIssueDay =
        Sql::all({QString(R"(f."date" >= %1 and f."date" < %2)").arg(startOfDay("i.iss_dt"), startOfDay("i.iss_dt", 1)),
                  inTheYear, "not" + Sql::any(shown)});
    return "select i.iss_no," + linesBefore(drivers, day) + Sql("+ case when i.iss_dt >= ? then", {first}) +
           driverLines(drivers, ofTheIssueDay) + "else" + driverLines(drivers, Sql::all({isCarriedIn, inTheYear})) +
           "end as amount_due_old from veh_issue i";
}

Sql postedUpToTheReturn(const DriverNames& drivers)
{
    const Sql dayAfter = heldWithin(startOfDay("i.ret_dt", 1), state()._fi_st_dt.addDays(1), dayAfterTheYear());
    return "select i.iss_no," + linesBefore(drivers, dayAfter) + "as amount_due_old from veh_issue i";
}

/// The rent of an issue counts from the start of its day. A rent-free issue charges no rent of its own, so what it
/// was charged is dated from its very moment: the rent of its first day, unless it began at midnight, was the issue's
/// before.
Sql rentOf(const Source& source, const DriverNames& drivers, bool rentFree)
{
    // The plain comparison comes first since it settles nearly every line, and is much the cheaper.
    const QString fromTheIssue = rentFree ? QString("e.entry_dt >= i.iss_dt")
                                          : "(e.entry_dt >= i.iss_dt or e.entry_dt >= " + startOfDay("i.iss_dt") + ")";
    return "(select sum(l.amount) from " + source.table("rent_entry1") + " l join " + source.table("rent_entry") +
           " e on e.entry_no = l.entry_no where l.veh_no = i.veh_no and" + drivers.isTheDriver("l.driver") + "and" +
           source.covers("e.entry_dt") + ("and " + fromTheIssue + ")");
}

Sql rentCharged(const Source& source, const DriverNames& drivers, bool rentFree)
{
    return "select i.iss_no," + rentOf(source, drivers, rentFree) + "as amount_due from veh_issue i";
}

/// What the cab was charged from the issue on, less what was paid for it, on the days of the source: those before
/// the period, whose columns begin later. Of a rent-free issue only the rent, since what was paid under it was its
/// rent.
Sql chargedBefore(const Source& source, const DriverNames& drivers, bool rentFree)
{
    const Sql rent = "coalesce(" + rentOf(source, drivers, rentFree) + ", 0)";
    if (rentFree)
        return "select i.iss_no," + rent + "as amount_due_old from veh_issue i";
    const Sql paid = "coalesce((select sum(r.amount) + sum(coalesce(r.discount, 0)) from " +
                     source.table("payment_receipt") + " r where r.veh_no = i.veh_no and" +
                     drivers.isTheDriver("r.driver") + "and r.payment_type = 'Scheme' and" +
                     source.covers("r.voucher_dt") + "and r.voucher_dt >= i.iss_dt), 0)";
    return "select i.iss_no," + rent + "-" + paid + "as amount_due_old from veh_issue i";
}

/// A receipt counts from the very moment of the issue, though its rent counts from the start of that day: one paid
/// earlier that day was paid under the cab's issue before, and booked as that issue charged, so it stays in the old
/// due.
Sql schemeReceipts(const Source& source, const DriverNames& drivers, QDate recentFrom)
{
    return Sql("select i.iss_no, sum(case when coalesce(r.server_id, 0) = 0 then r.amount end) as amount_rec,"
               " sum(case when r.server_id <> 0 then r.amount end) as amount_rec_card,"
               " sum(case when r.voucher_dt >= ? then r.amount end) as amount_rec_30, sum(r.discount) as discount"
               " from veh_issue i left join " +
                   source.table("payment_receipt") + " r on r.veh_no = i.veh_no and",
               {recentFrom}) +
           drivers.isTheDriver("r.driver") + "and r.payment_type = 'Scheme' and" + source.covers("r.voucher_dt") +
           "and r.voucher_dt >= i.iss_dt";
}

/// Builds the report: first a row for each issue, then each kind of figure for all the rows at once.
class DueReport {
public:
    explicit DueReport(const DueFilter& filter) : m_filter(filter) {}

    std::optional<ResultSet> compute()
    {
        if (!listIssues() || !readFigures() || !addStoredOpenings())
            return {};
        for (int place = 0; place < m_rows.size(); ++place)
            settle(m_rows[place], m_rentFree[place]);
        return std::move(m_rows);
    }

private:
    bool listIssues()
    {
        const auto inForce = RunOnSql(issuesInForceQuery(InForce::onDay(m_filter.to)), "veh_issue");
        const auto returned = inForce ? lastReturns(m_filter.to) : std::nullopt;
        if (!returned)
            return false;

        std::map<QString, int> cabsOf; // on hire at the end of the period, by driver
        for (const Row& issue : *inForce)
            ++cabsOf[issue["driver"].text().toCaseFolded()];
        std::set<Value> listed;
        for (const Row& issue : *inForce) {
            if (isWanted(issue)) {
                addRow(issue);
                m_hasOtherCabs.push_back(!issue["driver"].isEmpty() &&
                                         cabsOf[issue["driver"].text().toCaseFolded()] > 1);
                listed.insert(issue["veh_no"]);
            }
        }
        for (const Row& issue : *returned) {
            if (isWanted(issue) && !listed.contains(issue["veh_no"])) {
                addRow(issue).copyFrom({{"ret_dt", issue["ret_dt"].date()}, {"ret_location", issue["ret_location"]}});
                m_hasOtherCabs.push_back(false);
            }
        }
        return true;
    }

    bool isWanted(const Row& issue) const
    {
        return (m_filter.slab.isEmpty() || issue["slab"] == m_filter.slab) &&
               (m_filter.veh_no.isEmpty() || issue["veh_no"] == m_filter.veh_no);
    }

    Row& addRow(const Row& issue)
    {
        m_issues.push_back(issue["iss_no"]);
        m_rentFree.push_back(isRentFree(issue));
        m_drivers.add(issue["driver"].text());
        Row& row = m_rows.append({{"veh_no", issue["veh_no"]},
                                  {"driver", issue["driver"]},
                                  {"iss_dt", issue["iss_dt"].date()},
                                  {"slab", issue["slab"]},
                                  {"rent", issue["rent"].money().rounded()}});
        NullToVar(row);
        return row;
    }

    bool readFigures()
    {
        const auto current = [&](int place) { return !isReturned(m_rows[place]); };
        const auto currentWithRent = [&](int place) { return current(place) && !m_rentFree[place]; };
        const auto currentOnPayroll = [&](int place) { return current(place) && m_rentFree[place]; };
        const auto returnedWithRent = [&](int place) { return !current(place) && !m_rentFree[place]; };
        const auto readPeriod = [&](const Source& source) {
            // A rent-free issue may have been charged rent too: by a line typed for it, or before its rent was
            // changed to 0. The ledger holds that rent, so its due does.
            return read(currentWithRent, rentCharged(source, m_drivers, false)) &&
                   read(currentOnPayroll, rentCharged(source, m_drivers, true)) &&
                   read(std::not_fn(returnedWithRent),
                        schemeReceipts(source, m_drivers, m_filter.to.addDays(-recentDays)), "group by i.iss_no");
        };
        // A row holds what its driver owed when the cab went out to him, and what the cab has been charged and paid
        // since, which the period's columns show from their first day and the old due before it. So a row says the
        // same wherever the period begins, also of a driver who has several cabs.
        const QDate first = state()._fi_st_dt;
        const QDate periodBegins = std::max(m_filter.from, first);
        const auto sources = sourcesOf(periodBegins, m_filter.to);
        const auto ofTheYear = periodBegins == first ? sources : sourcesOf(first, m_filter.to);
        const auto beforeThePeriod = periodBegins == first
                                         ? std::vector<Source>()
                                         : sourcesOf(first, std::min(periodBegins.addDays(-1), m_filter.to));
        if (!sources || !ofTheYear || !beforeThePeriod)
            return false;
        const auto broughtForwardOf = [&](bool rentFree) {
            const Sql ofHisOtherCabs = isOfHisOtherCab(*ofTheYear, m_drivers, m_filter.to);
            const auto only = [&](bool hasOtherCabs) {
                return [&, hasOtherCabs](int place) {
                    return current(place) && m_rentFree[place] == rentFree && m_hasOtherCabs[place] == hasOtherCabs;
                };
            };
            return read(only(false), broughtForward(*ofTheYear, m_drivers, rentFree, {})) &&
                   read(only(true), broughtForward(*ofTheYear, m_drivers, rentFree, ofHisOtherCabs));
        };
        const auto issuedBefore = [&](const auto& test) {
            return [&, test](int place) { return test(place) && m_rows[place]["iss_dt"].date() < periodBegins; };
        };
        const auto readBefore = [&](const Source& source) {
            return read(issuedBefore(currentWithRent), chargedBefore(source, m_drivers, false)) &&
                   read(issuedBefore(currentOnPayroll), chargedBefore(source, m_drivers, true));
        };
        return read(current, readings(m_filter.to, R"(k."date" >= i.iss_dt)")) &&
               read(std::not_fn(current), readings(m_filter.to, R"(k."date" between i.iss_dt and i.ret_dt)")) &&
               broughtForwardOf(false) && broughtForwardOf(true) && std::ranges::all_of(*beforeThePeriod, readBefore) &&
               read(returnedWithRent, postedUpToTheReturn(m_drivers)) && std::ranges::all_of(*sources, readPeriod);
    }

    /// Runs a query for the issues of the rows that pass the test, and adds its figures to those rows.
    bool read(const std::function<bool(int place)>& test, const Sql& query, const Sql& grouping = {})
    {
        std::map<Value, Row*> rowOfIssue;
        std::vector<std::vector<Value>> batches;
        // The query's own values, such as the drivers' former names, take their room too.
        const size_t perStatement = issuesInAStatement - std::min(query.parameters().size(), issuesInAStatement / 2);
        for (int place = 0; place < m_rows.size(); ++place) {
            if (!test(place))
                continue;
            if (rowOfIssue.size() % perStatement == 0)
                batches.emplace_back();
            batches.back().push_back(m_issues[place]);
            rowOfIssue[m_issues[place]] = &m_rows[place];
        }
        for (const std::vector<Value>& issues : batches) {
            const auto answer = RunOnSql(query + where(oneOf("i.iss_no", issues)) + grouping, "vehicle_due");
            if (!answer)
                return false;
            for (const Row& figures : *answer) {
                Row& row = *rowOfIssue.at(figures["iss_no"]);
                for (const Column& column : row.columns()) {
                    if (figures.has(column.name))
                        row[column.name] =
                            Value(row[column.name].money() + figures[column.name].money()).as(column.kind);
                }
            }
        }
        return true;
    }

    bool addStoredOpenings()
    {
        const auto ledgers =
            RunOnSql("select ac_desc, y_obal, drcr from " + FinTable("mast") + " where y_obal <> 0", "mast");
        if (!ledgers)
            return false;
        const auto ledgerNamed = ledgers->indexedBy("ac_desc");
        for (int place = 0; place < m_rows.size(); ++place) {
            Row& row = m_rows[place];
            const auto ledger = ledgerNamed.find(Value(m_drivers.inBooks(row["driver"].text())));
            if (ledger != ledgerNamed.end() && !(isReturned(row) && m_rentFree[place]))
                row["amount_due_old"] = row["amount_due_old"].money() + storedOpening(*ledger->second);
        }
        return true;
    }

    /// A rent-free issue charges its driver what he paid under it, since that was booked as his rent, and whatever
    /// rent was charged under it all the same.
    static void settle(Row& row, bool isRentFree)
    {
        const Money paid = row["amount_rec"].money() + row["amount_rec_card"].money() + row["discount"].money();
        if (isRentFree)
            row["amount_due"] = paid + row["amount_due"].money();
        if (isReturned(row))
            row["amount_rec_30"] = Money();
        row["amount_bal"] = row["amount_due_old"].money() + row["amount_due"].money() - paid;
        row["driver_km"] = row["end_km"].whole() - row["start_km"].whole();
    }

    const DueFilter& m_filter;
    ResultSet m_rows = emptyVehicleDue();
    std::vector<Value> m_issues;      ///< the issue number of each row
    std::vector<bool> m_rentFree;     ///< of each row, by the rent of its issue as the rent run reads it, not as shown
    std::vector<bool> m_hasOtherCabs; ///< of each current row, whether its driver has another cab on hire
    DriverNames m_drivers;
};

ResultSet returnedCabs(const ResultSet& due, bool rentFree)
{
    ResultSet rows = due.filtered([&](const Row& row) { return isReturned(row) && isOnPayroll(row) == rentFree; });
    rows.sortBy("veh_no");
    return rows;
}

} // namespace

ResultSet emptyVehicleDue()
{
    using enum Kind;
    return ResultSet({{"veh_no", Text, 15},
                      {"driver", Text, 80},
                      {"mobile_no", Text, 20},
                      {"iss_dt", Date},
                      {"ret_dt", Date},
                      {"ret_location", Text, 50},
                      {"km", Whole, 12},
                      {"start_km", Whole, 12},
                      {"end_km", Whole, 12},
                      {"driver_km", Whole, 12},
                      {"amount_due_old", Amount, 12},
                      {"amount_due", Amount, 12},
                      {"amount_rec", Amount, 12},
                      {"amount_rec_card", Amount, 12},
                      {"amount_rec_30", Amount, 12},
                      {"discount", Amount, 12},
                      {"amount_bal", Amount, 12},
                      {"last_quality_dt", Date},
                      {"slab", Text, 15},
                      {"rent", Whole, 12}});
}

std::optional<ResultSet> vehicleDue(const DueFilter& filter, const ResultSet& vehicles, const ResultSet& drivers)
{
    std::optional<ResultSet> due = DueReport(filter).compute();
    if (!due)
        return {};

    const auto vehicleNumbered = vehicles.indexedBy("veh_no");
    const auto driverNamed = drivers.indexedBy("driver");
    for (Row& row : *due) {
        if (const auto vehicle = vehicleNumbered.find(row["veh_no"]); vehicle != vehicleNumbered.end())
            row["last_quality_dt"] = (*vehicle->second)["last_quality_dt"].date();
        if (const auto driver = driverNamed.find(row["driver"]); driver != driverNamed.end())
            row["mobile_no"] = (*driver->second)["mobile_no"].text();
    }
    due->sortBy("ret_dt, " + filter.order + ", veh_no");
    return due;
}

ResultSet currentCabs(const ResultSet& due)
{
    return due.filtered(std::not_fn(isReturned));
}

ResultSet returnedSchemeCabs(const ResultSet& due)
{
    return returnedCabs(due, false);
}

ResultSet returnedPayrollCabs(const ResultSet& due)
{
    return returnedCabs(due, true);
}
