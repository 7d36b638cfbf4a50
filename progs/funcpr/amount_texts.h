#pragma once

#include "platform/values/money.h"

#include <QDate>

/// A signed balance as "500.00 Dr" or "500.00 Cr"; "" for 0.
QString ReturnInDrCR(Money balance);
/// In crores and lakhs, without a currency: "Twelve and Paise Twenty Nine". "" unless it is 0.01 to 99,99,99,999.99.
QString IntegerToWords(Money amount);
/// The number of the last day of the date's month.
int GiveLastDay(QDate date);
/// "Page 2 of 7"
QString PageNo(int page, int pages);
/// The number, rounded, and a colon; "" for 0.
QString JStr(Money number);
