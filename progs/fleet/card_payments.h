#pragma once

#include "platform/values/result_set.h"

/// Makes receipts of the card payments that the fleet's service has taken.
class CardImport {
public:
    /// For the payments up to `end`. `lastImported` is the company's `last_credit_dt`.
    CardImport(const DateTime& lastImported, const DateTime& end);

    /// From when the service is to be asked: the last payment imported, when that lies in the chosen year, after it
    /// or in the year before; otherwise the chosen year's first day.
    DateTime start() const { return m_start; }

    /// Books each payment that no year holds yet, as a unit of work. One that cannot be booked is named and holds up
    /// nothing. False when a failure has stopped the import.
    bool book(const ResultSet& payments) const;

private:
    bool bookPayment(const Row& payment, const Row& branch) const;

    DateTime m_start;
    QString m_yearBefore; ///< its code, when the period starts in it
};
