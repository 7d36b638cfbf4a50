/*
 * Words for SQLite what differs between database engines: session settings, column types, row
 * versions, catalogue queries and date arithmetic. The methods hand back text or `Sql` and run
 * nothing themselves. The triggers of `keepRowVersion` count in the table that `bookkeeping`
 * makes, and `listTables` leaves that table out. One constant object without state serves the
 * callers of `sqliteDialect`.
 */
#include "platform/database/dialect.h"
#include "platform/database/names.h"

namespace {

class SqliteDialect : public Dialect {
public:
    QStringList sessionSettings() const override
    {
        // A negative cache size counts kibibytes, so this one is 32 MiB.
        return {QString("pragma busy_timeout = %1").arg(lockWaitMilliseconds), "pragma journal_mode = wal",
                "pragma synchronous = full", "pragma cache_size = -32768"};
    }

    /// SQLite would take an index of few values, such as the sub-groups, and then fetch every line from the table. The
    /// unary plus keeps the column's collation.
    QString withoutIndex(const QString& column) const override { return "+" + column; }
    QString exactText(const QString& column) const override { return column + " collate binary"; }
    bool packsLongAnswers() const override { return false; } // the engine hands over each value at no cost

    QStringList bookkeeping() const override
    {
        return {"create table row_version (latest integer not null)", "insert into row_version values (0)"};
    }

    QString columnType(const Column& column) const override
    {
        // SQLite takes a declared width as a remark, so the checks hold it.
        const QString type = commonType(column);
        const QString collated = QString(" collate ") + namesCollation;
        const QString name = quoted(column.name);
        switch (column.kind) {
        case Kind::Text:
            return type + collated + QString(" check (length(%1) <= %2)").arg(name).arg(column.width);
        case Kind::LongText:
            return type + collated;
        case Kind::Whole:
        case Kind::Amount: {
            // An amount's width counts its two decimals: a width of 15 leaves 13 digits before the
            // point, and the check is abs(x) < 1e13.
            const int digits = column.width - (column.kind == Kind::Amount ? 2 : 0);
            return type + QString(" check (abs(%1) < 1e%2)").arg(name).arg(digits);
        }
        case Kind::Assigned:
            return "integer primary key autoincrement";
        default:
            return type;
        }
    }

    QStringList keepRowVersion(const QString& table, const QString& column) const override
    {
        // The trigger writes to the row again, which is itself an update. That write changes the
        // version, so `new is old` fails for it and the update trigger does not stamp the row
        // twice. `is`, unlike `=`, also holds between two nulls.
        const QString stamp =
            QString(" begin update row_version set latest = latest + 1;"
                    " update %1 set %2 = (select latest from row_version) where rowid = new.rowid; end")
                .arg(quoted(table), column);
        const QString trigger = "create trigger %1 after %2 on " + quoted(table);
        return {trigger.arg(quoted(table + " inserted"), "insert") + stamp,
                trigger.arg(quoted(table + " updated"), "update") + QString(" when new.%1 is old.%1").arg(column) +
                    stamp};
    }

    Sql listTables() const override
    {
        // Escaped, the underscore stands for itself; bare, it would match any one character.
        return "select name from sqlite_schema where type = 'table' and name not like 'sqlite!_%' escape '!'"
               " and name <> 'row_version'";
    }

    Sql listIndexes(const QString& table) const override { return {"select name from pragma_index_list(?)", {table}}; }

    Sql listColumns(const QString& table) const override
    {
        return {R"(select name, type, "notnull" as not_null from pragma_table_info(?) order by cid)", {table}};
    }

    QString now() const override { return "datetime('now', 'localtime')"; }
    QString startOfDay(const QString& moment, int daysLater) const override
    {
        // The modifiers apply from left to right: Tuesday 14:30 with 1 day later becomes Tuesday
        // 00:00, then Wednesday 00:00.
        return QString("datetime(%1, 'start of day', '%2 days')").arg(moment).arg(daysLater);
    }
    // Takes the write lock at once. A plain begin would put that off to the first write, which
    // could then fail after the transaction had read.
    QStringList beginWriting() const override { return {"begin immediate"}; }
    bool isBrokenLink(const DatabaseError&) const override { return false; }
    bool isLockWaitTooLong(const DatabaseError& error) const override
    {
        constexpr int busy = 5; // SQLITE_BUSY, once the busy timeout has run out
        return error.nativeNumber() == busy;
    }
};

} // namespace

const Dialect& sqliteDialect()
{
    static const SqliteDialect dialect;
    return dialect;
}
