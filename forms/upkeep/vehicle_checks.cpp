/*
 * Edits the whole maintenance schedule in one grid and replaces the stored one on saving. The
 * stored rows are read when the screen is built and kept, so that save can confirm them before
 * anything is overwritten.
 */
#include "libs/screens/screen.h"
#include "progs/fleet/vehicles.h"
#include "progs/funcpr/stored_rows.h"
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
        // Reading precedes the grid because the grid takes its columns from these rows.
        schedule.read("veh_ch_type_ms", {}, "ch_type, km");

        group("Maintenance Schedule");
        marks = addLineGrid("Schedule", schedule.rows().columns(), 16)->growsWhen();
        type = marks->addCombo("Check Type", "ch_type", namesFrom("veh_ch_type", "ch_type"))->sized(36);
        km = marks->addWhole("KM", "km")->sized(12)->notNegative(invalidReading);
        addButton("&Save", [this] { save(); });
        addCloseButton();

        marks->setLines(schedule.rows());
        // An empty schedule would otherwise leave no line to type in.
        if (schedule.rows().empty())
            marks->appendBlankLine();
    }

    bool checkMarks()
    {
        // A check may recur at different readings but not at the same one: "Oil" at 5000 and at
        // 10000 passes, and a second "Oil" at 5000 is refused.
        std::set<std::pair<Value, qint64>> entered;
        return marks->checkLines([&](const Row&) {
            // Lines without a type are let through here because save leaves them out.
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
        if (!schedule.wereRead())
            return DispMess(
                "The stored schedule could not be read, and saving would erase it.\nClose this screen and open it again.");
        // Each confirmation must succeed before the schedule is replaced.
        const auto store = [this] {
            return schedule.confirm() && marks->confirmNames(schedule.rows()) &&
                   replaceSchedule(marks->linesWith("ch_type"));
        };
        if (checkMarks() && askYesNo("Are sure wants to save?") && unitOfWork(store))
            dismiss();
    }

    LineGrid* marks = nullptr;
    Field* type = nullptr;
    Field* km = nullptr;
    StoredRows schedule;
};

template std::unique_ptr<Screen> makeScreen<vehicle_checks>();
