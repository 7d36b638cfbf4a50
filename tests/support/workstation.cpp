/*
 * Holds both ends of a conversation between a test and a second process running the same
 * executable. The test's end sends orders and counts those still open; the other end reads them
 * one by one, has a Clerk carry each out, and reports what was said and then "done". Each "done"
 * closes one order, so the test knows when to stop listening. A pause makes the second process
 * stand still in the middle of saving, where it can be killed.
 */
#include "tests/support/workstation.h"

#include "libs/application.h"
#include "libs/dialogs.h"
#include "libs/main_window.h"
#include "menus/screens.h"
#include "progs/core/financial_years.h"

#include <iostream>

// Orders go to the process's input and reports come from its output, one a line, with tabs between the words.

namespace {

constexpr int patienceMilliseconds = 180'000;

void tell(const QString& report)
{
    // A line break within the text would split the report in two. The flush matters because output
    // to a pipe is buffered, and the test would wait for a line that has not left.
    std::cout << QString(report).replace(u'\n', u' ').toStdString() << std::endl;
}

/// Empty when the test has no more to say.
QStringList nextOrder()
{
    std::string line;
    return std::getline(std::cin, line) ? QString::fromStdString(line).split(u'\t') : QStringList();
}

void obey(Clerk& clerk, const QStringList& order)
{
    Clerk::Entries entries;
    // The words after the first are captions and texts by turns: "enter, Date, 01/05/2024, Amount,
    // 500" gives two entries. A last word without a partner is left out.
    for (int word = 1; word + 1 < order.size(); word += 2)
        entries.emplace_back(order[word], order[word + 1]);

    if (order[0] == "open")
        clerk.open(order[1]);
    else if (order[0] == "press")
        clerk.press(order[1]);
    else if (order[0] == "enter")
        clerk.enter(entries);
    else if (order[0] == "line")
        clerk.enterLine(0, entries);
    else if (order[0] == "pause")
        beforeStatementOfUnit(order[1].toInt(), [] {
            // The process stands still here until another line comes or it is killed. That line
            // only ends the pause; it is not obeyed as an order.
            tell("paused");
            nextOrder();
        });
}

} // namespace

void beforeStatementOfUnit(int nth, std::function<void()> interruption, std::function<void(const Sql&)> watcher)
{
    withDatabase([&](Database& database) {
        const Dialect& engine = database.dialect();
        database.watchStatements([=, &engine, inUnit = false](const Sql& statement) mutable {
            if (watcher)
                watcher(statement);
            // Counting begins with the statement that opens a unit for writing and takes in the
            // commit, but not a rollback. For begin, insert and commit, an nth of 3 interrupts
            // just before the commit. The count runs on into later units if the first is too
            // short.
            const bool counts =
                statement.text() != engine.rollback() && (inUnit || statement.text() == engine.beginWriting().front());
            inUnit = counts && statement.text() != engine.commit();
            if (counts && --nth == 0)
                interruption();
        });
    });
}

int Workstation::obeyOrders()
{
    Conversation conversation;
    Clerk clerk(conversation);
    const std::unique_ptr<Messenger> dialogs = makeDialogMessenger();
    setMessenger(dialogs.get());
    installScreens(allScreens);
    goapp().mainWindow().show();

    QStringList order = nextOrder(); // the database is not opened before it is needed
    state() = {._user = superUser};
    chooseYear(UseTable("fin_year", {}, "fin_year")[0]);
    for (; !order.isEmpty() && !goapp().exitStatus; order = nextOrder()) {
        obey(clerk, order);
        // The texts are taken out as they are told, so each is reported under the order that
        // caused it. They go ahead of "done", after which the test may stop listening.
        for (const std::string& text : std::exchange(conversation.said, {}))
            tell("said\t" + QString::fromStdString(text));
        tell("done");
    }
    goapp().mainWindow().closeScreens();
    // The messenger is about to be destroyed with this function's locals, so it must not stay set.
    setMessenger(nullptr);
    return EXIT_SUCCESS;
}

Workstation::Workstation(const QString& folder)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setWorkingDirectory(folder);
    // Given this option, the program's main obeys orders instead of running the tests.
    m_process.start(QCoreApplication::applicationFilePath(), {option});
    m_process.waitForStarted(patienceMilliseconds);
}

Workstation::~Workstation()
{
    kill();
}

Texts Workstation::finish()
{
    while (m_openOrders > 0)
        listen();
    return std::exchange(m_said, {});
}

bool Workstation::saveUpTo(int statement)
{
    // The pause is done at once, and Save then either reports "paused" or finishes without
    // reaching that statement, which gives false. After true the Save is still an open order.
    order({"pause", QString::number(statement)}).press("Save");
    while (m_openOrders > 0) {
        if (listen() == "paused")
            return true;
    }
    return false;
}

bool Workstation::kill()
{
    m_process.kill();
    m_process.waitForFinished(patienceMilliseconds);
    // Reports written before the end can still be read. True therefore means that every order was
    // done and no text is left that finish has not handed over.
    while (m_process.canReadLine())
        listen();
    return m_openOrders == 0 && m_said.empty();
}

Workstation& Workstation::order(QStringList words, const Clerk::Entries& entries)
{
    for (const auto& [caption, text] : entries)
        words << caption << text;
    ++m_openOrders;
    send(words.join(u'\t'));
    return *this;
}

void Workstation::send(const QString& line)
{
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(patienceMilliseconds);
}

QString Workstation::listen()
{
    // What arrives may be only part of a line, so it waits again until a whole one is there.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(patienceMilliseconds))
            throw std::runtime_error("A workstation has ended or hangs. It said: " + testing::PrintToString(m_said));
    }
    const QString report = QString::fromUtf8(m_process.readLine()).chopped(1);
    const QString kind = report.section(u'\t', 0, 0);
    if (kind == "done")
        --m_openOrders;
    else if (kind == "said")
        m_said.push_back(report.section(u'\t', 1).toStdString());
    return kind;
}
