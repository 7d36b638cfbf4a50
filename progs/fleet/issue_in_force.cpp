#include "progs/fleet/issue_in_force.h"

namespace {

constexpr auto issueColumns = "iss_no, veh_no, driver, slab, rent, iss_dt, ret_dt";

Sql notReturnedBefore(const DateTime& moment)
{
    return Sql::any({"ret_dt is null", Sql("ret_dt >= ?", {moment})});
}

/// The issues that are charged by the day; the others are rent free.
InForce withRent(const InForce& rule)
{
    return {Sql::all({rule.condition, "rent <> 0"})};
}

} // namespace

InForce InForce::forRentRun(QDate day)
{
    return withRent(onDay(day));
}

InForce InForce::forRentList(QDate day)
{
    return withRent(at(day));
}

InForce InForce::forRentLine(QDate day)
{
    return at(day);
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

ResultSet currentDrivers()
{
    return issuesInForce(InForce::current());
}

QString currentDriver(const QString& vehicle)
{
    const auto issue = issueInForce(vehicle, InForce::current());
    return issue ? (*issue)["driver"].text() : QString();
}
