#pragma once

#include "platform/values/result_set.h"

// A tyre's history, TYRE1, has a row for each fitting to a vehicle and for each trip to a retread party (`ref_desc`).
// A row is open until it has a return date. Rows without an issue date (`i_dt`) are no part of it.

/// Why a tyre cannot be saved, and the history's column that is at fault.
struct HistoryFault {
    QString message;
    QString column;
};

/// Checks a history row by row, from the top.
class HistoryCheck {
public:
    explicit HistoryCheck(QDate purchased) : m_earliest(purchased) {}
    std::optional<HistoryFault> next(const Row& row);

private:
    QDate m_earliest; ///< the purchase, and then the latest fitting
};

/// What a fitting has taken off the tyre's value.
Money usedValue(const Row& row);
/// Gives the rows the form in which they are stored: no vehicle at a retread party, and no value while open.
void normaliseHistory(ResultSet& history);
/// The columns of TYRE that repeat the latest row of a normalised history.
Row tyreState(const ResultSet& history, Money purchaseValue);
/// Why a tyre in that state cannot be charged to a transporter.
std::optional<HistoryFault> chargeFault(const Row& state);

// A retread bill closes the rows of the tyres that come back with it.

bool wasSentTo(const QString& party, const QString& tyre_no);
/// `tyre_no` and `last_value` of the party's open rows, and of those that the bill being edited has closed.
ResultSet retreadsDueFrom(const QString& party, const Row* editedBill);
bool closeRetreads(const Row& bill, const ResultSet& lines);
/// The bill's lines must still be stored.
bool reopenRetreads(const Row& bill);
