#include "libs/screens/screen.h"
#include "progs/upkeep/maintenance.h"

/// Ticks off the maintenance that one vehicle has had.
class vehicle_checks_update : public Screen {
public:
    vehicle_checks_update() : Screen("Vehicle Maintenance Update") {}

private:
    void build() override
    {
        AddUserDet("Vehicle Checks");
        margin = companyRow()["check_km"].whole();
        schedule = UseTable("veh_ch_type_ms");

        group("Vehicle", 4);
        vehicle = addVehicle("Vehicle No.", {}, {.moreColumns = {"km"}});
        vehicle->onValue([this] { load(); });
        odometer = addWhole("KM")->shownOnly();
        addWidget(new QWidget, 0);

        group();
        checks = addLineGrid("Checks", CreateCursor("vehicle_checks").columns(), 15)->growsWhen();
        checks->addCombo("Check Type", "ch_type", namesFrom("veh_ch_type", "ch_type"))->sized(24)->enabledWhen([this] {
            return mark->isEmpty();
        });
        mark = checks->addWhole("KM", "km")->shownOnly();
        ticked = checks->addCheck("Checked", "chk");
        doneAt = checks->addWhole("Checked on KM", "chk_on_km");
        jobDate = checks->addDate("Job Date", "chk_dt");
        checks->addText("Job Card No.", "job_card_no")->sized(13);
        checks->addAmount("Job Amount", "job_amount");
        checks->addText("Part Change/Other Comments", "remarks")->sized(30);

        addButton("&Save", [this] { save(); });
        addCloseButton();
    }

    void load()
    {
        odometer->setValue((*vehicle->vehicle())["km"]);
        const auto sheet = maintenanceSheet(vehicle->text(), schedule, odometer->whole() + margin);
        wasRead = sheet.has_value();
        checks->setLines(sheet.value_or(ResultSet()));
        if (wasRead && sheet->empty()) // for a job outside the schedule
            checks->appendBlankLine();
    }

    bool checkJob()
    {
        if (doneAt->whole() <= 0)
            return doneAt->refuse("Invalid Checked On KM.");
        return !jobDate->isEmpty() || jobDate->refuse("Checked Date can't be left blank.");
    }

    bool maySave()
    {
        if (vehicle->isEmpty())
            return vehicle->refuse("Vehicle No. can't be left blank.");
        if (!wasRead)
            return vehicle->refuse(
                "The stored checks of this vehicle could not be read, and saving would erase them.\nChoose the vehicle again.");
        return askYesNo("Are sure wants to save?") &&
               checks->checkLines([this](const Row&) { return !ticked->flag() || checkJob(); });
    }

    void save()
    {
        if (!maySave() || !saveMaintenanceSheet(vehicle->text(), checks->lines()))
            return;
        vehicle->clear();
        vehicle->focus();
        checks->clearLines();
    }

    qint64 margin = 0;
    ResultSet schedule;
    bool wasRead = false;

    VehicleField* vehicle = nullptr;
    Field* odometer = nullptr;
    LineGrid* checks = nullptr;
    Field* mark = nullptr;
    Field* ticked = nullptr;
    Field* doneAt = nullptr;
    Field* jobDate = nullptr;
};

template std::unique_ptr<Screen> makeScreen<vehicle_checks_update>();
