/*
 * Pins down which issues of a vehicle to a driver count under each InForce rule. A test puts in
 * issues with a start, a rent and in some cases a return in ret_dt, then asks issuesInForce() for
 * the list, issueInForce() for one vehicle, or currentDrivers() and currentDriver() for who has it
 * now.
 */
#include "tests/support/books.h"

#include "progs/fleet/issue_in_force.h"

using IssueInForce = Books;

TEST_F(IssueInForce, EachRuleHasItsOwnFirstAndLastSecond)
{
    givenIssue("DAY", "Ravi", "10/05/2024 14:00:00"_at, "500"_rs, {{"ret_dt", "12/05/2024 09:00:00"_at}});
    givenIssue("EDGE", "Amit", "10/05/2024"_at, "500"_rs, {{"ret_dt", "12/05/2024"_at}});
    givenIssue("FREE", "Sonu", "10/05/2024"_at, "0"_rs);
    givenIssue("LATE", "Mohan", "10/05/2024 23:59:59"_at, "500"_rs, {{"ret_dt", "11/05/2024 23:59:59"_at}});

    // The rent rules leave out FREE, whose rent is 0. A rent run goes by whole days, so DAY counts
    // on both 10 and 12 May; a rent list wants the issue made by midnight, so 10 May has only
    // EDGE. at() includes the first and the last second, and issuedBy() ignores returns.
    const std::vector<std::pair<InForce, QString>> cases{
        {InForce::forRentRun("09/05/2024"_day), ""},
        {InForce::forRentRun("10/05/2024"_day), "DAY EDGE LATE"},
        {InForce::forRentRun("12/05/2024"_day), "DAY EDGE"},
        {InForce::forRentRun("13/05/2024"_day), ""},
        {InForce::forRentList("10/05/2024"_day), "EDGE"},
        {InForce::forRentList("12/05/2024"_day), "DAY EDGE"},
        {InForce::at("10/05/2024 13:59:59"_at), "EDGE FREE"},
        {InForce::at("10/05/2024 14:00:00"_at), "DAY EDGE FREE"},
        {InForce::at("12/05/2024 09:00:00"_at), "DAY FREE"},
        {InForce::at("12/05/2024 09:00:01"_at), "FREE"},
        {InForce::issuedBy("10/05/2024 13:59:59"_at), "EDGE FREE"},
        {InForce::issuedBy("12/05/2024 09:00:01"_at), "DAY EDGE FREE LATE"},
        {InForce::onDay("10/05/2024"_day), "DAY EDGE FREE LATE"},
        {InForce::onDay("12/05/2024"_day), "DAY EDGE FREE"},
        {InForce::current(), "FREE"},
    };
    for (const auto& [rule, vehicles] : cases) {
        SCOPED_TRACE(rule.condition.spelledOut().toStdString());
        EXPECT_EQ(issuesInForce(rule).texts("veh_no").join(u' '), vehicles);
        // The lower-case "day" must find DAY.
        EXPECT_EQ(issueInForce("day", rule).has_value(), vehicles.contains("DAY"));
    }
}

TEST_F(IssueInForce, TheLatestIssueThatCountsWinsAndTiesAllCount)
{
    givenIssue("A", "Ravi", "01/05/2024"_at, "500"_rs);
    givenIssue("A", "Amit", "02/05/2024"_at, "0"_rs);
    givenIssue("A", "Gone", "03/05/2024"_at, "500"_rs, {{"ret_dt", "04/05/2024"_at}});
    givenIssue("B", "Sonu", "01/05/2024"_at, "400"_rs);
    givenIssue("B", "Mohan", "01/05/2024"_at, "400"_rs);

    // Amit has A rent free, so his payments are its rent and Ravi's older issue charges nothing.
    EXPECT_THAT(issuesInForce(InForce::forRentRun("05/05/2024"_day)).texts("driver"), ElementsAre("Sonu", "Mohan"));
    EXPECT_THAT(issuesInForce(InForce::forRentRun("01/05/2024"_day)).texts("driver"),
                ElementsAre("Ravi", "Sonu", "Mohan"));
    // Gone's issue is the latest but has been returned, so A falls to Amit. B's two issues share a
    // moment, and both drivers are kept.
    EXPECT_THAT(currentDrivers().texts("driver"), ElementsAre("Amit", "Sonu", "Mohan"));
    EXPECT_EQ(currentDriver("A"), "Amit");
    EXPECT_EQ(currentDriver(""), "");
}
