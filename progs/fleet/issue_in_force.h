#pragma once

#include "progs/funcpr/statements.h"

// Who holds a vehicle, under which scheme and at what rent. Every answer has the columns iss_no, veh_no, driver, slab,
// rent, iss_dt and ret_dt of VEH_ISSUE.

/// Which issues count. Of those that do, a vehicle's latest is the one in force.
struct InForce {
    /// The daily rent run: issues with a rent that were out at any time of a day that is not rent free.
    static InForce forRentRun(QDate day);
    /// The list of a rent entry: issues with a rent that were out when a day that is not rent free began.
    static InForce forRentList(QDate day);
    /// A receipt or a refund: out at that very second.
    static InForce at(const DateTime& moment);
    /// Re-posting a receipt: issued by then, whether or not it had come back.
    static InForce issuedBy(const DateTime& moment);
    /// The due report: out at any time of its last day, at any rent.
    static InForce onDay(QDate day);
    /// Not returned. The driver of this issue is the vehicle's current driver.
    static InForce current();

    Sql condition;
};

/// Every vehicle's issue in force, as a query that can be joined in brackets. Issues of the same second all count.
Sql issuesInForceQuery(const InForce& rule);
/// The rows of that query, by vehicle number.
ResultSet issuesInForce(const InForce& rule);
/// One vehicle's issue in force; of several of the same second, the one entered last.
std::optional<Row> issueInForce(const QString& vehicle, const InForce& rule);

/// Whether the issue carries no daily rent. Its driver is then charged nothing by the day, and what he pays under his
/// scheme is booked as his rent instead, so that each day is charged once, whatever the scheme's own rent says.
bool isRentFree(const Row& issue);

// What decides a cab's day. The daily run charges an issue made at any time of the day, and a rent entry the issue in
// force when the day began; but whether the day is rent free is decided once, by the issue under which the cab begins
// the day: the one in force when the day begins, or, for a cab that goes out only later that day, its first issue of
// the day. When that issue carries no rent, what its driver pays under it is booked as the day's rent (isRentFree at
// the moment of the payment), so neither the run nor a rent entry charges the day, whichever issue either would take.

/// Of each vehicle that is out on the day, or only of `vehicle`, the issue under which it begins the day.
ResultSet issuesBeginningTheDay(QDate day, const QString& vehicle = {});
/// Whether nobody charges the vehicle's rent for the day, since its driver's payments are booked as that rent.
bool isRentFreeDay(const QString& vehicle, QDate day);
/// "" when a rent entry of the day may charge the vehicle that amount, under the issue under which it begins the day
/// (so also a cab that goes out only later that day, as the daily run charges it); else why not, in the entry's words.
QString refusalOfRent(const QString& vehicle, QDate day, Money amount);

/// The open issue of every vehicle that is out, by vehicle number.
ResultSet currentDrivers();
/// "" for a vehicle that is not out.
QString currentDriver(const QString& vehicle);
