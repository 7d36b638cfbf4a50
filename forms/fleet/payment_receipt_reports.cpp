/*
 * Offers listings and summaries of driver receipts, adding receipt number, receipt type, payment
 * type and cheque status to the shared filters. report() insists on both dates, rows() picks the
 * query by the place of the chosen kind, and linkedReport() ties the driver's details to the
 * result. Two of the summaries then get extra values for their layouts.
 */
#include "forms/fleet/driver_voucher_reports.h"
#include "progs/fleet/voucher_reports.h"

/// The year's driver receipts: four listings and five summaries.
class payment_receipt_reports : public DriverVoucherReports {
public:
    payment_receipt_reports() : DriverVoucherReports("Payment Receipt Reports", "payment_receipt") {}

private:
    /// The places of the kinds that follow the listings.
    enum Summary { ByDriver = 4, ByVehicle, SevenDays, NotIssued, Convenience };

    void build() override
    {
        serviceAddress = companyRow()["wsdl_credit_card"].text().trimmed();

        std::vector<ReportKind> kinds = listingKinds();
        // The order here has to match Summary, because rows() goes by position. The four listings
        // take places 0 to 3, so "Driver Summary" is 4 and "Driver Convenience Summary" is 8.
        kinds.insert(kinds.end(), {{"Driver Summary", "payment_receipt_driver_smry"},
                                   {"Vehicle Summary", "payment_receipt_veh_no_smry"},
                                   {"Last 7 Day Payment", "payment_receipt_7_day"},
                                   {"Vehicle Not Issued (Security Rcd)", "payment_receipt_driver_smry_not_issued"},
                                   {"Driver Convenience Summary", "payment_receipt_Convenience_smry"}});
        addKinds(std::move(kinds), 3);

        addRanges();
        receiptNumbers = addNumberRange("Receipt No. From", "To");
        addParties();
        addChoice("Receipt Type", "r.rec_type", namesFrom("rec_type", "rec_type"));
        addPaymentMode();
        addChoice("Payment Type", "r.payment_type", fixedChoices({"Convenience", "Scheme", "Security"}));
        addAccount();

        group();
        chequeStatus = addOptions("Chequ Status", {"All", "Cleared", "Returned"});
    }

    bool hasPeriod() const
    {
        return (!dates.from->isEmpty() || dates.from->refuse("From Date can't be left blank.")) &&
               (!dates.to->isEmpty() || dates.to->refuse("To Date can't be left blank."));
    }

    std::optional<Report> report() override
    {
        if (!hasPeriod())
            return std::nullopt;
        std::optional<Report> report = linkedReport(rows());
        if (!report)
            return std::nullopt;

        // The seven days end on the day before the To date. With 10 March as To, date1 is 10 - 7 =
        // 3 March and date7 is 9 March.
        if (kindIndex() == SevenDays) {
            for (int day = 1; day <= 7; ++day)
                report->values["date" + QString::number(day)] = dates.to->date().addDays(day - 8);
        } else if (kindIndex() == Convenience) {
            // The trips column may be absent, as when no service address is set, so the layout is
            // told whether it is there.
            report->values["has_trips"] = report->rows.has("trips");
        }
        return report;
    }

    std::optional<ResultSet> rows() const
    {
        // Imported card payments were never marked either way.
        const Sql byStatus[] = {{}, "coalesce(r.returned, 0) = 0", "r.returned = 1"};
        // The status conditions are picked by the place of the chosen option and must stay in the
        // order All, Cleared, Returned. A receipt with no mark counts as cleared, through the
        // coalesce.
        const Sql receipts = Sql::all({filter(), receiptNumbers.on("r.rec_sl_no"), byStatus[chequeStatus->index()]});
        switch (kindIndex()) {
        case ByDriver:
            return receiptsByDriver(receipts);
        case ByVehicle:
            return receiptsByVehicle(receipts);
        case SevenDays:
            return lastSevenDays(receipts, dates.to->date(), currentIssues);
        case NotIssued:
            return depositsWithoutVehicle(receipts);
        case Convenience:
            return convenienceSummary(receipts);
        // The four listings have no name in Summary and end up here, where listing() sorts by the
        // order of the chosen kind.
        default:
            return listing(receipts);
        }
    }

    std::optional<ResultSet> convenienceSummary(const Sql& receipts) const
    {
        auto charges = convenienceCharges(receipts);
        // Two cases leave early: a failed query hands on its empty result, and without a service
        // address the charges are returned with no trips added.
        if (!charges || serviceAddress.isEmpty())
            return charges;
        return withTrips(std::move(*charges), currentIssues, serviceAddress, dates.from->date(), dates.to->date());
    }

    QString serviceAddress;
    NumberRange receiptNumbers;
    OptionGroup* chequeStatus = nullptr;
};

template std::unique_ptr<Screen> makeScreen<payment_receipt_reports>();
