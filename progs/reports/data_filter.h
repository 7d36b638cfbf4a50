#pragma once

#include "progs/reports/ledger_sums.h"
#include "progs/reports/line_lists.h"

/// A free choice among the posting lines of the user's branches. What is left empty does not limit them.
struct DataFilter {
    Period period;
    qint64 firstNumber = 0; ///< alone, it is the one number
    qint64 lastNumber = 0;  ///< alone, it is no limit
    QString subGroup;
    QString ledger;
    QString counterSubGroup;
    QString counterLedger;
    qint64 br_code = 0;
    QString user;
    QString particular; ///< anywhere in the narration
    QString vehicle;
    QString book_type;
    Sides sides = Sides::Both;
};

// Each answers nothing after a failure, and has its `amount` also by side, in `dramount` and `cramount`.

/// The lines one by one, by date, book and number.
std::optional<ResultSet> filteredLines(const DataFilter& filter);

enum class SumBy { CounterLedger, CounterSubGroup };

/// Their amounts, of whichever side, summed for each ledger by `ref_desc` or by `ref_grsubdesc`.
std::optional<ResultSet> filteredSums(const DataFilter& filter, SumBy by);
