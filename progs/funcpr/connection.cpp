#include "progs/funcpr/connection.h"

#include "progs/funcpr/messages.h"
#include "progs/funcpr/settings.h"

#include <QFile>
#include <QScopeGuard>

namespace {

/// The open connection. A transaction shares it, so that it outlives a link that breaks midway.
std::shared_ptr<Database> sql_handle;
QString lastErrorText;

enum class Unit { None, Running, Failed };
Unit unit = Unit::None;

/// Unwinds the steps of a unit that cannot go on.
struct UnitAbandoned {};

bool runLocked(const std::function<bool()>& steps)
{
    const std::shared_ptr<Database> database = sql_handle;
    unit = Unit::Running;
    const auto end = qScopeGuard([] { unit = Unit::None; });
    try {
        Transaction transaction(*database);
        if (!steps() || unit == Unit::Failed)
            return false;
        transaction.commit();
        return true;
    } catch (const DatabaseError& error) {
        ODBCError(error, database->lastStatement());
    } catch (const UnitAbandoned&) {
        // Its reason has been reported.
    }
    return false;
}

} // namespace

bool ConnectToSQL()
{
    if (sql_handle)
        return true;
    lastErrorText.clear();
    if (!QFile::exists(configFile)) {
        showStatusAndWait("Kor.Config. not found.");
        return false;
    }
    const QString connectionString = configuredConnection();
    if (connectionString.isEmpty())
        return false;
    try {
        sql_handle = std::make_shared<Database>(connectionString);
    } catch (const DatabaseError& error) {
        ODBCError(error, "Error in ConnectToSQL");
    }
    return sql_handle != nullptr;
}

bool DisConnectFromSQL()
{
    const std::shared_ptr<Database> database = std::exchange(sql_handle, nullptr);
    try {
        if (database)
            database->close();
        return database != nullptr;
    } catch (const DatabaseError& error) {
        ODBCError(error, "Error in DisConnectFromSQL");
        return false;
    }
}

int ODBCError(const DatabaseError& error, const QString& statement, Show show)
{
    lastErrorText = error.text();
    if (sql_handle && sql_handle->dialect().isBrokenLink(error))
        sql_handle.reset();

    if (show == Show::InStatusWindow || statement.isEmpty())
        showStatus(error.text());
    else if (error.nativeNumber() == DatabaseError::raisedByProcedure)
        DispMess(error.text());
    else if (error.text().isEmpty())
        DispMess("Error in statement " + statement.simplified());
    else
        DispMess(error.text() + "\nError Code : " + QString::number(error.nativeNumber()) + "\nIn statement " +
                 statement.simplified());
    return error.nativeNumber();
}

bool withDatabase(const std::function<void(Database&)>& action)
{
    if (unit == Unit::Failed || !ConnectToSQL())
        return failUnit();
    const std::shared_ptr<Database> database = sql_handle;
    try {
        action(*database);
        return true;
    } catch (const DatabaseError& error) {
        ODBCError(error, database->lastStatement());
        return failUnit();
    }
}

const Dialect& dialect()
{
    // A unit whose link has broken must not connect again: its later steps would run outside the transaction.
    if (!sql_handle && (unit != Unit::None || !ConnectToSQL()))
        stopAfterFailure();
    return sql_handle->dialect();
}

void stopAfterFailure()
{
    if (unit != Unit::None)
        throw UnitAbandoned();
    if (!lastErrorText.isEmpty())
        showStatus(lastErrorText);
    throw OrderlyStop();
}

bool unitOfWork(const std::function<bool()>& steps)
{
    if (unit != Unit::None)
        return (unit == Unit::Running && steps() && unit == Unit::Running) || failUnit();
    if (!ConnectToSQL())
        return false;

    HeldDialogs dialogs;
    const bool committed = runLocked(steps);
    dialogs.release();
    return committed;
}

bool failUnit()
{
    if (unit == Unit::Running)
        unit = Unit::Failed;
    return false;
}

bool unitHasFailed()
{
    return unit == Unit::Failed;
}
