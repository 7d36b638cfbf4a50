#pragma once

#include "platform/database/sql.h"
#include "platform/values/result_set.h"

/// What a retread bill of the chosen year does to the history: it closes the rows of the tyres that come back with it.
/// A line that the stored bill had keeps the rows that it closed then, and only a new line closes open ones.
class Retreads {
public:
    /// `storedBill` is the bill before the edit, whose lines are still stored; null for a new one.
    Retreads(QString party, const Row* storedBill);

    /// `tyre_no` and `last_value` of each tyre that the stored bill has brought back, or that is still at the party.
    ResultSet due() const;
    /// Whether the tyre has ever been at the party. One on the stored bill has, even when it is long gone.
    bool wasSent(const QString& tyre_no) const;
    /// Whether the tyre is with the party now, its trip the last of its history; or on the stored bill.
    bool isOut(const QString& tyre_no) const;
    /// Whether the tyre had not yet left on that day, for the trip that its line stands for.
    bool wasSentAfter(const QString& tyre_no, QDate day) const;

    /// Writes what has changed on the bill, and reopens the rows of the lines that it has lost.
    /// A trip that the tyre has moved on from, since a later row starts from what the bill made of it, is refused.
    bool record(const Row& bill, const ResultSet& lines) const;
    bool reopenAll() const;

private:
    /// The tyre's stored line; null when there is none, or when the bill has gone to another party.
    const Row* keptLine(const Value& tyre_no) const;
    Sql closedRows() const;
    Sql openRows() const;
    bool reopen(const Sql& rows) const;
    /// Refuses to undo a trip that the tyre has moved on from.
    bool mayUndo(const QString& tyre_no) const;

    QString m_party;
    const Row* m_storedBill;
    ResultSet m_storedLines;
};
