#include "progs/funcpr/connection.h"

#include "platform/process/end_request.h"
#include "progs/funcpr/messages.h"
#include "progs/funcpr/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

const QString linkLost = "The link to the database server was lost.";
const QString nothingSaved = "Nothing was saved. Please try again.";
const QString perhapsSaved = "The entry may have been stored all the same: look for it before you enter it again.";
/// What a failure that saved nothing says; a long job says what its earlier units saved.
QString nothingSavedNow = nothingSaved;

/// `lead` goes before the reason of a failure.
bool connect(const QString& lead = {})
{
    sql_handle.reset();
    lastErrorText.clear();
    const QString connectionString = QFile::exists(configFile) ? configuredConnection() : QString();
    if (connectionString.isEmpty()) {
        showStatusAndWait(configProblem());
        return false;
    }
    // The first opening of an older file brings it up to date under the write lock, which another workstation may
    // hold for a long job. The clerk is told so, and the program goes on once it is free.
    std::optional<Progress> waiting;
    QElapsedTimer waited;
    const auto whileOthersSave = [&waiting, &waited] {
        constexpr int unnoticed = 500; // milliseconds, as most saves take far less
        if (!waited.isValid())
            waited.start();
        if (!waiting && waited.hasExpired(unnoticed))
            waiting.emplace(QString(Dialect::othersAreSaving) + " The database is opened when it has finished.");
        if (waiting) // the window shows it, as no event loop runs yet
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        return !endIsAsked();
    };
    try {
        sql_handle = std::make_shared<Database>(connectionString, MissingFile::Refuse, whileOthersSave);
    } catch (const DatabaseError& error) {
        if (!endIsAsked())
            ODBCError({lead + error.text(), error.nativeNumber()}, "Error in ConnectToSQL");
    }
    return sql_handle != nullptr;
}

/// For a lost link the clerk is told `outcome` in the place of the driver's words, which explain nothing.
void report(const Database& database, const DatabaseError& error, const QString& statement, const QString& outcome)
{
    if (database.dialect().isLockWaitTooLong(error) && outcome != perhapsSaved) {
        lastErrorText = QString(Dialect::othersAreSaving) + u' ' + outcome;
        DispMess(lastErrorText);
        return;
    }
    if (!database.dialect().isBrokenLink(error)) {
        ODBCError(error, statement);
        return;
    }
    sql_handle.reset();
    lastErrorText = linkLost;
    const QString code = error.nativeNumber() == 0 ? "" : "\nError Code : " + QString::number(error.nativeNumber());
    DispMess(linkLost + u' ' + outcome + code + "\nIn statement " + statement.simplified());
}

bool runLocked(const std::function<bool()>& steps)
{
    std::shared_ptr<Database> database;
    std::optional<Transaction> transaction;
    const auto begin = [&](Database& open) {
        database = sql_handle;
        transaction.emplace(open);
    };
    if (!withDatabase(begin, {.repeatable = true}))
        return false;

    unit = Unit::Running;
    const auto end = qScopeGuard([] { unit = Unit::None; });
    bool committing = false;
    try {
        if (!steps() || unit == Unit::Failed)
            return false;
        committing = true;
        transaction->commit();
        return true;
    } catch (const DatabaseError& error) {
        report(*database, error, database->lastStatement(), committing ? perhapsSaved : nothingSavedNow);
    } catch (const UnitAbandoned&) {
        // Its reason has been reported.
    }
    return false;
}

} // namespace

bool ConnectToSQL()
{
    return (sql_handle && sql_handle->isOpen()) || connect();
}

bool DisConnectFromSQL()
{
    const std::shared_ptr<Database> database = std::exchange(sql_handle, nullptr);
    if (!database || !database->isOpen())
        return false;
    try {
        database->close();
        return true;
    } catch (const DatabaseError& error) {
        ODBCError(error, "Error in DisConnectFromSQL");
        return false;
    }
}

int ODBCError(const DatabaseError& error, const QString& statement, Show show)
{
    lastErrorText = error.text();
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

bool withDatabase(const std::function<void(Database&)>& action, const Handling& handling)
{
    if (unit == Unit::Failed || !ConnectToSQL())
        return failUnit();
    for (bool isFirstTry = true;; isFirstTry = false) {
        const std::shared_ptr<Database> database = sql_handle;
        const qint64 writesBefore = database->writesSent();
        try {
            action(*database);
            return true;
        } catch (const DatabaseError& error) {
            const bool isAlone = unit == Unit::None;
            const bool mayHaveWritten = isAlone && !handling.repeatable && database->writesSent() > writesBefore;
            const bool isLost = database->dialect().isBrokenLink(error);
            if (!isFirstTry || !isAlone || mayHaveWritten || !(isLost || database->dialect().isDeadlock(error))) {
                report(*database, error, handling.label.isEmpty() ? database->lastStatement() : handling.label,
                       mayHaveWritten ? perhapsSaved : nothingSavedNow);
                return failUnit();
            }
            if ((isLost || !database->isOpen()) && !connect(linkLost + " It could not be made again.\n"))
                return false;
        }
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

WhenNothingIsSaved::WhenNothingIsSaved(const QString& outcome) : m_before(std::exchange(nothingSavedNow, outcome)) {}

WhenNothingIsSaved::~WhenNothingIsSaved()
{
    nothingSavedNow = m_before;
}
