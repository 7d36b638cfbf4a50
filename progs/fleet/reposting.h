#pragma once

#include <QDate>
#include <QString>

/// Writes the posting lines of the chosen year's saved documents again. The documents themselves do not change.
struct Reposting {
    QDate from;
    QDate to;
    bool onlyUnposted = false; ///< documents that have a line are left as they are
};

// Each asks first, and answers false when the clerk declines or a failure has stopped it.

/// Of one payment type, or of all when that is empty. Each day is a unit of work.
bool repostReceipts(const Reposting& request, const QString& payment_type);
/// Each day is a unit of work. The lines get their old keys again, and so keep their bill adjustments.
bool repostRent(const Reposting& request);
