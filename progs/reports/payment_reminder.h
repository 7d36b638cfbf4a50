#pragma once

#include "platform/database/sql.h"
#include "platform/values/result_set.h"

/// Which of a party's bills are listed, in the order in which the screen offers them.
enum class Bills { All, Pending, Cleared };

struct PaymentReminder {
    /// Each bill with the payments matched against it, and then, as `type` "O", the payments on account.
    ResultSet rows;
    /// The open balances by age, and the payments on account: seven lines of a label and an amount.
    QString notes;

    /// The rows whose bill date lies between the days; an empty day sets no bound.
    ResultSet rowsDated(QDate from, QDate to) const;
};

/// The rows of GROUP_SH whose ledgers are parties.
Sql partySubGroups();

/// Over all years up to the end of the chosen one. Ages are counted from `today`. Nothing after a failure.
std::optional<PaymentReminder> paymentReminderOf(const QString& party, Bills bills, QDate today);
