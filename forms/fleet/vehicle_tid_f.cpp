/*
 * Shows a vehicle with its current driver and lets the user edit its two card terminals. A fresh
 * vehicle number reads the row into `stored` and fills the fields from it. entered() lays the
 * fields over a copy of that row, which serves both the test for unsaved entry and the update.
 * After a save the screen is emptied for the next vehicle.
 */
#include "libs/screens/screen.h"
#include "progs/fleet/issue_in_force.h"
#include "progs/funcpr/stored_rows.h"

/// The card terminals that a vehicle carries.
class vehicle_tid_f : public Screen {
public:
    vehicle_tid_f() : Screen("Vehicle Terminal ID") {}

private:
    void build() override
    {
        bindTo("vehicle");
        group("Vehicle", 2);
        vehicle = addVehicle("Vehicle No.")->onFreshValue([this] { return showVehicle(); });
        driver = addText("Driver Name")->shownOnly();
        addText("Engine No.", "engine_no")->shownOnly();
        addText("Chasis No.", "chasis_no")->shownOnly();

        group("Card Terminals", 2);
        terminals = {addCheck("HDFC", "hdfc_tid"), addText("HDFC TID No.", "hdfc_tid_no")->capitals(),
                     addCheck("AMX", "amx_tid"), addText("AMX TID No.", "amx_tid_no")->capitals()};

        addButton("&Ok", [this] { save(); });
        addCloseButton("&Cancel");
    }

    bool showVehicle()
    {
        if (!stored.read("vehicle", keyIs("veh_no", vehicle->value()), {},
                         {"engine_no", "chasis_no", "hdfc_tid", "hdfc_tid_no", "amx_tid", "amx_tid_no"}))
            return false;
        loadFields(stored.rows().firstOrBlank());
        driver->setValue(currentDriver(vehicle->text()));
        return true;
    }

    ResultSet entered() const
    {
        // The changes go into a copy, so `stored` keeps what was read and can be compared with it.
        // Before a vehicle is read there are no rows to fill, and nothing counts as unsaved.
        ResultSet rows = stored.rows();
        for (Row& row : rows)
            storeFields(row);
        return rows;
    }

    bool holdsUnsavedEntry() const override { return !sameRows(entered(), stored.rows()); }

    void save()
    {
        if (vehicle->isEmpty()) {
            vehicle->refuse("Vehicle No. can't be left blank.");
            return;
        }
        // The checks run from left to right and stop at the first failure, so the update is
        // reached only after the fields and the stored row are confirmed.
        const bool saved = unitOfWork([this] {
            return confirmFields() && stored.confirm() &&
                   Update_On_Sql("vehicle", entered().firstOrBlank(), keyIs("veh_no", vehicle->value()));
        });
        if (!saved)
            return;
        // `stored` is emptied before the fields, so that clearing them is not taken for an unsaved
        // change to the saved vehicle.
        stored = {};
        for (Field* field : terminals)
            field->clear();
        vehicle->clear();
        vehicle->focus();
    }

    StoredRows stored;
    Field* vehicle = nullptr;
    Field* driver = nullptr;
    std::vector<Field*> terminals;
};

template std::unique_ptr<Screen> makeScreen<vehicle_tid_f>();
