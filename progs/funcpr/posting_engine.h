#pragma once

#include "progs/funcpr/statements.h"

// Every accounting entry goes through here. A document's rule lists its postings, and the engine writes, replaces or
// removes them in the document's unit of work, which any failure fails.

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

    bool operator==(const Posting&) const = default;
};
/// Those of one document, which share its book, number and date.
using Postings = std::vector<Posting>;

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

/// The first day of the earliest financial year. A year is made only after the one before it, so no year can ever
/// hold an earlier day; invalid while there is no year.
QDate firstDayOfTheBooks();

/// Writes a document's postings and numbers their lines. A day before the books begin is refused.
bool postAll(const Postings& postings);

/// Where a stored document's lines are, as DelTrans finds them.
struct Posted {
    qint64 ref_no = 0;
    QString book_type;
    DateTime date;
};
/// Their e_no, date, ac_desc, drcr, amount and reco_dt.
ResultSet postedLines(const Posted& document);
/// Whether there are any, each with its key, and they balance.
bool areWhole(const ResultSet& lines);

/// Replaces a document's lines. One that comes back with the same key, date, ledger, side and amount keeps its clearing
/// date, and its links unless all are to be dropped.
bool postAgain(const Posted& document, const Postings& postings, Links links = Links::Keep);
/// The same for an edit, which leaves the lines as they are when it changes no posting and none of them is missing.
bool postEdit(const Posted& document, const Postings& before, const Postings& after, Links links = Links::Keep);
