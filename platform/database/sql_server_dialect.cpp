#include "platform/database/dialect.h"

namespace {

class SqlServerDialect : public Dialect {
public:
    QStringList sessionSettings() const override
    {
        // Drivers differ in what they switch on: some cut long texts short, some make new columns NOT NULL.
        return {"set quoted_identifier on", "set ansi_nulls on", "set ansi_null_dflt_on on",
                "set ansi_warnings on",     "set nocount off",   "set textsize 2147483647"};
    }

    QString columnType(const Column& column) const override
    {
        return column.kind == Kind::Assigned ? "int identity(1,1) primary key" : commonType(column);
    }

    QString copyColumns(const QString& from, const QString& to) const override
    {
        return "select * into " + quoted(to) + " from " + quoted(from) + " where 1 = 0";
    }

    QString dropIndex(const QString& table, const QString& quotedIndex) const override
    {
        return "drop index " + quotedIndex + " on " + quoted(table);
    }

    Sql listTables() const override
    {
        return "select name from sys.objects where type = 'U' and is_ms_shipped = 0 and schema_id = schema_id()";
    }

    Sql listIndexes(const QString& table) const override
    {
        return {"select name from sys.indexes where name is not null and object_id = object_id(?)", {bracketed(table)}};
    }

    Sql listColumns(const QString& table) const override
    {
        return {R"(
            select c.name as name, case when c.is_nullable = 1 then 0 else 1 end as not_null,
                   t.name + case when t.name in ('decimal', 'numeric')
                                     then '(' + cast(c."precision" as varchar(5)) + ',' + cast(c.scale as varchar(5)) + ')'
                                 when t.name in ('varchar', 'char') then '(' + cast(c.max_length as varchar(6)) + ')'
                                 when t.name in ('nvarchar', 'nchar') then '(' + cast(c.max_length / 2 as varchar(6)) + ')'
                                 else '' end as type
            from sys.columns c join sys.types t on t.user_type_id = c.user_type_id
            where c.object_id = object_id(?)
            order by c.column_id)",
                {bracketed(table)}};
    }

    QString rowId() const override { return "Convert(int, time_stamp)"; }
    QString now() const override { return "getdate()"; }
    QString lengthOf(const QString& column) const override { return "datalength(" + column + ")"; }

    Sql firstRow(const QString& columns, const QString& table, const Sql& condition,
                 const QString& order) const override
    {
        return "select top 1 " + columns + " from " + quoted(table) + " with (nolock)" + where(condition) +
               orderBy(order);
    }

    Sql returningKey(const Sql& insert, const QString&) const override
    {
        return insert + "; SELECT SCOPE_IDENTITY() AS NewID";
    }

    QStringList beginWriting() const override
    {
        return {"begin transaction",
                QString("declare @granted int;"
                        " exec @granted = sp_getapplock @Resource = 'dravona', @LockMode = 'Exclusive',"
                        " @LockOwner = 'Transaction', @LockTimeout = %1;"
                        " if @granted < 0 raiserror('Another workstation is still saving. Please try again.', 16, 1)")
                    .arg(lockWaitMilliseconds)};
    }
    QString commit() const override { return "commit transaction"; }
    QString rollback() const override { return "if @@trancount > 0 rollback transaction"; }

    bool isBrokenLink(const DatabaseError& error) const override
    {
        return error.nativeNumber() == 10054 || error.nativeNumber() == 233 || error.sqlState().startsWith("08");
    }

    bool hasStoredProcedures() const override { return true; }

private:
    static QString bracketed(const QString& table) { return u'[' + table + u']'; }
};

} // namespace

std::unique_ptr<Dialect> sqlServerDialect()
{
    return std::make_unique<SqlServerDialect>();
}
