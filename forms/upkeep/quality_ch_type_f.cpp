/*
 * Keeps the check types of vehicle inspections, adding a required group to the common lookup
 * screen. A renamed type is carried into the stored checks through `renamedIn`, and a deleted one
 * takes the checks of its type with it, after a question that says so.
 */
#include "libs/screens/lookup_screen.h"

/// What an inspection checks.
class quality_ch_type_f : public LookupScreen {
public:
    quality_ch_type_f()
        : LookupScreen({.caption = "Vehicle Quality Check Master",
                        .table = "quality_ch_type",
                        .column = "ch_type",
                        .label = "Check Type",
                        .description = "Check Type",
                        .openingLogLine = "Vehicle Quality Check Type Master",
                        .logName = "Vehicle Quality Check Type",
                        .renamedIn = {{"vehicle_quality_checks", "ch_type"}}})
    {
    }

private:
    void build() override
    {
        LookupScreen::build();
        addCombo("Group", "ch_type_group", namesFrom("quality_group", "ch_type_group"))
            ->described("Check Type Group")
            ->required();
    }

    bool confirmDelete() override
    {
        return askYesNo("All Vehicle Quality Check will be deleted. Are sure wants to delete?");
    }

    // Matches the stored name, as the one in the field may have been typed over without a save.
    bool beforeDelete() override { return deleteRows("vehicle_quality_checks", keyIs("ch_type", stored()["ch_type"])); }
};

template std::unique_ptr<Screen> makeScreen<quality_ch_type_f>();
