#pragma once

#include "platform/database/database.h"

// The program's one connection, the report of its failures, and units of work.

/// Opens the connection unless it is open. Reports its own problem and answers false when it cannot.
bool ConnectToSQL();
/// True when it closed an open connection.
bool DisConnectFromSQL();

enum class Show { InStatusWindow, InMessageBox };

/// Reports a failure of the database.
int ODBCError(const DatabaseError& error, const QString& statement, Show show = Show::InMessageBox);

struct Handling {
    bool repeatable = false; ///< its writes do no harm when they are sent twice
    QString label = {};      ///< named in the report of a failure, in the place of the statement
};

/// Does something with the database, connecting first where needed. A failure is reported, fails the unit of work
/// that is under way, and answers false. Once a unit has failed, nothing more is tried in it.
/// Outside a unit, an action that has only read is run once more, on a new connection if need be, when it finds the
/// link broken or loses a deadlock.
bool withDatabase(const std::function<void(Database&)>& action, const Handling& handling = {});

/// The engine's way of saying things. It needs the connection, and stops as below without one.
const Dialect& dialect();

/// Follows the message of a failure that the caller cannot go on from. A unit of work is abandoned, which keeps what
/// the clerk typed; outside one the program ends.
[[noreturn]] void stopAfterFailure();

/// Runs the steps under the database's write lock, whole or not at all: they are undone when they answer false or
/// when any statement in them fails, whether or not they noticed. Messages are shown afterwards.
/// A unit inside another is part of it.
bool unitOfWork(const std::function<bool()>& steps);

/// While it lives, a failure that saved nothing, a lost link or a write lock that did not come in time, says `outcome`
/// in the place of "Nothing was saved. Please try again.": a long job says so what its earlier units have saved.
class WhenNothingIsSaved {
public:
    explicit WhenNothingIsSaved(const QString& outcome);
    ~WhenNothingIsSaved();
    Q_DISABLE_COPY_MOVE(WhenNothingIsSaved)

private:
    QString m_before;
};

/// Makes the unit of work that is under way fail, if there is one. Answers false.
bool failUnit();
bool unitHasFailed();
