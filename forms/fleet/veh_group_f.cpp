/*
 * Sets up the stock lookup screen for the vehicle groups and adds no fields of its own.
 */
#include "libs/screens/lookup_screen.h"

/// The groups into which the fleet is divided.
class veh_group_f : public LookupScreen {
public:
    // A vehicle holds its group by name, which is why renamedIn points at that column of the table
    // vehicle.
    veh_group_f()
        : LookupScreen({.caption = "Vehicle Group",
                        .table = "veh_group",
                        .column = "veh_group",
                        .label = "Vehicle Group",
                        .description = "Vehicle Group",
                        .logName = "Vehicle Group",
                        .logsBothNames = true,
                        .renamedIn = {{"vehicle", "veh_group"}},
                        .inUseMessage = "Access Denied.\nEntry exits in Truck."})
    {
    }
};

template std::unique_ptr<Screen> makeScreen<veh_group_f>();
