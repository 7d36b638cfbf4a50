/*
 * Shows the vehicle documents near expiry and the maintenance due in two lists, each with its own
 * print and export buttons. mayOpen() reads both and refuses to open the screen if that fails.
 * build() relies on this, as it takes the alerts without a test and moves their rows into the
 * grids.
 */
#include "libs/report_output.h"
#include "libs/screens/screen.h"
#include "progs/upkeep/fleet_status.h"

/// The board of expiring documents and maintenance due, which follows every choice of a year.
class alert : public Screen {
public:
    alert() : Screen("Alert") {}

private:
    bool mayOpen() override
    {
        alerts = readAlerts();
        return alerts.has_value();
    }

    void build() override
    {
        addList("Vehicle Document Expired Upto 30days.", std::move(alerts->veh_doc), "alert_doc",
                {{"Document", "ch_type", 38}, {"From Date", "dt"}, {"Valid Till", "exp_dt"}});
        addList("Maintenance Due", std::move(alerts->veh_ms), "alert_ms",
                {{"Maintenance Type", "ch_type", 26},
                 {"On Km", "km", 10},
                 {"Current KM", "current_km"},
                 {"Quality Dt.", "last_quality_dt"}});
        addCloseButton("&Ok");
    }

    void addList(const QString& title, ResultSet rows, const QString& layout, GridColumns columns)
    {
        columns.insert(columns.begin(), {{"Vehicle No.", "veh_no", 15}, {"Driver", "driver", 26}});
        group(title);
        DataGrid* list = addGrid(title, std::move(columns), 8);
        list->setRows(std::move(rows));

        groupBeside();
        // The buttons ask the grid for its rows when pressed, since `rows` has been moved into it.
        // The captures are copies because the parameters are gone by then.
        addGroupButton("Print",
                       [=] { outputReport({.layout = layout, .rows = list->rows(), .twoDigitYears = false}); });
        addGroupButton(
            "Excel", [=] { exportToExcel(list->rows(), {.dialogTitle = "Export to Excel", .dialogButton = "Save"}); });
    }

    std::optional<Alerts> alerts;
};

template std::unique_ptr<Screen> makeScreen<alert>();
