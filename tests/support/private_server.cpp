#include "tests/support/private_server.h"

#include "progs/funcpr/connection.h"
#include "progs/funcpr/settings.h"

#include <QFile>
#include <QProcess>

PrivateServer::PrivateServer()
{
    QProcess::execute("sh", {"-c", R"(test $(id -u) != 0 || chown postgres "$0")", m_cluster.path()});
    DisConnectFromSQL();
    QFile config(configFile);
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("The test's working folder cannot be written.");
    config.write(("ConnectingString=" + run("create") + ";Database=postgres").toUtf8());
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

QString PrivateServer::run(const QString& command)
{
    QProcess script;
    script.start(PROJECT_FOLDER "/scripts/postgres", {m_cluster.path(), command});
    script.waitForFinished(-1);
    return QString(script.readAllStandardOutput()).trimmed();
}
