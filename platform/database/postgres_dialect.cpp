#include "platform/database/dialect.h"

#include <QRegularExpression>

namespace {

/// How long the server waits for a workstation that has gone silent in the middle of a save, holding the write lock,
/// before it rolls the save back. Only silence counts: a statement that is working is never cut.
constexpr int silentWorkstationMilliseconds = 60'000;
/// A workstation that waits for an answer asks the server's system every so often whether the connection is still
/// there, and gives up when nothing has come back for this long. Both outlast a short cut in the network.
constexpr int firstProbeSeconds = 30;
constexpr int probeSeconds = 10;
constexpr int silentServerMilliseconds = 120'000;

bool setsKey(const QString& connectionString, const QString& key)
{
    return QRegularExpression(R"((^|;)\s*)" + key + R"(\s*=)", QRegularExpression::CaseInsensitiveOption)
        .match(connectionString)
        .hasMatch();
}

class PostgresDialect : public Dialect {
public:
    QStringList sessionSettings() const override
    {
        // Whatever the server's own settings: its keepalive would wait two hours for a workstation that is gone,
        // and the retransmissions of an answer a quarter of an hour.
        return {QString("set lock_timeout = %1").arg(lockWaitMilliseconds), "set client_min_messages = error",
                QString("set idle_in_transaction_session_timeout = %1").arg(silentWorkstationMilliseconds),
                QString("set tcp_user_timeout = %1").arg(silentWorkstationMilliseconds)};
    }

    QString watchingTheLink(const QString& connectionString) const override
    {
        // The driver's own keys where it has them, which the connection string may set otherwise; the rest go to
        // libpq, in front of any options of the string's own, which the later ones override.
        QString watched = connectionString.endsWith(u';') ? connectionString.chopped(1) : connectionString;
        if (!setsKey(connectionString, "KeepaliveTime"))
            watched += QString(";KeepaliveTime=%1").arg(firstProbeSeconds);
        if (!setsKey(connectionString, "KeepaliveInterval"))
            watched += QString(";KeepaliveInterval=%1").arg(probeSeconds);
        const QString options = QString("keepalives_count=%1 tcp_user_timeout=%2")
                                    .arg((silentServerMilliseconds / 1000 - firstProbeSeconds) / probeSeconds)
                                    .arg(silentServerMilliseconds);
        static const QRegularExpression given(R"((^|;)\s*pqopt\s*=\s*\{)", QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch found = given.match(watched); found.hasMatch())
            return watched.insert(found.capturedEnd(), options + u' ');
        return watched + ";pqopt={" + options + u'}';
    }

    QStringList bookkeeping() const override
    {
        return {"create extension if not exists citext", "create sequence row_version",
                "create function stamp_row() returns trigger language plpgsql as"
                " 'begin new.time_stamp := nextval(''row_version''); return new; end'"};
    }

    QString columnType(const Column& column) const override
    {
        switch (column.kind) {
        case Kind::Text: // citext compares without regard to case, but has no width of its own
            return QString("citext check (char_length(%1) <= %2)").arg(quoted(column.name)).arg(column.width);
        case Kind::LongText:
            return "citext";
        case Kind::Date:
        case Kind::DateTime:
            return "timestamp(0)";
        case Kind::Flag: // a boolean could not be compared with 1
            return "smallint";
        case Kind::Assigned:
            return "integer generated always as identity primary key";
        case Kind::RowVersion:
            return "bigint";
        default:
            return commonType(column);
        }
    }

    QStringList keepRowVersion(const QString& table, const QString&) const override
    {
        return {"create trigger stamp_row before insert or update on " + quoted(table) +
                " for each row execute function stamp_row()"};
    }

    Sql listTables() const override
    {
        return "select tablename::text as name from pg_tables where schemaname = any(current_schemas(false))";
    }

    Sql listIndexes(const QString& table) const override
    {
        return {"select indexname::text as name from pg_indexes"
                " where schemaname = any(current_schemas(false)) and tablename = ?",
                {table}};
    }

    Sql listColumns(const QString& table) const override
    {
        return {R"(
            select a.attname::text as name, a.attnotnull::int as not_null,
                   case when a.attname = 'time_stamp' then 'timestamp'
                        when t.typname = 'timestamp' then 'datetime'
                        when t.typname = 'int2' then 'bit'
                        when t.typname = 'citext' then coalesce(
                            (select 'varchar(' || substring(pg_get_constraintdef(k.oid) from '<= ([0-9]+)') || ')'
                             from pg_constraint k
                             where k.conrelid = a.attrelid and k.contype = 'c' and k.conkey = array[a.attnum]
                             limit 1), 'text')
                        else format_type(a.atttypid, a.atttypmod) end as type
            from pg_attribute a join pg_type t on t.oid = a.atttypid
            where a.attrelid = to_regclass(?) and a.attnum > 0 and not a.attisdropped
            order by a.attnum)",
                {quoted(table)}};
    }

    QString exactText(const QString& column) const override { return "cast(" + column + " as text)"; }
    QString now() const override { return "date_trunc('second', clock_timestamp())::timestamp"; }
    QString startOfDay(const QString& moment, int daysLater) const override
    {
        return QString("(date_trunc('day', %1) + interval '%2 days')").arg(moment).arg(daysLater);
    }
    QString momentAsText(const QString& moment) const override // the driver asks the server for ISO dates
    {
        return "cast(" + moment + " as varchar(19))";
    }
    bool sortsNullFirst() const override { return false; }
    QStringList beginWriting() const override { return {"begin", "select pg_advisory_xact_lock(1)"}; }

    bool isBrokenLink(const DatabaseError& error) const override
    {
        constexpr int driverLostTheLink = 35;
        return error.nativeNumber() == driverLostTheLink || error.sqlState().startsWith("08") ||
               error.sqlState().startsWith("57P");
    }
    bool isDeadlock(const DatabaseError& error) const override { return error.sqlState() == "40P01"; }
    bool isLockWaitTooLong(const DatabaseError& error) const override { return error.sqlState() == "55P03"; }
    bool isLackingLetter(const DatabaseError& error) const override { return error.sqlState() == "22P05"; }
};

} // namespace

const Dialect& postgresDialect()
{
    static const PostgresDialect dialect;
    return dialect;
}
