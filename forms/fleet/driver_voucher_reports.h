#pragma once

#include "libs/screens/report_screen.h"

/// What the reports on driver receipts and on security refunds share: their lists, most of their filters, their four
/// listings, and the driver's details beside each row.
class DriverVoucherReports : public ReportScreen {
protected:
    /// `table` is also how the names of the layouts begin.
    DriverVoucherReports(const QString& caption, QString table);

    bool mayOpen() override;
    bool start() override;

    std::vector<ReportKind> listingKinds() const;

    // The filters. Their conditions are on the voucher `r`.

    /// Starts the group of filters with the dates and the voucher numbers.
    void addRanges();
    /// The branch, the vehicle and the driver.
    void addParties();
    void addPaymentMode();
    void addAccount();
    /// A combo box whose choice the voucher's column has to equal.
    void addChoice(const QString& caption, const QString& column, Choices choices);
    Sql filter() const;

    std::optional<ResultSet> listing(const Sql& condition) const;
    /// The rows for the chosen kind's layout, which also gets "driver.fath_name", "curr_driver.veh_no" and the like.
    std::optional<Report> linkedReport(std::optional<ResultSet> rows) const;

    DateRange dates;
    ResultSet currentIssues;

private:
    QString m_table;
    ResultSet m_ledgers;
    ResultSet m_drivers;
    NumberRange m_numbers;
    Field* m_vehicle = nullptr;
    std::vector<std::pair<QString, const Field*>> m_choices; ///< with their columns
};
