#include "tests/support/fresh_database.h"

#include "progs/funcpr/connection.h"
#include "progs/funcpr/settings.h"
#include "setup/new_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr int calendarYear = 2024;
QString server;

QString onServer(const QString& database)
{
    return server + ";Database=" + database;
}

/// One at a time, since the server may refuse to make two databases at once.
void administer(const QString& statement)
{
    QLockFile turn(QDir::temp().filePath("dravona-tests.lock"));
    turn.lock();
    Database(onServer(FreshDatabase::isOnPostgres() ? "postgres" : "master")).run(statement);
}

void setUpOnServer(const QString& name)
{
    administer("create database " + name);
    Database database(onServer(name));
    createDatabase(database, calendarYear);
}

/// Copying a database is much quicker than setting one up, so the first test to come makes one for all to copy.
/// It is left behind, so this is only for the cluster that goes when the tests have run.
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
    // The tests never touch a database that they have not made.
    static const QRegularExpression named(R"((^|;)\s*Database\s*=[^;]*|;\s*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    server = QString(connectionString).remove(named);
}

bool FreshDatabase::isOnServer()
{
    return !server.isEmpty();
}

bool FreshDatabase::isOnPostgres()
{
    return server.contains("PostgreSQL");
}

FreshDatabase::FreshDatabase() : m_outerFolder(QDir::currentPath())
{
    QDir::setCurrent(m_folder.path());
    if (isOnServer()) {
        static int count = 0;
        m_nameOnServer = QString("test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++count);
        m_connectionString = onServer(m_nameOnServer);
        (isOnPostgres() && qEnvironmentVariableIsSet("DRAVONA_TEST_CLUSTER") ? copyModelOnServer
                                                                             : setUpOnServer)(m_nameOnServer);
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
    if (!isOnServer())
        return;
    // The server may still count a workstation that was killed a moment ago, or refuse a connection while many tests
    // run. A database that stays fails its test, which would otherwise pass without a word.
    for (int tries = 1;; ++tries) {
        try {
            if (isOnPostgres())
                Database(onServer("postgres")).run("drop database " + m_nameOnServer + " with (force)");
            else
                administer("drop database " + m_nameOnServer);
            return;
        } catch (const DatabaseError& error) {
            if (tries == 5) {
                ADD_FAILURE() << m_nameOnServer.toStdString() << " is left on the server: " << error.what();
                return;
            }
            QThread::sleep(1);
        }
    }
}
