#pragma once

#include "progs/fleet/issue_in_force.h"
#include "progs/funcpr/posting_engine.h"

// What the documents of the hire post.

namespace hireBook {
inline const QString rent = "RE";
inline const QString receipt = "DR";
inline const QString refund = "SR";
} // namespace hireBook

/// What a receipt is for.
namespace paymentType {
inline const QString convenience = "Convenience";
inline const QString scheme = "Scheme";
inline const QString security = "Security";
inline const QStringList all{convenience, scheme, security};
} // namespace paymentType

namespace paymentMode {
inline const QString cash = "Cash";
inline const QString cheque = "Cheque";
inline const QString card = "Credit Card";
} // namespace paymentMode

/// Debits the driver of each line (veh_no, driver, amount) and credits the total to "Vehicle Rental".
Postings rentPostings(qint64 entry_no, QDate day, Money total, const ResultSet& lines);

/// Of a row of PAYMENT_RECEIPT. The vehicle's issue that `rule` finds says whether the money is also the day's rent;
/// without a rule it is the issue in force at the time of the receipt.
Postings receiptPostings(const Row& receipt, const std::optional<InForce>& rule = {});
/// The same for an edit of `stored`. The rent may have been changed since, so a receipt for the same money,
/// hire and moment goes on being booked as its lines are.
Postings editedReceiptPostings(const Row& receipt, const Row& stored, const ResultSet& storedLines);
/// Gives the receipt's posted lines the narration that they would get now, and changes nothing else of them.
bool narrateAgain(const Row& receipt);
/// Posts an imported card payment as the receipt screen would have at the time of the payment, so that posting it
/// again changes nothing. The ledgers are those of the year of that code, or else of the chosen one.
bool postImportedReceipt(const Row& receipt, const QString& yearCode = {});

/// Of a row of SECURITY_REFUND: the deposit is released, and then paid out.
Postings refundPostings(const Row& refund);

/// Whether the vehicle's issue that `rule` finds carries no daily rent, so that its receipts are its rent.
bool isRentFree(const QString& vehicle, const InForce& rule);

/// The driver's security deposits of all years less their refunds, and not below 0.
Money depositHeld(const QString& driver);
