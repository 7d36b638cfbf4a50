#pragma once

#include "progs/funcpr/statements.h"

// Every accounting entry goes through these three procedures. A document is saved in one unit of work: DelTrans for
// what it posted before, AddTrans for each entry, then AddTrans_E_no. A failure of any of them fails the unit.

/// The ledgers that come with the database and that postings name.
namespace fixedLedger {
inline const QString vehicleRental = "Vehicle Rental";
inline const QString securityAdvance = "Advance(Security)";
inline const QString discount = "Discount";
inline const QString purchaseStock = "Purchase Stock";
inline const QString purchaseTyre = "Purchase Tyre";
inline const QString openingBalance = "OPENING BALANCE";
} // namespace fixedLedger

inline constexpr Money largestPosting = Money::fromPaise(999'999'999'99);

struct Posting {
    int count = 2; ///< 1 writes the ledger's line alone, 2 also its mirror on the counter ledger
    DateTime date;
    QString book_type;
    QString ledger;
    QString counterLedger; ///< may be any text when the count is 1, except in the journal
    QString particular;
    Money debit; ///< the ledger is debited when this is above 0, and else credited
    Money credit;
    bool flag = false;
    QString chq_no;
    QDate chq_dt;
    qint64 ref_no = 0; ///< the document's number
    QString veh_no;
    QString bill_no;
    QDate reco_dt;
    qint64 br_code = 0;
    QString yearCode; ///< the chosen year when empty
    QString user;     ///< the logged-in user when empty
};

/// "CP-12"
QString documentKey(const QString& book_type, qint64 ref_no);

/// The condition that finds one posting line: its key recurs in other years, so the date belongs to it.
Sql postingLineIs(const Value& e_no, const Value& date);

bool AddTrans(const Posting& posting);

/// Gives a document's lines their keys ("CP-12/1") and the adjusted amounts that their links add up to.
bool AddTrans_E_no(const QString& documentKey, const DateTime& date);

/// What becomes of the bill-adjustment links of removed lines.
enum class Links { Drop, Keep };

/// Removes a document's lines of exactly that date and time, or without a date those of the chosen year.
bool DelTrans(qint64 ref_no, const QString& book_type, const DateTime& date = {}, Links links = Links::Drop);
