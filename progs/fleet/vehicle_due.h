#pragma once

#include "progs/funcpr/statements.h"

/// What the vehicle due report is asked for. An empty scheme or vehicle means all.
struct DueFilter {
    QDate from;
    QDate to;
    QString slab;
    QString veh_no;
    QString order = "veh_no"; ///< among rows of one return date, such as "amount_bal desc"
};

/// The columns of the report, with no rows.
ResultSet emptyVehicleDue();

/// What each driver owes on the vehicle that he holds at the end of the period: what he owed when it went out to him,
/// and what it has been charged and paid since, so that a row says the same wherever the period begins, also of a
/// driver with several cabs. After those, by return date, the position at the last return of every other vehicle.
/// `vehicles` gives `last_quality_dt` by `veh_no`, and `drivers` gives `mobile_no` by `driver`. Nothing after a
/// failure.
std::optional<ResultSet> vehicleDue(const DueFilter& filter, const ResultSet& vehicles, const ResultSet& drivers);

// The three lists that are printed from those rows.

ResultSet currentCabs(const ResultSet& due);
ResultSet returnedSchemeCabs(const ResultSet& due);
ResultSet returnedPayrollCabs(const ResultSet& due);
