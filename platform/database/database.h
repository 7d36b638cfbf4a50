#pragma once

#include "platform/database/dialect.h"

#include <QHash>

struct Index {
    QString name;
    QString columns; ///< such as "owned_by desc, veh_no"
};

/// One open database, on whichever engine. Table names may be quoted or not. Every failure is a DatabaseError.
class Database {
public:
    /// "Driver={Embedded};Database=FILE" opens an embedded file; anything else goes to ODBC. `whileLocked` is as
    /// `connectToSqlite` has it.
    explicit Database(const QString& connectionString, MissingFile missing = MissingFile::Refuse,
                      const std::function<bool()>& whileLocked = {});

    /// The file that a connection string names, when it is an embedded one.
    static std::optional<QString> embeddedFile(const QString& connectionString);

    /// A text with a letter that the database cannot keep is refused, in the clerk's words; a query finds nothing by
    /// it.
    Answer run(const Sql& statement);
    const Dialect& dialect() const { return *m_dialect; }
    /// The text of the statement last sent, for the report of its failure.
    const QString& lastStatement() const { return m_lastStatement; }
    /// How many statements other than queries have been sent.
    qint64 writesSent() const { return m_writesSent; }
    /// False once it was closed, or dropped after a rollback that failed.
    bool isOpen() const { return m_connection != nullptr; }
    void close();

    /// The watcher sees each statement before it is sent, and may fail it by throwing.
    void watchStatements(std::function<void(const Sql&)> watcher) { m_watcher = std::move(watcher); }

    /// In lower case, by name.
    QStringList tables();
    QStringList indexesOf(const QString& table);
    Columns columnsOf(const QString& table);

    void createTable(const QString& table, const Columns& columns);
    /// Makes an empty table with another's columns.
    void copyColumns(const QString& from, const QString& to);
    void addColumn(const QString& table, const Column& column);
    void createIndex(const QString& table, const Index& index);
    void dropIndex(const QString& table, const QString& index);

private:
    friend class Transaction;

    Answer send(const Sql& statement);
    QStringList lackingLetters(const Value& value);
    bool keepsLetter(const QString& letter);
    void requireStorable(const Sql& statement);
    Sql withoutLackingLetters(const Sql& query);
    QString definition(const Column& column) const;
    QStringList names(const Sql& catalogue);

    std::unique_ptr<Connection> m_connection;
    const Dialect* m_dialect = nullptr;
    std::function<void(const Sql&)> m_watcher;
    QString m_lastStatement;
    qint64 m_writesSent = 0;
    QHash<QString, Columns> m_knownColumns;
    QHash<QString, bool> m_keptLetters;
};

/// Holds the database's one write lock, and rolls back unless committed. Where that fails it drops the connection.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void commit();

private:
    void rollBack() noexcept;

    Database& m_database;
    bool m_committed = false;
};
