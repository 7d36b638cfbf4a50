/*
 * Makes a fleet database once and hands out fresh copies of it, either as files or as databases on
 * a server. fleetFile() reuses a file whose name carries the right fingerprint and otherwise
 * builds one, and the embedded store copies that file on request. The server store builds its
 * model in its constructor and then copies it as a template. In both stores a new copy does away
 * with the last one.
 */
#include "benchmarks/stores.h"

#include "benchmarks/fleet.h"
#include "progs/schema/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <iostream>

namespace {

QDir fleetsFolder()
{
    return QCoreApplication::applicationDirPath() + "/fleets";
}

QString embedded(const QString& file)
{
    return "Driver={Embedded};Database=" + file;
}

/// Changes with whatever shapes a fleet but the indexes, which are quicker mended in the file.
QString fingerprint()
{
    // The sources that make the fleet are hashed along with every column's table, name and SQLite
    // type, so a change to any of them yields a new file name and a new fleet.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char* source : {"/benchmarks/fleet.cpp", "/setup/new_database.cpp"}) {
        if (QFile file(QString(PROJECT_FOLDER) + source); file.open(QIODevice::ReadOnly))
            hash.addData(&file);
    }
    for (const schema::Table& table : schema::tables()) {
        for (const Column& column : table.columns)
            hash.addData((table.name + column.name + sqliteDialect().columnType(column)).toUtf8());
    }
    return hash.result().toHex().left(10);
}

class EmbeddedStore : public Store {
public:
    explicit EmbeddedStore(QString model) : m_model(std::move(model)) {}

    QString freshCopy() override
    {
        // Replacing the old QTemporaryDir deletes its folder with the last copy in it. The fleets
        // folder must already exist, which fleetFile() sees to.
        m_folder.emplace(fleetsFolder().filePath("copy"));
        const QString copy = m_folder->filePath("dravona.db");
        if (!QFile::copy(m_model, copy))
            throw std::runtime_error("The fleet cannot be copied to " + copy.toStdString());
        // The first commit waits until the whole copy is on the disk, which no row should pay for.
        Database(embedded(copy)).run("update company set fax = ''");
        return embedded(copy);
    }

private:
    QString m_model;
    std::optional<QTemporaryDir> m_folder;
};

class ServerStore : public Store {
public:
    ServerStore(QString server, int cabs) : m_server(std::move(server)), m_admin(named("postgres"))
    {
        std::cerr << "Making a fleet of " << cabs << " cabs on the server...\n";
        m_admin.run("create database fleet");
        // A local connection, since PostgreSQL refuses to copy a template database while other
        // sessions are connected to it. m_admin stays on another database for the same reason.
        Database model(named("fleet"));
        makeFleet(model, cabs);
        model.run("vacuum analyze"); // as the server would have done by itself in the course of a year
    }

    QString freshCopy() override
    {
        // Force ends any sessions still open on the last copy, which would otherwise block the
        // drop.
        m_admin.run("drop database if exists copy with (force)");
        m_admin.run("create database copy template fleet strategy file_copy");
        return named("copy");
    }

private:
    QString named(const QString& database) const { return m_server + ";Database=" + database; }

    // Must be declared before m_admin, whose initialiser calls named() and so reads this.
    QString m_server;
    Database m_admin;
};

} // namespace

QString fleetFile(int cabs)
{
    QDir folder = fleetsFolder();
    const QString stem = QString("%1-cabs-").arg(cabs);
    const QString file = folder.filePath(stem + fingerprint() + ".db");
    if (!QFile::exists(file)) {
        std::cerr << "Making a fleet of " << cabs << " cabs...\n";
        folder.mkpath(".");
        // Clears fleets of this size with another fingerprint, and any unfinished one. The dash in
        // the stem keeps sizes apart: 100-cabs- does not match 1000-cabs-.
        for (const QString& stale : folder.entryList({stem + u'*'}))
            folder.remove(stale);
        // Built under another name and renamed when complete, so an interrupted run never leaves a
        // half-made fleet where the exists() test would accept it.
        const QString unfinished = folder.filePath(stem + "unfinished");
        Database database(embedded(unfinished), MissingFile::Create);
        // Gives up rollback for speed; a file spoilt by a crash is still the unfinished one and is
        // made again.
        database.run("pragma journal_mode = off");
        makeFleet(database, cabs);
        database.close();
        QFile::rename(unfinished, file);
    }
    Database database(embedded(file));
    // Runs on a reused file too, because the fingerprint leaves the indexes out.
    matchIndexes(database);
    return file;
}

std::unique_ptr<Store> embeddedStore(const QString& fleetFile)
{
    return std::make_unique<EmbeddedStore>(fleetFile);
}

std::unique_ptr<Store> serverStore(const QString& server, int cabs)
{
    return std::make_unique<ServerStore>(server, cabs);
}
