#pragma once

#include <QTemporaryDir>

/// A PostgreSQL server for a test that stops it, since the other tests are using theirs. The program works on its
/// empty database for as long as it lasts.
class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();
    Q_DISABLE_COPY_MOVE(PrivateServer)

    /// Stops it as a power cut would, and starts it again.
    void crash();
    /// Makes the program work on another of its databases.
    void workOn(const QString& database);

private:
    QString run(const QString& command);

    QTemporaryDir m_cluster;
    QString m_connectionString;
};
