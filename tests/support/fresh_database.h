#pragma once

#include <QString>
#include <QTemporaryDir>

/// A newly set-up database of the year 2024-2025, named by the kor.config of a new working folder.
/// Both go when it does.
class FreshDatabase {
public:
    /// From now on each is made on the server of this connection string, not on the embedded engine.
    static void useServer(const QString& connectionString);
    static bool isOnServer();
    static bool isOnPostgres();

    FreshDatabase();
    ~FreshDatabase();
    Q_DISABLE_COPY_MOVE(FreshDatabase)

    const QString& connectionString() const { return m_connectionString; }

private:
    QTemporaryDir m_folder;
    QString m_outerFolder;
    QString m_nameOnServer;
    QString m_connectionString;
};
