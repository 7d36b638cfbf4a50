#pragma once

#include "progs/funcpr/statements.h"

// How the whole fleet stands with its documents and its maintenance: the alert board's lists and the maintenance
// reports. Each answers nothing after a failure.

struct Alerts {
    ResultSet veh_doc; ///< the documents that have expired, or will within 30 days
    ResultSet veh_ms;  ///< the scheduled checks that are not ticked and lie within the company's margin
};

std::optional<Alerts> readAlerts();

enum class CheckStatus { All, Pending, Cleared, ClearedOnTime, ClearedAfterTime };

struct ScheduleFilter {
    QString veh_no; ///< any part of the number
    QString ch_type;
    qint64 kmFrom = 0; ///< of the vehicle's daily odometer reading; see inRange
    qint64 kmTo = 0;
    CheckStatus status = CheckStatus::All;
};

/// Every scheduled check of every vehicle, with the check recorded against it.
std::optional<ResultSet> scheduleReportRows(const ScheduleFilter& filter);

/// What the recorded jobs of each vehicle have cost, once for each of its current drivers.
std::optional<ResultSet> maintenanceSummaryRows();
