#pragma once

#include "progs/funcpr/statements.h"

struct ClearingFilter {
    QString bank;
    QString chq_no;
    QDate from;
    QDate to;
};

/// The posting lines of every year that meet the filter, with `side` as the bank's statement shows it and `reco_dt`
/// once more as `stored_reco_dt`. Nothing after a failure.
std::optional<ResultSet> linesToClear(const ClearingFilter& filter);

/// Stores the clearing dates that differ from those read, all or none. It is refused when one of those lines, or its
/// clearing date, has changed since.
bool saveClearingDates(const ResultSet& lines);
