#pragma once

#include "platform/database/connection.h"

/// Everything that has to be said differently to each engine. Table and column names arrive unquoted.
class Dialect {
public:
    virtual ~Dialect() = default;

    /// Run on each new connection.
    virtual QStringList sessionSettings() const = 0;
    /// The connection string, with what makes its driver give up on a server that has gone without a word.
    virtual QString watchingTheLink(const QString& connectionString) const { return connectionString; }
    /// Makes what the engine needs in a new database before the first table.
    virtual QStringList bookkeeping() const { return {}; }

    virtual QString columnType(const Column& column) const = 0;
    /// Makes the engine keep the row version of a table that was just created.
    virtual QStringList keepRowVersion(const QString& /*table*/, const QString& /*column*/) const { return {}; }
    /// Makes an empty table with another's columns; empty where that is done from the catalogue instead.
    virtual QString copyColumns(const QString& /*from*/, const QString& /*to*/) const { return {}; }
    virtual QString dropIndex(const QString& /*table*/, const QString& quotedIndex) const
    {
        return "drop index " + quotedIndex;
    }

    /// The catalogue. Each answers a column `name`. The tables are those that a plain name reaches, without the
    /// bookkeeping.
    virtual Sql listTables() const = 0;
    virtual Sql listIndexes(const QString& table) const = 0;
    /// Also answers `type`, as SQL Server would write it ("varchar(15)"), and `not_null`.
    virtual Sql listColumns(const QString& table) const = 0;

    /// An expression for the row version as a whole number.
    virtual QString rowId() const { return "time_stamp"; }
    /// An expression for the server's clock.
    virtual QString now() const = 0;
    /// An expression for the midnight with which a date-time's day begins, or the day so many days later.
    virtual QString startOfDay(const QString& moment, int daysLater) const = 0;
    /// An expression for a date-time as the text "2024-05-10 15:30:00", which some drivers hand over many times faster
    /// than the date-time itself. The embedded file holds them so.
    virtual QString momentAsText(const QString& moment) const { return moment; }
    /// Whether a long answer is better read one text a row, as `packedSelectList` makes it: through a server's driver
    /// each value costs its time.
    virtual bool packsLongAnswers() const { return true; }
    /// An expression for a value as text; for a number, its digits.
    virtual QString asText(const QString& expression) const { return "cast(" + expression + " as varchar(8000))"; }
    /// An expression for texts joined end to end.
    virtual QString joined(const QStringList& texts) const { return '(' + texts.join(" || ") + ')'; }
    /// An expression for the length of a long text.
    virtual QString lengthOf(const QString& column) const { return "length(" + column + ")"; }
    /// The first row of a table in an order, read without waiting for anybody's save.
    virtual Sql firstRow(const QString& columns, const QString& table, const Sql& condition, const QString& order) const
    {
        return "select " + columns + " from " + quoted(table) + where(condition) + orderBy(order) + "limit 1";
    }
    /// The insert, made to answer the number that the database assigned.
    virtual Sql returningKey(const Sql& insert, const QString& key) const
    {
        return insert + ("returning " + quoted(key));
    }
    virtual bool sortsNullFirst() const { return true; }
    /// The column, for a comparison that is not to lead the engine to the column's index.
    virtual QString withoutIndex(const QString& column) const { return column; }
    /// A text column, for a comparison that tells capitals apart, as is needed to part two names that an older program
    /// took for two and this one takes for one.
    virtual QString exactText(const QString& column) const = 0;

    /// Begins a transaction and takes the database's one write lock.
    virtual QStringList beginWriting() const = 0;
    virtual QString commit() const { return "commit"; }
    virtual QString rollback() const { return "rollback"; }

    /// Where readers wait for writers unless told otherwise: answers the database's `name`, and `is_on` once told.
    virtual Sql readsSnapshots() const { return {}; }
    /// The dialect for a database whose answer that was, asked once a connection. Where a plain read sees the rows as
    /// last committed, and waits for nobody's save, `firstRow` needs no hint that would show an unfinished one.
    virtual const Dialect& readingSnapshots(bool /*on*/) const { return *this; }
    /// Tells it. This cannot be done inside a transaction.
    virtual QString switchSnapshotsOn(const QString& /*database*/) const { return {}; }

    /// Whether it silently stores "?" or a look-alike for a letter that the database's code page lacks.
    virtual bool replacesLetters() const { return false; }
    /// Whether it has refused a statement for such a letter.
    virtual bool isLackingLetter(const DatabaseError& /*error*/) const { return false; }

    virtual bool isBrokenLink(const DatabaseError& error) const = 0;
    virtual bool isDeadlock(const DatabaseError& /*error*/) const { return false; }
    /// Whether it gave up waiting for a lock that another connection held, the write lock above all.
    virtual bool isLockWaitTooLong(const DatabaseError& /*error*/) const { return false; }
    virtual bool hasStoredProcedures() const { return false; }

    /// What the clerk is told when the write lock did not come in time, before what was saved.
    static constexpr const char* othersAreSaving = "Another workstation is still saving.";

protected:
    static constexpr int lockWaitMilliseconds = 30'000;

    /// The type as SQL Server names it, which the other engines follow where they can.
    static QString commonType(const Column& column);
};

// They outlast every connection, so one may be held across a statement that connects afresh.
const Dialect& sqliteDialect();
const Dialect& postgresDialect();
const Dialect& sqlServerDialect();

/// The column that a type such as "varchar(15)" or "decimal(12,2)" declares.
Column declaredColumn(const QString& name, const QString& type);
