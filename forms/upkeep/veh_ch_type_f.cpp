/*
 * Maintains the names of the maintenance checks, and clears a check's rows from two other tables
 * before the check itself is deleted.
 */
#include "libs/screens/lookup_screen.h"

/// The kinds of maintenance check.
class veh_ch_type_f : public LookupScreen {
public:
    veh_ch_type_f()
        : LookupScreen({.caption = "Vehicle Maintenance Schedule Master",
                        .table = "veh_ch_type",
                        .column = "ch_type",
                        .label = "Check Type",
                        .description = "Check Type",
                        .openingLogLine = "Vehicle Check Type Master",
                        .logName = "Vehicle Check Type",
                        .renamedIn = {{"vehicle_checks", "ch_type"}, {"veh_ch_type_ms", "ch_type"}}})
    {
    }

private:
    bool confirmDelete() override { return askYesNo("All vehicle check will be deleted. Are sure wants to delete?"); }

    // The stored name is used, not the one on screen, which may have been changed. A failed first
    // deletion skips the second, and either failure answers false.
    bool beforeDelete() override
    {
        const Sql ofType = keyIs("ch_type", stored()["ch_type"]);
        return deleteRows("vehicle_checks", ofType) && deleteRows("veh_ch_type_ms", ofType);
    }
};

template std::unique_ptr<Screen> makeScreen<veh_ch_type_f>();
