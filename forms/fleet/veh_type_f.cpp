/*
 * Sets up the stock lookup screen for the vehicle types and adds no fields of its own.
 */
#include "libs/screens/lookup_screen.h"

/// The types of vehicle.
class veh_type_f : public LookupScreen {
public:
    // As vehicles hold their type by name, renamedIn points at the column that a rename concerns.
    veh_type_f()
        : LookupScreen({.caption = "Vehicle Type",
                        .table = "veh_type",
                        .column = "veh_type",
                        .label = "Vehicle Type",
                        .description = "Vehicle Type",
                        .logName = "Vehicle Type",
                        .logsBothNames = true,
                        .renamedIn = {{"vehicle", "veh_type"}},
                        .inUseMessage = "Access Denied.\nEntry exits in Truck."})
    {
    }
};

template std::unique_ptr<Screen> makeScreen<veh_type_f>();
