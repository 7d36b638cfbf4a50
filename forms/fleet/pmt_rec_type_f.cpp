/*
 * Sets up the stock lookup screen for the table rec_type, whose column of the same name holds the
 * edited name; the class adds no field, check or step of its own.
 */
#include "libs/screens/lookup_screen.h"

/// The receipt books, each of which numbers its own receipts.
class pmt_rec_type_f : public LookupScreen {
public:
    pmt_rec_type_f()
        : LookupScreen({.caption = "Payment Receipt Voucher Type",
                        .table = "rec_type",
                        .column = "rec_type",
                        .label = "Receipt Voucher Type",
                        .description = "Receipt Voucher Type",
                        .logName = "Receipt Type",
                        .logsBothNames = true})
    {
    }
};

template std::unique_ptr<Screen> makeScreen<pmt_rec_type_f>();
