/*
 * Reads the drivers when the screen is built and filters those rows in memory for each report, by
 * licence expiry and by name. An empty filter lets every row through; with both filled, a row has
 * to meet both.
 */
#include "libs/screens/report_screen.h"

/// The drivers, or those whose licence runs out by a date.
class driver_report : public ReportScreen {
public:
    driver_report() : ReportScreen("Driver Reports") {}

private:
    void build() override
    {
        drivers = UseTable("driver", {}, "driver");
        group("Filters");
        expiry = addDate("License Exp On");
        driver = addCombo("Driver", {}, choicesAmong(drivers, "driver"));
    }

    bool start() override
    {
        AddUserDet("Driver Reports");
        return true;
    }

    std::optional<Report> report() override
    {
        const auto wanted = [this](const Row& row) {
            // Once a date is given, a driver without a valid expiry date drops out. A licence that
            // ends on that very day is included.
            const QDate expires = row["exp_dt"].date();
            return (expiry->isEmpty() || (expires.isValid() && expires <= expiry->date())) &&
                   (driver->isEmpty() || row["driver"] == driver->value());
        };
        return Report{"driver", drivers.filtered(wanted)};
    }

    ResultSet drivers;
    Field* expiry = nullptr;
    Field* driver = nullptr;
};

template std::unique_ptr<Screen> makeScreen<driver_report>();
