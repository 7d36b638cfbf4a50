/*
 * Works out what is due per vehicle and driver over a period, shows it in a grid and prints parts
 * of it. mayOpen loads the vehicles and drivers, start sets the default period, and Ok runs
 * compute, which passes both sets to vehicleDue. The period and filters of the last successful run
 * are kept apart from the input fields, and the ledger and the reports use those, so they agree
 * with the rows in the grid.
 */
#include "libs/screens/report_screen.h"
#include "progs/accounts/chart.h"
#include "progs/fleet/vehicle_due.h"

/// What each driver owes on the vehicle that he holds, and how the returned vehicles stood.
class vehicle_due_reports : public Screen {
public:
    vehicle_due_reports() : Screen("Vehicle Due") {}

private:
    bool mayOpen() override
    {
        // The class fills the two sets only here, and compute hands them on at every Ok. The
        // drivers are read only if the vehicles could be.
        return keepRows(vehicles, RunOnSql("select veh_no, last_quality_dt from vehicle", "vehicle")) &&
               keepRows(drivers, RunOnSql("select driver, mobile_no from driver", "driver"));
    }

    void build() override
    {
        fillWindow();
        group("Filters", 4);
        from = addDate("From Date");
        to = addDate("To Date");
        scheme = addCombo("Scheme", {}, namesFrom("slab", "slab"));
        vehicle = addVehicle("Vehicle No.");

        group();
        sortKey = addOptions("Order By", {"Vehicle Wise", "Balance Wise", "Driver Wise", "Issue Date Wise", "KM Wise"});
        groupBeside();
        direction = addOptions("Shorting", {"Ascending", "Descending"});
        groupBeside();
        printMode = addOptions("Print Mode", {"Pre&view", "To &Printer", "E&xcel"});
        groupBeside();
        addGroupButton("&Ok", [this] { compute(); });

        group();
        grid = addGrid("vehicle_due", {{"Vehicle No.", "veh_no", 12},
                                       {"Driver", "driver", 20},
                                       {"Mobile No.", "mobile_no", 11},
                                       {"Issue Dt.", "iss_dt", 10},
                                       {"Return Dt.", "ret_dt", 10},
                                       {"Old Amount Due", "amount_due_old", 11},
                                       {"Amount Due", "amount_due", 11},
                                       {"Received", "amount_rec", 11},
                                       {"Card Pmt.", "amount_rec_card", 11},
                                       {"Within 30 Days", "amount_rec_30", 11},
                                       {"Discount", "discount", 9},
                                       {"Balance", "amount_bal", 11}})
                   ->onChoose([this](const Row& row) { openLedger(row["driver"]); });

        // The three buttons print different parts of the rows already in the grid, each with its
        // own layout, and do not run compute again.
        addButton("Print", [this] { output("vehicle_due_report", currentCabs(grid->rows())); });
        addButton("Return Cab(Scheme)", [this] { output("vehicle_due_report_ret", returnedSchemeCabs(grid->rows())); });
        addButton("Return Cab(Payroll)",
                  [this] { output("vehicle_due_report_ret_payroll", returnedPayrollCabs(grid->rows())); });
        addCloseButton();
    }

    bool start() override
    {
        AddUserDet("Vehicle Due Reports");
        from->setValue(state()._fi_st_dt);
        to->setValue(GiveSQLDate());
        // Gives the print buttons a period to show before Ok has been pressed for the first time.
        shown = {from->date(), to->date()};
        grid->setRows(emptyVehicleDue());
        return true;
    }

    bool hasPeriod() const
    {
        // The starting date is tested first, and a refusal there ends the check, so the user gets
        // one message at a time.
        return (!from->isEmpty() || from->refuse("Starting Date can't be left blank.")) &&
               (!to->isEmpty() || to->refuse("Ending Date can't be left blank."));
    }

    void compute()
    {
        if (!hasPeriod())
            return;
        // These must stay in the order of the Order By captions. "Balance Wise" has index 1, so
        // with "Descending" the sort becomes "amount_bal desc". The km column can be sorted by
        // although the grid does not show it.
        const QStringList columns{"veh_no", "amount_bal", "driver", "iss_dt", "km"};
        const DueFilter asked{from->date(), to->date(), scheme->text(), vehicle->text(),
                              columns[sortKey->index()] + (direction->index() == 0 ? "" : " desc")};
        // Without a result nothing is replaced: the old rows stay, together with the period and
        // filters that belong to them.
        if (auto due = vehicleDue(asked, vehicles, drivers)) {
            shown = asked;
            shownFilters = filtersSet({scheme, vehicle});
            grid->setRows(std::move(*due));
        }
    }

    void openLedger(const Value& driver) const
    {
        // The dates come from the last run, not from the input fields, so the ledger covers the
        // period of the chosen row. A row without a driver opens nothing.
        if (!driver.isEmpty()) // the chosen year's ledger, under the name that year gives the driver
            doform("ledger_dwise_f", {shown.from, shown.to, "ac_desc", ledgerOfDay(driver.text(), state()._fi_ed_dt)});
    }

    void output(const QString& layout, ResultSet rows) const
    {
        // The print mode is the index of the chosen caption, so the captions in build must keep
        // the order of the PrintMode values.
        outputReport({.layout = layout,
                      .rows = std::move(rows),
                      .values = {{"sta_dt", shown.from}, {"end_dt", shown.to}},
                      .filters = shownFilters},
                     static_cast<PrintMode>(printMode->index()));
    }

    ResultSet vehicles;
    ResultSet drivers;
    DueFilter shown; ///< what the grid's rows were worked out for, whatever has been typed since
    // Changed only together with shown in compute, so that a report names the filters its rows
    // were made with; empty until the first run.
    QStringList shownFilters;
    Field* from = nullptr;
    Field* to = nullptr;
    Field* scheme = nullptr;
    Field* vehicle = nullptr;
    OptionGroup* sortKey = nullptr;
    OptionGroup* direction = nullptr;
    OptionGroup* printMode = nullptr;
    DataGrid* grid = nullptr;
};

template std::unique_ptr<Screen> makeScreen<vehicle_due_reports>();
