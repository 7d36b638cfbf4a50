/*
 * Maintains the rent schemes through the stock lookup screen, adding the rent per day and a
 * working flag.
 */
#include "libs/screens/lookup_screen.h"

/// The rent schemes.
class slab_f : public LookupScreen {
public:
    // Rent lines and vehicle issues hold a scheme by its name, so renamedIn lists both columns
    // that a rename concerns.
    slab_f()
        : LookupScreen({.caption = "Rent Scheme",
                        .table = "slab",
                        .column = "slab",
                        .label = "Scheme Name",
                        .description = "Slab Name",
                        .openingLogLine = "Rent Slab Master",
                        .logName = "Rent Slab Master",
                        .renamedIn = {{"rent_entry1", "slab", true}, {"veh_issue", "slab"}}})
    {
    }

private:
    void build() override
    {
        LookupScreen::build();
        addAmount("Rent Per Day", "rent")->described("Rent")->notNegative("Invalid Entry");
        addCheck("Working", "working");
    }
};

template std::unique_ptr<Screen> makeScreen<slab_f>();
