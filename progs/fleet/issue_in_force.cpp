#include "progs/fleet/issue_in_force.h"

namespace {

constexpr auto issueColumns = "iss_no, veh_no, driver, slab, rent, iss_dt, ret_dt";

Sql notReturnedBefore(const DateTime& moment)
{
    return Sql::any({"ret_dt is null", Sql("ret_dt >= ?", {moment})});
}

/// Of each vehicle that meets the condition on the day, the issue under which it begins the day: of those out when
/// the day begins the latest, else the earliest of those issued later.
Sql issuesBeginningTheDayQuery(QDate day, const Sql& condition)
{
    // An issue that came back at the very moment the day began ended with the day before, unless nothing else is out.
    const Sql order("case when iss_dt > ? then 1 when ret_dt is null or ret_dt > ? then 0 else 2 end,"
                    " case when iss_dt <= ? then iss_dt end desc, iss_dt, iss_no desc",
                    {day, day, day});
    return QString("select %1 from (select %1, row_number() over (partition by veh_no order by ").arg(issueColumns) +
           order + ") as place from veh_issue" + where(Sql::all({InForce::onDay(day).condition, condition})) +
           ") as issues where place = 1";
}

/// The issues that charge the day's rent: those with a rent, of vehicles whose day is not rent free.
InForce charging(QDate day, const InForce& rule)
{
    return {Sql::all({rule.condition, "rent <> 0",
                      "veh_no not in (select veh_no from (" + issuesBeginningTheDayQuery(day, {}) +
                          ") as beginning where rent = 0 and veh_no is not null)"})};
}

} // namespace

InForce InForce::forRentRun(QDate day)
{
    return charging(day, onDay(day));
}

InForce InForce::forRentList(QDate day)
{
    return charging(day, at(day));
}

InForce InForce::at(const DateTime& moment)
{
    return {Sql::all({issuedBy(moment).condition, notReturnedBefore(moment)})};
}

InForce InForce::issuedBy(const DateTime& moment)
{
    return {Sql("iss_dt <= ?", {moment})};
}

InForce InForce::onDay(QDate day)
{
    return {Sql::all({Sql("iss_dt < ?", {day.addDays(1)}), notReturnedBefore(day)})};
}

InForce InForce::current()
{
    return {"ret_dt is null"};
}

Sql issuesInForceQuery(const InForce& rule)
{
    return QString("select %1 from (select %1, rank() over (partition by veh_no order by iss_dt desc) as recency"
                   " from veh_issue")
               .arg(issueColumns) +
           where(rule.condition) + ") as issues where recency = 1";
}

ResultSet issuesInForce(const InForce& rule)
{
    return requireRows(issuesInForceQuery(rule) + orderBy("veh_no, iss_no"));
}

std::optional<Row> issueInForce(const QString& vehicle, const InForce& rule)
{
    const ResultSet found = requireRows(dialect().firstRow(
        issueColumns, "veh_issue", Sql::all({keyIs("veh_no", vehicle), rule.condition}), "iss_dt desc, iss_no desc"));
    return found.empty() ? std::nullopt : std::optional(found[0]);
}

bool isRentFree(const Row& issue)
{
    return issue["rent"].money().isZero();
}

ResultSet issuesBeginningTheDay(QDate day, const QString& vehicle)
{
    return requireRows(issuesBeginningTheDayQuery(day, vehicle.isEmpty() ? Sql() : keyIs("veh_no", vehicle)) +
                       orderBy("veh_no"));
}

bool isRentFreeDay(const QString& vehicle, QDate day)
{
    const ResultSet issue = issuesBeginningTheDay(day, vehicle);
    return !issue.empty() && isRentFree(issue[0]);
}

QString refusalOfRent(const QString& vehicle, QDate day, Money amount)
{
    const ResultSet issue = issuesBeginningTheDay(day, vehicle);
    if (issue.empty())
        return "Vehicle not issued.";
    if (amount.isPositive() && isRentFree(issue[0]))
        return vehicle + " is out rent free: its driver's payments are booked as its rent.";
    return {};
}

ResultSet currentDrivers()
{
    return issuesInForce(InForce::current());
}

QString currentDriver(const QString& vehicle)
{
    const auto issue = issueInForce(vehicle, InForce::current());
    return issue ? (*issue)["driver"].text() : QString();
}
