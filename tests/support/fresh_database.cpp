#include "tests/support/fresh_database.h"

#include "progs/funcpr/connection.h"
#include "progs/funcpr/settings.h"
#include "setup/new_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

constexpr int calendarYear = 2024;
QString server;

QString onServer(const QString& database)
{
    return server + ";Database=" + database;
}

/// Copying a database is much quicker than setting one up, so the first test to come makes one for all to copy.
void copyModelOnServer(const QString& name)
{
    Database admin(onServer("postgres"));
    admin.run("select pg_advisory_lock(2)");
    if (admin.run("select 1 as found from pg_database where datname = 'model'").rows.empty()) {
        admin.run("drop database if exists unfinished");
        admin.run("create database unfinished");
        Database model(onServer("unfinished"));
        createDatabase(model, calendarYear);
        model.close();
        admin.run("alter database unfinished rename to model");
    }
    admin.run("select pg_advisory_unlock(2)");
    admin.run("drop database if exists " + name);
    admin.run("create database " + name + " template model strategy file_copy");
}

} // namespace

void FreshDatabase::useServer(const QString& connectionString)
{
    server = connectionString;
}

bool FreshDatabase::isOnServer()
{
    return !server.isEmpty();
}

FreshDatabase::FreshDatabase() : m_outerFolder(QDir::currentPath())
{
    QDir::setCurrent(m_folder.path());
    if (isOnServer()) {
        static int count = 0;
        m_nameOnServer = QString("test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++count);
        m_connectionString = onServer(m_nameOnServer);
        copyModelOnServer(m_nameOnServer);
    } else {
        m_connectionString = "Driver={Embedded};Database=" + m_folder.filePath("dravona.db");
        Database database(m_connectionString, MissingFile::Create);
        createDatabase(database, calendarYear);
    }

    QFile config(configFile);
    if (!config.open(QIODevice::WriteOnly))
        throw std::runtime_error("The test's working folder cannot be written.");
    config.write(("ConnectingString=" + m_connectionString).toUtf8());
}

FreshDatabase::~FreshDatabase()
{
    DisConnectFromSQL();
    QDir::setCurrent(m_outerFolder);
    try {
        if (isOnServer())
            Database(onServer("postgres")).run("drop database " + m_nameOnServer + " with (force)");
    } catch (const DatabaseError&) {
        // It goes with the server.
    }
}
