#pragma once

#include "platform/values/result_set.h"
#include "progs/funcpr/posting_engine.h"

/// The sub-groups whose ledgers the stock and tyre documents name.
namespace stockSubGroup {
inline const QString suppliers = "Sundry Creditors (R & M )";
inline const QString purchaseAccounts = "Purchase Accounts";
inline const QString transporters = "Sundry Creditors";
inline const QString tyreParties = "Sundry Creditors (Tyres)";
} // namespace stockSubGroup

// The one entry of a saved row.

/// PU: the purchase account against the supplier.
Postings purchasePostings(const Row& bill);
/// SI: the transporter against "Purchase Stock"; nothing without a transporter.
Postings stockIssuePostings(const Row& issue, const QString& firstVehicle);
/// TP or TR: "Purchase Tyre" against the party.
Postings tyreBillPostings(const QString& book_type, qint64 number, const Row& bill);
