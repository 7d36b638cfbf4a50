/*
 * Configures a lookup screen over the quality_group table, with ch_type_group as the edited
 * column; it overrides nothing, so all behaviour comes from LookupScreen.
 */
#include "libs/screens/lookup_screen.h"

/// The groups in which an inspection's checks are listed.
class quality_group_f : public LookupScreen {
public:
    // Checks refer to their group by name, hence the renamedIn entry for quality_ch_type.
    quality_group_f()
        : LookupScreen({.caption = "Vehicle Quality Group",
                        .table = "quality_group",
                        .column = "ch_type_group",
                        .label = "Group Name",
                        .description = "Check Type",
                        .openingLogLine = "Vehicle Quality Group Master",
                        .logName = "Vehicle Quality Group",
                        .renamedIn = {{"quality_ch_type", "ch_type_group"}},
                        .inUseMessage = "Access Denied\nEntry exits in Quality Checks Master."})
    {
    }
};

template std::unique_ptr<Screen> makeScreen<quality_group_f>();
