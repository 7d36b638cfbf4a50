#pragma once

#include "platform/values/result_set.h"

/// Which of a party's bills are listed, in the order in which the screen offers them.
enum class Bills { All, Pending, Cleared };

struct PaymentReminder {
    /// Each bill with the payments matched against it, and then, as `type` "O", the payments on account.
    ResultSet rows;
    /// The open balances by age, and the payments on account: seven lines of a label and an amount.
    QString notes;
    bool billsAreDebits = false;
    /// All open bills less the payments on account, whichever of them are listed.
    Money net;

    /// The rows whose bill date lies between the days; an empty day sets no bound.
    ResultSet rowsDated(QDate from, QDate to) const;
};

/// Adds what the letter shows beside a reminder's own columns, and answers their names: the `section` that a row stands
/// under, `billed_on`, and a `balance` that counts a payment on account against the bills.
QStringList addLetterColumns(ResultSet& rows);

/// Over all years up to the end of the chosen one. Ages are counted from `today`. Nothing after a failure.
std::optional<PaymentReminder> paymentReminderOf(const QString& party, Bills bills, QDate today);
