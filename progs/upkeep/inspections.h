#pragma once

#include "progs/funcpr/statements.h"

// A quality inspection goes through every type of QUALITY_CH_TYPE; VEHICLE_QUALITY_CHECKS keeps a vehicle's latest
// result of each.

struct Inspection {
    QString veh_no;
    qint64 km = 0;
    QDate date;
};

/// A line for each check type, group by group, with no results.
ResultSet inspectionSheet(const ResultSet& checkTypes);
/// Fills in the vehicle's stored results; one whose type has no line gets a line at the end.
void addLatestResults(ResultSet& sheet, const ResultSet& results);
/// Whether a line of the sheet has a result to store.
bool isMarked(const Row& line);

/// Who the vehicle was last issued to, even if it has come back since.
QString lastDriverOf(const QString& veh_no);

/// Those of these picture columns that the vehicle has a picture in. The pictures themselves are not fetched.
std::optional<QStringList> picturesHeld(const QString& veh_no, const QStringList& columns);

/// Stores the lines that carry a mark, and makes the inspection's reading and date the vehicle's.
bool saveInspection(const Inspection& inspection, const ResultSet& sheet);
