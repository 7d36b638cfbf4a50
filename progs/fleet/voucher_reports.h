#pragma once

#include "progs/funcpr/statements.h"

// The rows of the reports on driver receipts and security refunds. A `filter` is a condition on the voucher, which is
// known as `r`. Only vouchers of the chosen year and of the user's branches are reported. Nothing after a failure.
// `currentIssues` has the `veh_no`, `driver` and `iss_dt` of the vehicles that are out now.

/// Every column of the vouchers in that table, and the name of their branch `b` as `branch`.
std::optional<ResultSet> voucherListing(const QString& table, const Sql& filter, const QString& order);

/// The voucher's column names the driver, by his newest name or by one that the chosen year still gives him.
Sql isOfDriver(const QString& column, const Value& driver);

std::optional<ResultSet> receiptsByDriver(const Sql& filter);
std::optional<ResultSet> receiptsByVehicle(const Sql& filter);

/// The scheme rent paid for each vehicle and driver on each of the seven days before that one, the smallest payers
/// first. A vehicle that is out is listed even when nothing was paid for it.
std::optional<ResultSet> lastSevenDays(const Sql& filter, QDate day, const ResultSet& currentIssues);

/// The deposits of drivers who were never issued a vehicle, with the date of the first.
std::optional<ResultSet> depositsWithoutVehicle(const Sql& filter);

std::optional<ResultSet> convenienceCharges(const Sql& filter);
/// The charges of the drivers who hold a vehicle now, with the `trips` that the booking service at that address counts
/// for each vehicle in the period. When the service fails, that is reported and the trips are 0.
ResultSet withTrips(ResultSet charges, const ResultSet& currentIssues, const QString& address, QDate from, QDate to);
