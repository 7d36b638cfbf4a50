#include "progs/upkeep/fleet_status.h"

#include "progs/fleet/issue_in_force.h"

namespace {

constexpr int daysOfNotice = 30;

const QString vehiclesWithSchedule = " from vehicle as v cross join veh_ch_type_ms as s";
const QString checkAnswersMark = "c.veh_no = v.veh_no and c.km = s.km and c.ch_type = s.ch_type";
const QString markIsOpen =
    "not exists (select 1 from vehicle_checks as c where " + checkAnswersMark + " and c.chk = 1)";
const QString byVehicleAndMark = "v.veh_no, s.km, s.ch_type";

/// One of the board's lists: each row's vehicle, its driver and the driver's phone, and then the details.
std::optional<ResultSet> alertList(const Sql& query, const QString& name, const ResultSet& drivers,
                                   const Columns& details)
{
    const auto found = RunOnSql(query, name);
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
    return alertList(query, "veh_doc", drivers,
                     {{"ch_type", Kind::Text, 80}, {"dt", Kind::Date}, {"exp_dt", Kind::Date}});
}

std::optional<ResultSet> maintenanceDue(const ResultSet& drivers)
{
    // Asked for by name, so that a database that has not been upgraded yet answers with its own error.
    const auto company = RunOnSql("select check_km from company", "company");
    if (!company)
        return std::nullopt;
    // The answered marks are taken away as a set. Asked of each mark in turn, or merged with it after sorting both by
    // their case-blind texts, a server took many times longer. A vehicle has each mark once, as the schedule has.
    const Sql query("select d.veh_no, d.ch_type, v.km as current_km, d.km, v.last_quality_dt from (select v.veh_no,"
                    " s.ch_type, s.km" +
                        vehiclesWithSchedule +
                        " where s.km <= coalesce(v.km, 0) + ?"
                        " except select veh_no, ch_type, km from vehicle_checks where chk = 1) as d"
                        " join vehicle as v on v.veh_no = d.veh_no order by d.veh_no, d.km, d.ch_type",
                    {company->firstOrBlank()["check_km"].whole()});
    return alertList(query, "veh_ms", drivers,
                     {{"ch_type", Kind::Text, 80},
                      {"current_km", Kind::Whole, 12},
                      {"km", Kind::Whole, 12},
                      {"last_quality_dt", Kind::Date}});
}

Sql hasStatus(CheckStatus status)
{
    switch (status) {
    case CheckStatus::Pending:
        return "s.km <= v.mdt_km and " + markIsOpen;
    case CheckStatus::Cleared:
        return "c.chk = 1";
    case CheckStatus::ClearedOnTime:
        return "c.chk = 1 and c.chk_on_km <= s.km";
    case CheckStatus::ClearedAfterTime:
        return "c.chk = 1 and c.chk_on_km > s.km";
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
    const Sql wanted = Sql::all({contains("v.veh_no", filter.veh_no), equals("s.ch_type", filter.ch_type),
                                 inRange("v.mdt_km", filter.kmFrom, filter.kmTo), hasStatus(filter.status)});
    return RunOnSql("select v.veh_no, v.mdt_km as current_km, v.user_id_maintenance, s.ch_type, s.km, c.chk, c.chk_dt,"
                    " c.chk_on_km, c.job_card_no, c.job_amount, c.remarks" +
                        vehiclesWithSchedule + " left join vehicle_checks as c on " + checkAnswersMark + where(wanted) +
                        orderBy(byVehicleAndMark),
                    "repo_cur");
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
