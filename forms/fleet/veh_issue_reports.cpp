/*
 * Prints the vehicle issues in a chosen order, narrowed by state, dates, numbers, vehicle, scheme
 * and driver. mayOpen reads the drivers before build offers them as choices, and report joins the
 * filters into one query on veh_issue.
 */
#include "libs/screens/report_screen.h"

/// The vehicle issues, in three orders.
class veh_issue_reports : public ReportScreen {
public:
    veh_issue_reports() : ReportScreen("Vehicle Issue Reports") {}

private:
    bool mayOpen() override
    {
        return keepRows(drivers, RunOnSql("select driver from driver order by driver", "driver"));
    }

    void build() override
    {
        // Each order ends with the issue number, so that issues alike in the other columns still
        // come in a fixed sequence.
        addKinds({{"Date Wise", "veh_issue_dt", "iss_dt, iss_no"},
                  {"Driver Wise", "veh_issue_driver", "driver, iss_dt, iss_no"},
                  {"Vehicle Wise", "veh_issue_veh_no", "veh_no, iss_dt, iss_no"}});
        groupBeside();
        option = addOptions("Issue Option", {"All", "Issued", "Returned"});

        group("Filters", 2);
        issued = addPeriod("From Date", "To");
        returned = addDateRange("Return Date", "To");
        numbers = addNumberRange("Issue No. From", "To");
        vehicle = addVehicle("Vehicle No.");
        scheme = addCombo("Scheme", {}, namesFrom("slab", "slab"));
        driver = addCombo("Driver", {}, choicesAmong(drivers, "driver"));
    }

    bool start() override
    {
        AddUserDet("Vehicle Issue Reports");
        return true;
    }

    std::optional<Report> report() override
    {
        // The entries follow the order of the Issue Option captions: "Issued" has index 1 and
        // picks "ret_dt is null", the issues not yet returned. "All" picks the empty condition.
        const Sql byOption[] = {{}, "ret_dt is null", "ret_dt is not null"};
        // The vehicle is matched by contains, while the scheme and the driver must equal the
        // chosen value.
        const Sql filter = Sql::all({byOption[option->index()], issued.on("iss_dt"), returned.on("ret_dt"),
                                     numbers.on("iss_no"), contains("veh_no", vehicle->text()),
                                     equals("slab", scheme->value()), equals("driver", driver->value())});
        return reportOf("select * from veh_issue" + where(filter), {{"_report_title", issued.title()}});
    }

    ResultSet drivers;
    OptionGroup* option = nullptr;
    DateRange issued;
    DateRange returned;
    NumberRange numbers;
    Field* vehicle = nullptr;
    Field* scheme = nullptr;
    Field* driver = nullptr;
};

template std::unique_ptr<Screen> makeScreen<veh_issue_reports>();
