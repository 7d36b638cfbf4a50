/*
 * Reports how each vehicle stands against the maintenance schedule, filtered by vehicle, check
 * type, kilometres and status. The issues in force are read before the screen opens and kept for
 * its lifetime. Each report then fetches its schedule rows and adds the driver from those issues,
 * matched by vehicle number.
 */
#include "libs/screens/report_screen.h"
#include "progs/fleet/issue_in_force.h"
#include "progs/upkeep/fleet_status.h"

/// Every vehicle against the maintenance schedule.
class veh_ch_type_ms_reports : public ReportScreen {
public:
    veh_ch_type_ms_reports() : ReportScreen("Vehicle Maintenance Schedule Reports") {}

private:
    // A failed query leaves curr_driver empty and keeps the screen from opening, so report can use
    // it without a test.
    bool mayOpen() override
    {
        curr_driver = RunOnSql(issuesInForceQuery(InForce::current()), "curr_driver");
        return curr_driver.has_value();
    }

    void build() override
    {
        group("Filters", 2);
        vehicle = addVehicle("Vehicle No.", {}, {.takesAnyText = true});
        type = addCombo("Type", {}, namesFrom("veh_ch_type", "ch_type").orTyped());
        km = addNumberRange("KM From", "KM To");
        group();
        // In the order of CheckStatus.
        status = addOptions("Option KM", {"All", "Pending", "Cleared", "Cleared on Time", "Cleared after Time"});
        leaveUnnamed(status);
    }

    std::optional<Report> report() override
    {
        // The option's position is cast straight to CheckStatus, so reordering the captions alone
        // would change what each one selects.
        auto rows = scheduleReportRows({.veh_no = vehicle->text(),
                                        .ch_type = type->text(),
                                        .kmFrom = km.from->whole(),
                                        .kmTo = km.to->whole(),
                                        .status = static_cast<CheckStatus>(status->index())});
        if (!rows)
            return std::nullopt;
        const auto issueOf = curr_driver->indexedBy("veh_no");
        rows->addColumn({"driver"}, [&](const Row& row) {
            const auto issue = issueOf.find(row["veh_no"]);
            // A vehicle with no issue in force stays in the report with a blank driver.
            return issue == issueOf.end() ? Value() : (*issue->second)["driver"];
        });
        return Report{.layout = "veh_ch_type_ms_reports",
                      .rows = std::move(*rows),
                      .values = {{"status", status->text()}},
                      .layoutOnly = {"driver"}};
    }

    std::optional<ResultSet> curr_driver;
    Field* vehicle = nullptr;
    Field* type = nullptr;
    NumberRange km;
    OptionGroup* status = nullptr;
};

template std::unique_ptr<Screen> makeScreen<veh_ch_type_ms_reports>();
