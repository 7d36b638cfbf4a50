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
    /// "Driver={Embedded};Database=FILE" opens an embedded file; anything else goes to ODBC.
    explicit Database(const QString& connectionString, MissingFile missing = MissingFile::Refuse);

    /// The file that a connection string names, when it is an embedded one.
    static std::optional<QString> embeddedFile(const QString& connectionString);

    Answer run(const Sql& statement);
    const Dialect& dialect() const { return *m_dialect; }
    /// The text of the statement last sent, for the report of its failure.
    const QString& lastStatement() const { return m_lastStatement; }
    void close() { m_connection->close(); }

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

    QString definition(const Column& column) const;
    QStringList names(const Sql& catalogue);

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Dialect> m_dialect;
    std::function<void(const Sql&)> m_watcher;
    QString m_lastStatement;
    QHash<QString, Columns> m_knownColumns;
};

/// Holds the database's one write lock, and rolls back unless committed.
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
