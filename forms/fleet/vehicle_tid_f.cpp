#include "libs/screens/screen.h"
#include "progs/fleet/issue_in_force.h"

/// The card terminals that a vehicle carries.
class vehicle_tid_f : public Screen {
public:
    vehicle_tid_f() : Screen("Vehicle Terminal ID") {}

private:
    void build() override
    {
        bindTo("vehicle");
        group("Vehicle", 2);
        vehicle = addVehicle("Vehicle No.")->onValue([this] { return showVehicle(); });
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
        const auto found = RunOnSql("select * from vehicle" + where(keyIs("veh_no", vehicle->value())), "vehicle");
        if (!found)
            return false;
        loadFields(found->firstOrBlank());
        driver->setValue(currentDriver(vehicle->text()));
        return true;
    }

    void save()
    {
        if (vehicle->isEmpty()) {
            vehicle->refuse("Vehicle No. can't be left blank.");
            return;
        }
        Row entered{{"hdfc_tid", {}}, {"hdfc_tid_no", {}}, {"amx_tid", {}}, {"amx_tid_no", {}}};
        storeFields(entered);
        const auto changed = Update_On_Sql("vehicle", entered, keyIs("veh_no", vehicle->value()));
        if (!changed || (*changed == 0 && !reportLostRow()))
            return;
        for (Field* field : terminals)
            field->clear();
        vehicle->clear();
        vehicle->focus();
    }

    Field* vehicle = nullptr;
    Field* driver = nullptr;
    std::vector<Field*> terminals;
};

template std::unique_ptr<Screen> makeScreen<vehicle_tid_f>();
