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

/// The day on which a stored history first has the tyre issued, to a vehicle or to a party; null while it has not been.
/// From then on its history, and so its charge, start from its price, which stays as it is, and its purchase lies on or
/// before that day.
QDate firstIssued(const ResultSet& history);
/// Why the tyre master cannot store a line as entered: a row that a retread bill has closed keeps the party, the day
/// and the value that the bill gave it, which the bill and its posting say too.
std::optional<HistoryFault> retreadBillFault(const Row& line, const ResultSet& storedHistory);
/// What a fitting has taken off the tyre's value.
Money usedValue(const Row& row);
/// Starts each new row at the current value of the row above it, or at the purchase value. A row is new while it has
/// no `tyre_no`; one with the flag `removed` does not count.
void chainNewRows(ResultSet& history, Money purchaseValue);
/// Gives the rows the form in which they are stored: no vehicle at a retread party, and no value while open.
void normaliseHistory(ResultSet& history);
/// The columns of TYRE that repeat the latest row of a normalised history.
Row tyreState(const ResultSet& history, Money purchaseValue);
/// Why a tyre in that state cannot be charged to a transporter. The charge lies in the books of its day, which no year
/// holds before the books begin.
std::optional<HistoryFault> chargeFault(const Row& state, QDate booksBegin);
/// Carries a tyre's new number into the retread bills of every year. Its history is saved with it.
bool followTyreNumber(const Row& storedTyre, const QString& to);
