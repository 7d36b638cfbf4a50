#pragma once

#include "progs/funcpr/statements.h"

// Maintenance is planned by kilometres: one schedule (VEH_CH_TYPE_MS) says at which marks each check falls due on
// every vehicle, and VEHICLE_CHECKS holds the checks that were done.

/// Puts these rows in the place of the whole schedule.
bool replaceSchedule(const ResultSet& schedule);

/// What a vehicle's checks are ticked off on: the scheduled checks up to `reach` kilometres, each with what is
/// recorded for it, and after them the vehicle's other recorded checks. Nothing when those cannot be read.
std::optional<ResultSet> maintenanceSheet(const QString& veh_no, const ResultSet& schedule, qint64 reach);
/// Puts the sheet's ticked lines in the place of the vehicle's recorded checks.
bool saveMaintenanceSheet(const QString& veh_no, const ResultSet& sheet);
