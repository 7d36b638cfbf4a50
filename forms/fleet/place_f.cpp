/*
 * Maintains the rows of place through the stock lookup screen, to which it adds a distance, a trip
 * time and a print button.
 */
#include "libs/report_output.h"
#include "libs/screens/lookup_screen.h"

/// The routes.
class place_f : public LookupScreen {
public:
    place_f()
        : LookupScreen({.caption = "Route Master",
                        .table = "place",
                        .column = "place",
                        .label = "Route",
                        .description = "Route",
                        .openingLogLine = "Route Master",
                        .logName = "Route Master"})
    {
    }

private:
    void build() override
    {
        LookupScreen::build();
        addWhole("KM", "km")->notNegative("Invalid Entry");
        addAmount("Trip Time", "trip_time")->notNegative("Invalid Entry");
        // The lambda captures nothing, so the print depends neither on the record on screen nor on
        // what has been typed.
        addBrowsingButton("Pr&int", [] { previewOrExport({"Place", UseTable("place", {}, "place")}); });
    }
};

template std::unique_ptr<Screen> makeScreen<place_f>();
