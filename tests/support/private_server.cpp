/*
 * Has scripts/postgres create, stop and start a server in a temporary folder, and writes the
 * connection string that "create" prints into the program's configuration file.
 */
#include "tests/support/private_server.h"

#include "progs/funcpr/connection.h"
#include "progs/funcpr/settings.h"

#include <QFile>
#include <QProcess>

PrivateServer::PrivateServer()
{
    // PostgreSQL refuses to run as root, so root hands the folder to the user postgres. The path
    // is the first argument after the script text, which the shell calls $0.
    QProcess::execute("sh", {"-c", R"(test $(id -u) != 0 || chown postgres "$0")", m_cluster.path()});
    m_connectionString = run("create");
    workOn("postgres");
}

PrivateServer::~PrivateServer()
{
    DisConnectFromSQL();
    run("stop");
}

void PrivateServer::crash()
{
    run("stop");
    run("start");
}

void PrivateServer::workOn(const QString& database)
{
    DisConnectFromSQL();
    QFile config(configFile);
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("The test's working folder cannot be written.");
    config.write(("ConnectingString=" + m_connectionString + ";Database=" + database).toUtf8());
}

QString PrivateServer::run(const QString& command)
{
    QProcess script;
    script.start(PROJECT_FOLDER "/scripts/postgres", {m_cluster.path(), command});
    // Waits without a time limit.
    script.waitForFinished(-1);
    return QString(script.readAllStandardOutput()).trimmed();
}
