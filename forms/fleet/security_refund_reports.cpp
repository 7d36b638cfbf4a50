/*
 * Lists the security refunds: build lays out the kinds and filters shared by the driver vouchers,
 * and report turns what they hold into one linked listing.
 */
#include "forms/fleet/driver_voucher_reports.h"

/// The year's security refunds, in four orders.
class security_refund_reports : public DriverVoucherReports {
public:
    security_refund_reports() : DriverVoucherReports("Security Refund Reports", "security_refund") {}

private:
    void build() override
    {
        addKinds(listingKinds());
        addRanges();
        addParties();
        addPaymentMode();
        addAccount();
    }

    std::optional<Report> report() override { return linkedReport(listing(filter())); }
};

template std::unique_ptr<Screen> makeScreen<security_refund_reports>();
