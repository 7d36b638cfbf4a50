#include "progs/upkeep/fleet_status.h"

#include "progs/fleet/issue_in_force.h"

#include <limits>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int daysOfNotice = 30;

// The schedule is paired with the vehicles and matched with the checks here, not by the server. A server that
// compares the texts of a mark without regard to case took from 0.5 s to 2.5 s over the 120,000 marks that a
// thousand cabs had reached, as its statistics led it to hash, sort or probe them; each of these statements reads
// one table, in a plan that no statistics change.

/// A mark without its type or km matches nothing, as in a comparison in the database.
const Sql isWhole = "ch_type is not null and km is not null";

/// The checks that take a mark off the list of what is due.
Sql ticked(const Sql& condition = {})
{
    return "select veh_no, ch_type, km from vehicle_checks" + where(Sql::all({"chk = 1", isWhole, condition}));
}

/// Numbers texts as the database tells them apart: without regard to case.
class CaseBlindNumbers {
public:
    int of(const Value& text) { return m_numbers.try_emplace(folded(text), int(m_numbers.size())).first->second; }
    std::optional<int> find(const Value& text) const
    {
        const auto found = m_numbers.find(folded(text));
        return found == m_numbers.end() ? std::nullopt : std::optional(found->second);
    }

private:
    static QString folded(const Value& text) { return text.text().trimmed().toCaseFolded(); }

    std::unordered_map<QString, int> m_numbers;
};

/// A vehicle's mark: the numbers of the vehicle and of the check type, and the km.
using Mark = std::tuple<int, int, qint64>;

struct MarkHash {
    size_t operator()(const Mark& mark) const
    {
        const auto [vehicle, type, km] = mark;
        return qHashMulti(0, vehicle, type, km);
    }
};

struct Pairing {
    Sql vehicles; ///< with veh_no, and neither ch_type nor km, in the order of veh_no
    Sql schedule; ///< ch_type and km, in the order of km and ch_type
    std::function<qint64(const Row& vehicle)> reach; ///< the greatest km of the marks that a vehicle has reached
    Sql ticked;                                      ///< the checks whose marks are left out; none when empty
    Sql recorded;                ///< the checks whose columns join their marks' rows; none when empty
    bool keepsUnrecorded = true; ///< a mark without such a check gives a row all the same
};

/// Each vehicle with each mark of the schedule that it has reached, in the order of vehicle, km and type: a row for
/// each check recorded against the mark, with the columns of all three.
std::optional<ResultSet> pair(const Pairing& pairing, const QString& name)
{
    ResultSet vehicles;
    ResultSet schedule;
    ResultSet ticked;
    ResultSet recorded;
    const auto read = [](ResultSet& rows, const Sql& query, const QString& name) {
        return query.isEmpty() || keepRows(rows, RunOnSql(query, name));
    };
    if (!read(vehicles, pairing.vehicles, name) || !read(schedule, pairing.schedule, {}) ||
        !read(ticked, pairing.ticked, {}) || !read(recorded, pairing.recorded, {}))
        return std::nullopt;

    CaseBlindNumbers vehicleNumbers;
    CaseBlindNumbers typeNumbers;
    std::vector<int> vehicleOf;
    for (const Row& vehicle : vehicles)
        vehicleOf.push_back(vehicleNumbers.of(vehicle["veh_no"]));
    std::vector<std::pair<int, qint64>> markOf;
    for (const Row& mark : schedule)
        markOf.emplace_back(typeNumbers.of(mark["ch_type"]), mark["km"].whole());
    // A check of another vehicle or type matches no mark.
    const auto markOfCheck = [&](const Row& check) -> std::optional<Mark> {
        const auto vehicle = vehicleNumbers.find(check["veh_no"]);
        const auto type = typeNumbers.find(check["ch_type"]);
        if (!vehicle || !type)
            return std::nullopt;
        return Mark{*vehicle, *type, check["km"].whole()};
    };
    std::unordered_set<Mark, MarkHash> answered;
    for (const Row& check : ticked) {
        if (const auto mark = markOfCheck(check))
            answered.insert(*mark);
    }
    std::unordered_multimap<Mark, const Row*, MarkHash> checks;
    for (const Row& check : recorded) {
        if (const auto mark = markOfCheck(check))
            checks.emplace(*mark, &check);
    }

    Columns columns = vehicles.columns();
    columns.insert(columns.end(), schedule.columns().begin(), schedule.columns().end());
    for (const Column& column : recorded.columns()) {
        if (!findColumn(columns, column.name))
            columns.push_back(column);
    }
    ResultSet rows(columns);
    const auto add = [&](const Row& vehicle, const Row& mark, const Row* check) {
        Row& row = rows.append();
        if (check)
            row.copyFrom(*check);
        row.copyFrom(vehicle);
        row.copyFrom(mark);
    };
    for (int v = 0; v < vehicles.size(); ++v) {
        const qint64 reach = pairing.reach(vehicles[v]);
        for (int m = 0; m < schedule.size() && markOf[m].second <= reach; ++m) { // the schedule goes up by km
            const Mark mark{vehicleOf[v], markOf[m].first, markOf[m].second};
            if (answered.contains(mark))
                continue;
            const auto [first, last] = checks.equal_range(mark);
            if (first == last && pairing.keepsUnrecorded)
                add(vehicles[v], schedule[m], nullptr);
            for (auto check = first; check != last; ++check)
                add(vehicles[v], schedule[m], check->second);
        }
    }
    return rows;
}

/// One of the board's lists: each row's vehicle, its driver and the driver's phone, and then the details.
std::optional<ResultSet> alertList(const std::optional<ResultSet>& found, const ResultSet& drivers,
                                   const Columns& details)
{
    if (!found)
        return std::nullopt;

    Columns columns{{"veh_no", Kind::Text, 15}, {"driver", Kind::Text, 80}, {"mobile_no", Kind::Text, 50}};
    columns.insert(columns.end(), details.begin(), details.end());
    ResultSet list(columns);

    // A vehicle's rows come together, so its driver is looked up once.
    const auto driverOf = drivers.indexedBy("veh_no");
    Row line = list.blankRow();
    for (const Row& row : *found) {
        if (const Value& vehicle = row["veh_no"]; line["veh_no"] != vehicle) {
            line = list.blankRow();
            line["veh_no"] = vehicle;
            if (const auto driver = driverOf.find(vehicle); driver != driverOf.end())
                line.copyFrom(*driver->second);
        }
        Row& added = list.append() = line;
        for (const Column& detail : details)
            added[detail.name] = row[detail.name].as(detail.kind);
    }
    return list;
}

std::optional<ResultSet> expiringDocuments(const ResultSet& drivers)
{
    const DateTime now = GiveSQLDateTime();
    const Sql query(
        "select veh_no, ch_type, dt, exp_dt from vehicle1 where exp_dt <= ? order by veh_no, exp_dt, ch_type",
        {DateTime(now.date().addDays(daysOfNotice), now.time())});
    return alertList(RunOnSql(query, "veh_doc"), drivers,
                     {{"ch_type", Kind::Text, 80}, {"dt", Kind::Date}, {"exp_dt", Kind::Date}});
}

std::optional<ResultSet> maintenanceDue(const ResultSet& drivers)
{
    // Asked for by name, so that a database that has not been upgraded yet answers with its own error.
    const auto company = RunOnSql("select check_km from company", "company");
    if (!company)
        return std::nullopt;
    const qint64 margin = company->firstOrBlank()["check_km"].whole();
    // A mark is listed once for each vehicle, as the schedule may give it twice.
    const Pairing due{
        .vehicles = "select veh_no, km as current_km, last_quality_dt from vehicle order by veh_no",
        .schedule = "select distinct ch_type, km from veh_ch_type_ms" + where(isWhole) + orderBy("km, ch_type"),
        .reach = [&](const Row& vehicle) { return vehicle["current_km"].whole() + margin; },
        .ticked = ticked(),
    };
    return alertList(pair(due, "veh_ms"), drivers,
                     {{"ch_type", Kind::Text, 80},
                      {"current_km", Kind::Whole, 12},
                      {"km", Kind::Whole, 12},
                      {"last_quality_dt", Kind::Date}});
}

/// The condition on a recorded check that its mark's row shows it.
Sql isShownAs(CheckStatus status)
{
    switch (status) {
    case CheckStatus::Pending: // a mark with a ticked check is no longer pending, whatever else was recorded
        return "(chk is null or chk <> 1)";
    case CheckStatus::Cleared:
        return "chk = 1";
    case CheckStatus::ClearedOnTime:
        return "chk = 1 and chk_on_km <= km";
    case CheckStatus::ClearedAfterTime:
        return "chk = 1 and chk_on_km > km";
    case CheckStatus::All:
        break;
    }
    return {};
}

} // namespace

std::optional<Alerts> readAlerts()
{
    const auto drivers =
        RunOnSql("select i.veh_no, i.driver, d.mobile_no from (" + issuesInForceQuery(InForce::current()) +
                     ") as i join driver as d on d.driver = i.driver",
                 "curr_driver");
    auto documents = drivers ? expiringDocuments(*drivers) : std::nullopt;
    auto checks = documents ? maintenanceDue(*drivers) : std::nullopt;
    if (!checks)
        return std::nullopt;
    return Alerts{std::move(*documents), std::move(*checks)};
}

std::optional<ResultSet> scheduleReportRows(const ScheduleFilter& filter)
{
    const bool pending = filter.status == CheckStatus::Pending;
    const Sql ofChecks = Sql::all({isWhole, contains("veh_no", filter.veh_no), equals("ch_type", filter.ch_type)});
    const Pairing report{
        .vehicles =
            "select veh_no, mdt_km as current_km, user_id_maintenance from vehicle" +
            where(Sql::all({contains("veh_no", filter.veh_no), inRange("mdt_km", filter.kmFrom, filter.kmTo)})) +
            orderBy("veh_no"),
        .schedule = "select ch_type, km from veh_ch_type_ms" +
                    where(Sql::all({isWhole, equals("ch_type", filter.ch_type)})) + orderBy("km, ch_type"),
        .reach =
            [&](const Row& vehicle) {
                // Pending once the daily reading has reached the mark, with no margin.
                if (!pending)
                    return std::numeric_limits<qint64>::max();
                return vehicle["current_km"].isNull() ? std::numeric_limits<qint64>::min()
                                                      : vehicle["current_km"].whole();
            },
        .ticked = pending ? ticked(ofChecks) : Sql(),
        .recorded = "select veh_no, ch_type, km, chk, chk_dt, chk_on_km, job_card_no, job_amount, remarks"
                    " from vehicle_checks" +
                    where(Sql::all({ofChecks, isShownAs(filter.status)})),
        .keepsUnrecorded = filter.status == CheckStatus::All || pending,
    };
    return pair(report, "repo_cur");
}

std::optional<ResultSet> maintenanceSummaryRows()
{
    const InForce outNow{Sql::all({InForce::current().condition, "iss_dt < " + dialect().now()})};
    // The jobs are summed before the drivers are joined, or a vehicle issued twice would count them twice.
    return RunOnSql("select distinct v.veh_no, i.driver, v.mdt_km as current_km, j.job_amount from vehicle as v"
                    " join (select veh_no, sum(job_amount) as job_amount from vehicle_checks group by veh_no) as j"
                    " on j.veh_no = v.veh_no left join (" +
                        issuesInForceQuery(outNow) + ") as i on i.veh_no = v.veh_no order by v.veh_no, i.driver",
                    "repo_cur");
}
