/*
 * Describes the table of vehicle document types to the generic lookup screen, which does the work;
 * the class itself only supplies the captions, the column and the other places where a type is
 * stored.
 */
#include "libs/screens/lookup_screen.h"

/// The kinds of document that a vehicle has.
class ch_type_f : public LookupScreen {
public:
    ch_type_f()
        : LookupScreen({.caption = "Vehicle Document Master",
                        .table = "ch_type",
                        .column = "ch_type",
                        .label = "Document Type",
                        .description = "Check Type",
                        .openingLogLine = "Document Master",
                        .logName = "Document Master",
                        .renamedIn = {{"vehicle1", "ch_type"}, {"vd_exp1", "ch_type", true}},
                        .inUseMessage = "Access Denied\nEntry exits in Vehile Master."})
    {
    }
};

template std::unique_ptr<Screen> makeScreen<ch_type_f>();
