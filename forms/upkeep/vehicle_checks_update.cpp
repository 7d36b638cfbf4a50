/*
 * Records which maintenance jobs a vehicle has had, at what reading and on which date. Choosing a
 * vehicle loads its stored checks and lays them out with the schedule, up to a reading somewhat
 * past the present one. Saving needs that load to have succeeded, validates the ticked lines,
 * confirms the stored rows and then writes the sheet.
 */
#include "libs/screens/screen.h"
#include "progs/funcpr/stored_rows.h"
#include "progs/upkeep/maintenance.h"

/// Ticks off the maintenance that one vehicle has had.
class vehicle_checks_update : public Screen {
public:
    vehicle_checks_update() : Screen("Vehicle Maintenance Update") {}

private:
    void build() override
    {
        AddUserDet("Vehicle Checks");

        group("Vehicle", 4);
        vehicle = addVehicle("Vehicle No.", {}, {.moreColumns = {"km"}});
        vehicle->onFreshValue([this] { load(); });
        odometer = addWhole("KM")->shownOnly();
        addWidget(new QWidget, 0);

        group();
        checks = addLineGrid("Checks", CreateCursor("vehicle_checks").columns(), 15)->growsWhen();
        // The type can be chosen only on a line without a scheduled reading, such as the blank one
        // added by load.
        checks->addCombo("Check Type", "ch_type", namesFrom("veh_ch_type", "ch_type"))->sized(36)->enabledWhen([this] {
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
        // Checks falling due soon are included too: at 48000 km with a check_km of 2000, the sheet
        // reaches to 50000.
        const qint64 reach = odometer->whole() + companyRow()["check_km"].whole();
        // The sheet is built only if the stored checks could be read; otherwise it stays unset and
        // the grid is emptied.
        const auto sheet = recorded.read("vehicle_checks", keyIs("veh_no", vehicle->text()))
                               ? maintenanceSheet(vehicle->text(), UseTable("veh_ch_type_ms"), reach)
                               : std::nullopt;
        wasRead = sheet.has_value();
        checks->setLines(sheet.value_or(ResultSet()));
        if (wasRead && sheet->empty()) // for a job outside the schedule
            checks->appendBlankLine();
    }

    bool checkJob()
    {
        // A reading of zero is refused, since a ticked job must say when it was done.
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
        // Lines that are not ticked are not validated, so the open part of the schedule does not
        // block saving.
        return askYesNo("Are sure wants to save?") &&
               checks->checkLines([this](const Row&) { return !ticked->flag() || checkJob(); });
    }

    void save()
    {
        // Names are confirmed for ticked lines only, and the sheet is written last.
        const auto store = [this] {
            return confirmFields() && recorded.confirm() &&
                   checks->confirmNames(recorded.rows(), [](const Row& line) { return line["chk"].flag(); }) &&
                   saveMaintenanceSheet(vehicle->text(), checks->lines());
        };
        // A refusal or a failed save returns before the form is cleared, which keeps the entries
        // on screen.
        if (!maySave() || !unitOfWork(store))
            return;
        vehicle->clear();
        vehicle->focus();
        checks->clearLines();
    }

    StoredRows recorded;
    // True only when both the stored checks and the sheet were obtained for the vehicle chosen
    // last.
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
