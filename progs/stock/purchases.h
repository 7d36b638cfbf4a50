#pragma once

#include "platform/values/result_set.h"

/// Works out a purchase line's `tax` and `amount` from its quantity, rate and tax percentage.
void pricePurchaseLine(Row& line);

// Purchase orders come from outside the program. One is open until a bill stamps it with its `vouch_no`.

std::optional<ResultSet> openOrders(const QString& supplier);
bool isOrderOf(const QString& supplier, qint64 po_no);
std::optional<ResultSet> orderLines(qint64 po_no);
/// Both do nothing for a bill that names no order, or whose order another bill has taken since.
bool stampOrder(const Row& bill, bool newlyNamed);
bool reopenOrder(const Row& bill);
