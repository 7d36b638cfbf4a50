/*
 * Supplies LookupScreen with the settings for item_g, a table in which the group's name is itself
 * the key column.
 */
#include "libs/screens/lookup_screen.h"

/// The groups of stock items, which all years share.
class item_g_f : public LookupScreen {
public:
    // renamedIn names the tables that repeat the group's name in a column of their own. A further
    // table that stores the name needs an entry here, or a rename would pass it by.
    item_g_f()
        : LookupScreen({.caption = "Item Group",
                        .table = "item_g",
                        .column = "item_g",
                        .label = "Group Name",
                        .description = "Item Group",
                        .openingLogLine = "Item Group Master",
                        .capitals = false,
                        .renamedIn = {{"item", "item_g", true},
                                      {"purchase1", "item_g", true},
                                      {"po1", "item_g", true},
                                      {"sales1", "item_g", true},
                                      {"veh_exp1", "item_g", true}}})
    {
    }
};

template std::unique_ptr<Screen> makeScreen<item_g_f>();
