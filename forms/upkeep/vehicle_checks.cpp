#include "libs/screens/screen.h"
#include "progs/upkeep/maintenance.h"

#include <set>

/// The fleet's maintenance schedule: at which kilometres each check falls due.
class vehicle_checks : public Screen {
public:
    vehicle_checks() : Screen("Vehicle Checks Master") {}

private:
    void build() override
    {
        AddUserDet("Vehicle Maintenance Schedule");
        ResultSet schedule = CreateCursor("veh_ch_type_ms");

        group("Maintenance Schedule");
        marks = addLineGrid("Schedule", schedule.columns(), 16)->growsWhen();
        type = marks->addCombo("Check Type", "ch_type", namesFrom("veh_ch_type", "ch_type"))->sized(36);
        km = marks->addWhole("KM", "km")->sized(12);
        addButton("&Save", [this] { save(); });
        addCloseButton();

        wasRead = SubRecord("veh_ch_type_ms", schedule, {}, "ch_type, km");
        if (schedule.empty())
            schedule.append();
        marks->setLines(schedule);
    }

    bool checkMarks()
    {
        std::set<std::pair<Value, qint64>> entered;
        return marks->checkLines([&](const Row&) {
            if (type->isEmpty())
                return true;
            if (km->isEmpty())
                return km->refuse("KM can't be left blank.");
            return entered.emplace(type->text(), km->whole()).second ||
                   type->refuse(type->text() + " for " + km->text() + " km already entered.");
        });
    }

    void save()
    {
        if (!wasRead)
            return DispMess(
                "The stored schedule could not be read, and saving would erase it.\nClose this screen and open it again.");
        if (checkMarks() && askYesNo("Are sure wants to save?") && replaceSchedule(marks->linesWith("ch_type")))
            dismiss();
    }

    LineGrid* marks = nullptr;
    Field* type = nullptr;
    Field* km = nullptr;
    bool wasRead = false;
};

template std::unique_ptr<Screen> makeScreen<vehicle_checks>();
