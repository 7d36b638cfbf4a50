#pragma once

#include <QString>

/// A text with 13 digits or more holds a card number, however it is spaced and whatever stands beside it. All its
/// digits are crossed out but the number's last four and an expiry such as "12/26". Any other text stays as it is.
QString maskedCardNumber(QString text);
