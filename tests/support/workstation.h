#pragma once

#include "tests/support/clerk.h"

#include <QProcess>

/// Runs `interruption` once, before the nth statement of the next unit of work, from its begin to its commit.
/// `watcher` sees every statement.
void beforeStatementOfUnit(int nth, std::function<void()> interruption, std::function<void(const Sql&)> watcher = {});

/// Another process on the test's database, whose clerk is SUPER in the year 2024-2025.
/// Orders are those of `Clerk`, but return at once, so that several workstations work at the same time.
class Workstation {
public:
    /// The test executable becomes such a process when started with this option, and then runs obeyOrders().
    static constexpr const char* option = "--workstation";
    static int obeyOrders();

    /// It works in the given folder, and reads its kor.config; by default in the test's.
    explicit Workstation(const QString& folder = {});
    ~Workstation();
    Q_DISABLE_COPY_MOVE(Workstation)

    Workstation& open(const QString& screen) { return order({"open", screen}); }
    Workstation& press(const QString& button) { return order({"press", button}); }
    Workstation& enter(const Clerk::Entries& entries) { return order({"enter"}, entries); }
    Workstation& enterFirstLine(const Clerk::Entries& entries) { return order({"line"}, entries); }

    /// Waits until every order is done, and answers what the program has said since the last call.
    Texts finish();

    /// Presses Save, and waits until the process stands still before that statement of the unit of work.
    /// False when the save had fewer statements and is over.
    bool saveUpTo(int statement);
    void resume() { send("resume"); }
    /// Ends the process with no chance to tidy up. True when it had done every order and said nothing.
    bool kill();

private:
    Workstation& order(QStringList words, const Clerk::Entries& entries = {});
    void send(const QString& line);
    /// Takes in the process's next report, and answers its kind.
    QString listen();

    QProcess m_process;
    int m_openOrders = 0;
    Texts m_said;
};
