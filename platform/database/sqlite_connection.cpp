#include "platform/database/dialect.h"
#include "platform/database/names.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>

#include <sqlite3.h>

#include "platform/database/sqlite_names.h"

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

struct Closer {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// The file holds amounts as floating-point numbers, so that other tools can read them. Each is the number nearest
// to its whole paise, and these two functions are the only way in and out.
double stored(qint64 paise)
{
    return static_cast<double>(paise) / 100;
}

qint64 paiseOf(double amount)
{
    return static_cast<qint64>(amount * 100 + std::copysign(0.5, amount));
}

/// Stands in for SQLite's own `sum`, which loses paise over a million amounts.
struct ExactSum {
    qint64 paise;
    qint64 count;
    bool hasFraction;

    template <int sign>
    static void step(sqlite3_context* context, int, sqlite3_value** values)
    {
        const int type = sqlite3_value_type(values[0]);
        if (type == SQLITE_NULL)
            return;
        auto* sum = static_cast<ExactSum*>(sqlite3_aggregate_context(context, sizeof(ExactSum)));
        if (!sum)
            return sqlite3_result_error_nomem(context);
        const bool whole = type == SQLITE_INTEGER;
        sum->paise += sign * (whole ? sqlite3_value_int64(values[0]) * 100 : paiseOf(sqlite3_value_double(values[0])));
        sum->count += sign;
        sum->hasFraction |= !whole;
    }

    static void result(sqlite3_context* context)
    {
        const auto* sum = static_cast<ExactSum*>(sqlite3_aggregate_context(context, 0));
        if (!sum || sum->count == 0)
            sqlite3_result_null(context);
        else if (sum->hasFraction)
            sqlite3_result_double(context, stored(sum->paise));
        else
            sqlite3_result_int64(context, sum->paise / 100);
    }
};

int bindText(sqlite3_stmt* statement, int place, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return sqlite3_bind_text64(statement, place, bytes.constData(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, int place, const Value& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, place);
    switch (value.kind()) {
    case Kind::Text:
        return bindText(statement, place, value.text());
    case Kind::Date:
    case Kind::DateTime:
        return bindText(statement, place, value.dateTime().iso());
    case Kind::Amount:
        return sqlite3_bind_double(statement, place, stored(value.money().paise()));
    default:
        return sqlite3_bind_int64(statement, place, value.whole());
    }
}

/// Reads the values of one column of an answer.
class ColumnReader {
public:
    ColumnReader(sqlite3_stmt* statement, int place) : m_statement(statement), m_place(place)
    {
        const char* type = sqlite3_column_decltype(statement, place);
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, place)).toLower();
        m_computed = !type || !*type;
        m_column = m_computed ? Column{name} : declaredColumn(name, type);
    }

    /// A computed column has no declared type, and takes its kind from the first row.
    Column column()
    {
        const Value first = m_computed ? read() : Value();
        return m_computed ? Column{m_column.name, first.kind()} : m_column;
    }

    Value read()
    {
        sqlite3_value* held = sqlite3_column_value(m_statement, m_place);
        switch (sqlite3_value_type(held)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return asDeclared(sqlite3_value_int64(held));
        case SQLITE_FLOAT:
            return asDeclared(Money::fromPaise(paiseOf(sqlite3_value_double(held))));
        default:
            return readText(held);
        }
    }

private:
    template <class Number>
    Value asDeclared(Number number) const
    {
        return m_computed ? Value(number) : Value(number).as(m_column.kind);
    }

    Value readText(sqlite3_value* held)
    {
        // Long answers repeat their dates from row to row, and their names again and again; those rows share one copy.
        const auto* start = reinterpret_cast<const char*>(sqlite3_value_text(held));
        const std::string_view bytes(start, sqlite3_value_bytes(held));
        if (m_last && bytes == m_last->first)
            return m_last->second;

        constexpr size_t mostKnown = 4096;
        if (m_known.size() == mostKnown) {
            if (m_column.kind == Kind::Text && !m_computed) // document numbers or narrations, which do not come again
                return QString::fromUtf8(bytes.data(), std::ssize(bytes));
            m_last = nullptr;
            m_known.clear();
        }
        const auto [known, isNew] = m_known.try_emplace(std::string(bytes));
        if (isNew) {
            const QString text = QString::fromUtf8(bytes.data(), std::ssize(bytes));
            const bool isMoment = m_computed && text.size() == 19 && !DateTime::fromIso(text).isEmpty();
            known->second = Value(text).as(isMoment ? Kind::DateTime : m_column.kind);
        }
        m_last = &*known;
        return known->second;
    }

    sqlite3_stmt* m_statement;
    int m_place;
    bool m_computed;
    Column m_column;
    std::unordered_map<std::string, Value> m_known;
    const std::pair<const std::string, Value>* m_last = nullptr; ///< one of those
};

/// Keeps the page cache from growing while it lives. A long answer seldom comes back to a page that it has read, and
/// filling fresh memory with such pages takes longer than all the rest of the reading.
class HeldCache {
public:
    explicit HeldCache(sqlite3* database) : m_database(database)
    {
        const auto keep = [](void* size, int, char** values, char**) {
            *static_cast<QByteArray*>(size) = values[0];
            return 0;
        };
        sqlite3_exec(database, "pragma cache_size", keep, &m_usualSize, nullptr);
        constexpr int leastKilobytes = 2048;
        int bytes = 0;
        int unused = 0;
        sqlite3_db_status(database, SQLITE_DBSTATUS_CACHE_USED, &bytes, &unused, 0);
        resize(QByteArray::number(-std::max(bytes / 1024, leastKilobytes)));
    }
    ~HeldCache() { resize(m_usualSize); }
    Q_DISABLE_COPY_MOVE(HeldCache)

private:
    void resize(const QByteArray& size) const
    {
        sqlite3_exec(m_database, QByteArray("pragma cache_size = " + size).constData(), nullptr, nullptr, nullptr);
    }

    sqlite3* m_database;
    QByteArray m_usualSize;
};

/// Makes the file, unless it holds something already, for its owner alone. SQLite gives the files that it keeps
/// beside a database the same permissions.
void createPrivately(const QString& path)
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(path);
    if (file.size() > 0)
        return;
    if (!file.open(QIODevice::Append, ownerOnly))
        throw DatabaseError(path + " cannot be written: " + file.errorString(), SQLITE_CANTOPEN);
    file.setPermissions(ownerOnly); // of an empty file that was there before
}

class SqliteConnection : public Connection {
public:
    SqliteConnection(const QString& path, MissingFile missing, const std::function<bool()>& whileLocked)
    {
        if (path.isEmpty()) // SQLite would open a temporary database, and lose the day's work with it
            throw DatabaseError("No database file is named.", SQLITE_CANTOPEN);
        if (missing == MissingFile::Create)
            createPrivately(path);
        sqlite3* opened = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        const int outcome = sqlite3_open_v2(path.toUtf8().constData(), &opened, flags, nullptr);
        m_database.reset(opened);
        check(outcome);

        // Otherwise a misspelt "column" would quietly be taken for a text.
        sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        check(sqlite3_create_window_function(opened, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                             ExactSum::step<1>, ExactSum::result, ExactSum::result, ExactSum::step<-1>,
                                             nullptr));
        check(sqlite3_create_collation_v2(opened, namesCollation, SQLITE_UTF8, nullptr, sqliteNames::compare, nullptr));
        // A file that an older program made, and that cannot be written, is read as that program read it.
        check(sqlite3_create_collation_v2(opened, "NOCASE", SQLITE_UTF8, nullptr, sqliteNames::compare, nullptr));
        for (const int arguments : {2, 3})
            check(sqlite3_create_function_v2(opened, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                             sqliteNames::like, nullptr, nullptr, nullptr));
        sqlite3_busy_timeout(opened, busyMilliseconds);
        collateNames(whileLocked);
    }

    Answer run(const Sql& sql) override
    {
        sqlite3_stmt* statement = prepared(sql.text());
        const auto release = qScopeGuard([statement] {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        });
        if (sqlite3_bind_parameter_count(statement) != std::ssize(sql.parameters()))
            throw DatabaseError("The statement does not have a value for each of its marks.", SQLITE_RANGE);
        int place = 0;
        for (const Value& value : sql.parameters())
            check(bindValue(statement, ++place, value));

        int outcome = check(sqlite3_step(statement));
        std::vector<ColumnReader> readers;
        readers.reserve(sqlite3_column_count(statement)); // each points into itself, and must not be copied
        Columns columns;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            columns.push_back(readers.emplace_back(statement, i).column());

        Answer answer{ResultSet(std::move(columns))};
        std::optional<HeldCache> heldCache;
        for (; outcome == SQLITE_ROW; outcome = check(sqlite3_step(statement))) {
            Row& row = answer.rows.append();
            for (size_t i = 0; i < readers.size(); ++i) // made in the place of its NULL, as assigning is far slower
                new (&row.at(i)) Value(readers[i].read());
            if (constexpr int longAnswer = 2048; answer.rows.size() == longAnswer)
                heldCache.emplace(m_database.get());
        }
        answer.changed = sqlite3_stmt_readonly(statement) ? 0 : sqlite3_changes64(m_database.get());
        return answer;
    }

    QString engineName() const override { return "SQLite"; }

    void close() override
    {
        m_prepared.clear();
        m_database.reset();
    }

private:
    static constexpr int busyMilliseconds = 30'000;
    /// The user version of a file whose text columns declare the collation of names, and whose indexes it ordered.
    /// An older program left 0, or 1 where it had put the same order in the place of NOCASE.
    static constexpr int namesCollated = 2;

    int userVersion() const
    {
        int version = 0;
        const auto keep = [](void* into, int, char** values, char**) {
            *static_cast<int*>(into) = QByteArray(values[0]).toInt();
            return 0;
        };
        check(sqlite3_exec(m_database.get(), "pragma user_version", keep, &version, nullptr));
        return version;
    }

    void execute(const char* statement) const
    {
        check(sqlite3_exec(m_database.get(), statement, nullptr, nullptr, nullptr));
    }

    std::vector<QByteArrayList> rowsOf(const QByteArray& query) const
    {
        std::vector<QByteArrayList> rows;
        const auto keep = [](void* into, int count, char** values, char**) {
            QByteArrayList& row = static_cast<std::vector<QByteArrayList>*>(into)->emplace_back();
            for (int i = 0; i < count; ++i)
                row << QByteArray(values[i] ? values[i] : "");
            return 0;
        };
        check(sqlite3_exec(m_database.get(), query.constData(), keep, &rows, nullptr));
        return rows;
    }

    static QByteArray quotedName(QByteArray name) { return '"' + name.replace('"', "\"\"") + '"'; }

    /// Takes the write lock. While another connection holds it, `whileLocked` is asked now and then whether to wait on;
    /// without it the wait is the usual one.
    void beginWriting(const std::function<bool()>& whileLocked)
    {
        if (whileLocked) {
            const auto waitOn = [](void* asked, int) {
                if (!(*static_cast<const std::function<bool()>*>(asked))())
                    return 0;
                constexpr int milliseconds = 100;
                sqlite3_sleep(milliseconds);
                return 1;
            };
            sqlite3_busy_handler(m_database.get(), waitOn, const_cast<std::function<bool()>*>(&whileLocked));
        }
        const auto usualWait = qScopeGuard([this] { sqlite3_busy_timeout(m_database.get(), busyMilliseconds); });
        execute("begin immediate");
    }

    /// Gives a file that an older program made the collation of names. It declared `collate nocase`, which SQLite's
    /// own NOCASE, in another tool, and the older program's, which folded every letter, each took for its own: in an
    /// index that one had ordered, the other missed rows. Done once, under the write lock; a file that cannot be
    /// written is read as it is.
    void collateNames(const std::function<bool()>& whileLocked)
    {
        if (userVersion() >= namesCollated || sqlite3_db_readonly(m_database.get(), "main") == 1)
            return;
        beginWriting(whileLocked);
        auto rollBack = qScopeGuard([this] { sqlite3_exec(m_database.get(), "rollback", nullptr, nullptr, nullptr); });
        if (userVersion() < namesCollated) {
            declareNamesCollation();
            reorderNames();
            execute(QByteArray("pragma user_version = " + QByteArray::number(namesCollated)).constData());
        }
        execute("commit");
        rollBack.dismiss();
    }

    /// The columns and indexes are declared afresh, in the way that SQLite describes for a change that leaves what is
    /// stored as it is, and the connection reads them again.
    void declareNamesCollation()
    {
        static const QRegularExpression nocase(R"(\bcollate\s+"?nocase\b"?)",
                                               QRegularExpression::CaseInsensitiveOption);
        std::vector<QByteArrayList> declared;
        for (const QByteArrayList& row :
             rowsOf("select type, name, sql from sqlite_schema where type in ('table', 'index')"
                    " and sql is not null")) {
            const QString text = QString::fromUtf8(row[2]);
            if (text.contains(nocase))
                declared.push_back(
                    {row[0], row[1], QString(text).replace(nocase, QString("collate ") + namesCollation).toUtf8()});
        }
        if (declared.empty())
            return;
        int version = 0;
        const auto keep = [](void* into, int, char** values, char**) {
            *static_cast<int*>(into) = QByteArray(values[0]).toInt();
            return 0;
        };
        check(sqlite3_exec(m_database.get(), "pragma schema_version", keep, &version, nullptr));
        execute("pragma writable_schema = on");
        for (const QByteArrayList& row : declared)
            run({"update sqlite_schema set sql = ? where type = ? and name = ?",
                 {QString::fromUtf8(row[2]), QString::fromUtf8(row[0]), QString::fromUtf8(row[1])}});
        m_prepared.clear();
        execute(QByteArray("pragma schema_version = " + QByteArray::number(version + 1)).constData());
        execute("pragma writable_schema = off");
    }

    /// An index that SQLite's own NOCASE ordered may hold "Éclair" and "éclair" apart. Only one that holds a letter
    /// beyond A to Z can be so, and finding those takes far less time than making every index again.
    void reorderNames()
    {
        const QByteArray otherLetter = " glob '*[^' || char(1) || '-' || char(127) || ']*' limit 1";
        QHash<QByteArray, bool> holdsOtherLetters; // by table and column
        for (const QByteArrayList& index : rowsOf("select name, tbl_name from sqlite_schema where type = 'index'")) {
            bool isStale = false;
            for (const QByteArrayList& key :
                 rowsOf("select name from pragma_index_xinfo('" + QByteArray(index[0]).replace('\'', "''") +
                        "') where key = 1 and name is not null and lower(coll) = '" + namesCollation + "'")) {
                const QByteArray column = quotedName(index[1]) + '.' + quotedName(key[0]);
                if (!holdsOtherLetters.contains(column))
                    holdsOtherLetters[column] =
                        !rowsOf("select 1 from " + quotedName(index[1]) + " where " + quotedName(key[0]) + otherLetter)
                             .empty();
                isStale = isStale || holdsOtherLetters[column];
            }
            if (isStale)
                execute(QByteArray("reindex " + quotedName(index[0])).constData());
        }
    }

    int check(int outcome) const
    {
        if (outcome != SQLITE_OK && outcome != SQLITE_ROW && outcome != SQLITE_DONE)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_database.get())), outcome);
        return outcome;
    }

    sqlite3_stmt* prepared(const QString& text)
    {
        constexpr size_t mostKept = 200;
        if (const auto known = m_prepared.find(text); known != m_prepared.end())
            return known->second.get();
        if (m_prepared.size() >= mostKept)
            m_prepared.clear();

        const QByteArray bytes = text.toUtf8();
        sqlite3_stmt* compiled = nullptr;
        const char* rest = nullptr;
        check(sqlite3_prepare_v2(m_database.get(), bytes.constData(), -1, &compiled, &rest));
        std::unique_ptr<sqlite3_stmt, Closer> statement(compiled);
        if (!statement || !QByteArray(rest).trimmed().isEmpty())
            throw DatabaseError("Statements are sent one at a time.", SQLITE_MISUSE);
        return m_prepared.emplace(text, std::move(statement)).first->second.get();
    }

    std::unique_ptr<sqlite3, Closer> m_database;
    std::unordered_map<QString, std::unique_ptr<sqlite3_stmt, Closer>> m_prepared;
};

} // namespace

std::unique_ptr<Connection> connectToSqlite(const QString& path, MissingFile missing,
                                            const std::function<bool()>& whileLocked)
{
    return std::make_unique<SqliteConnection>(path, missing, whileLocked);
}
