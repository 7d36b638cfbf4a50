#pragma once

#include "platform/database/sql.h"
#include "platform/values/result_set.h"

#include <functional>
#include <stdexcept>

/// A statement that failed, or a connection that could not be made.
class DatabaseError : public std::runtime_error {
public:
    /// The number of an error that the database's own procedures raise to address the user.
    static constexpr int raisedByProcedure = 50000;

    DatabaseError(const QString& text, int nativeNumber, QString sqlState = {})
        : std::runtime_error(text.toStdString()), m_nativeNumber(nativeNumber), m_sqlState(std::move(sqlState))
    {
    }

    QString text() const { return QString::fromUtf8(what()); }
    int nativeNumber() const { return m_nativeNumber; }
    const QString& sqlState() const { return m_sqlState; }

private:
    int m_nativeNumber;
    QString m_sqlState;
};

struct Answer {
    ResultSet rows;
    qint64 changed = 0; ///< rows inserted, updated or deleted
};

/// The wire to one database. Every failure is a DatabaseError.
class Connection {
public:
    virtual ~Connection() = default;

    virtual Answer run(const Sql& statement) = 0;
    /// What the engine calls itself.
    virtual QString engineName() const = 0;
    virtual void close() = 0;
};

/// Whether opening an embedded database may make its file.
enum class MissingFile { Refuse, Create };

/// Opening an older file needs the write lock for a moment. While another connection holds it, `whileLocked` is asked
/// now and then whether to wait on; without it, the wait is that of any other statement.
std::unique_ptr<Connection> connectToSqlite(const QString& path, MissingFile missing,
                                            const std::function<bool()>& whileLocked = {});
std::unique_ptr<Connection> connectToOdbc(const QString& connectionString);
