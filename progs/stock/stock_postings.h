#pragma once

#include "platform/values/result_set.h"

/// The sub-groups whose ledgers the stock and tyre documents name.
namespace stockSubGroup {
inline const QString suppliers = "Sundry Creditors (R & M )";
inline const QString purchaseAccounts = "Purchase Accounts";
inline const QString transporters = "Sundry Creditors";
inline const QString tyreParties = "Sundry Creditors (Tyres)";
} // namespace stockSubGroup

// Each writes and numbers the one entry of a saved row.

/// PU: the purchase account against the supplier.
bool postPurchase(const Row& bill);
/// SI: the transporter against "Purchase Stock"; nothing without a transporter.
bool postStockIssue(const Row& issue, const QString& firstVehicle);
/// TI: the transporter against "Purchase Tyre", at the tyre's latest fitting; nothing without a transporter.
bool postTyreCharge(const Row& tyre);
/// TP or TR: "Purchase Tyre" against the party.
bool postTyreBill(const QString& book_type, qint64 number, const Row& bill);
