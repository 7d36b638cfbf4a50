/*
 * Runs the dravona-setup program itself, at a pseudo-terminal and through plain pipes, because it
 * prompts for the password in the first case and reads it silently in the second. Each test works
 * in a temporary folder of its own and afterwards reads back the hash that the program stored
 * there.
 */
#include "progs/funcpr/passwords.h"
#include "progs/funcpr/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;
using testing::Not;

namespace {

QString setupProgram()
{
    return QCoreApplication::applicationDirPath() + "/dravona-setup";
}

/// What the folder's secrets hold as the super password's hash.
QString storedHash(const QTemporaryDir& folder)
{
    const QString here = QDir::currentPath();
    // secret() looks in the working folder, so the process moves there for the reading and then
    // back again.
    QDir::setCurrent(folder.path());
    const QString hash = secret("SuperPasswordHash");
    QDir::setCurrent(here);
    return hash;
}

/// Works dravona-setup at a terminal of its own, typing each line once the terminal has shown the one before's prompt.
/// Answers all that the terminal showed, and the exit code.
std::pair<std::string, int> typedAtATerminal(const QTemporaryDir& folder, const std::vector<std::string>& lines)
{
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        const QByteArray program = setupProgram().toLocal8Bit();
        if (chdir(folder.path().toLocal8Bit().constData()) == 0)
            execl(program.constData(), program.constData(), "--super-password", nullptr);
        // Reached just when chdir or execl fails. _exit ends the child without running the test
        // program's own exit steps a second time.
        _exit(127);
    }
    std::string shown;
    size_t typed = 0;
    QElapsedTimer patience;
    patience.start();
    for (pollfd waiting{terminal, POLLIN, 0}; patience.elapsed() < 20'000;) {
        if (typed < lines.size() && shown.ends_with(": ")) {
            const std::string line = lines[typed++] + "\n";
            EXPECT_EQ(write(terminal, line.data(), line.size()), ssize_t(line.size()));
        }
        // Waits at most 200 ms at a time, so a silent program cannot hold up the check of the 20
        // seconds.
        if (poll(&waiting, 1, 200) <= 0)
            continue;
        char bytes[256];
        const ssize_t got = read(terminal, bytes, sizeof bytes);
        if (got <= 0)
            break; // the program has ended
        shown.append(bytes, size_t(got));
    }
    // Closing comes before the wait: it hangs up on a program still at a prompt, which waitpid
    // would otherwise wait for without end.
    close(terminal);
    int status = -1;
    waitpid(child, &status, 0);
    return {shown, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace

TEST(SuperPassword, AtATerminalItIsAskedForUnseenAndTwice)
{
    const QTemporaryDir folder;
    const auto [differing, refused] = typedAtATerminal(folder, {"Sesame", "Sesami"});
    EXPECT_THAT(differing, HasSubstr("Type it again: "));
    EXPECT_THAT(differing, HasSubstr("The two entries differ. Nothing was stored."));
    EXPECT_EQ(refused, EXIT_FAILURE);
    EXPECT_EQ(storedHash(folder), "");

    // The leading space is trimmed, so the two entries agree. Had the terminal echoed the typing,
    // Sesame would appear in what it showed.
    const auto [shown, stored] = typedAtATerminal(folder, {"Sesame", " Sesame"});
    EXPECT_THAT(shown, HasSubstr("Super password: "));
    EXPECT_THAT(shown, Not(HasSubstr("Sesame")));
    EXPECT_EQ(stored, EXIT_SUCCESS);
    EXPECT_TRUE(passwordMatches("Sesame", storedHash(folder)));
}

TEST(SuperPassword, FromAScriptItIsReadOnceWithoutAPrompt)
{
    const QTemporaryDir folder;
    QProcess setup;
    setup.setWorkingDirectory(folder.path());
    setup.start(setupProgram(), {"--super-password"});
    setup.write("Sesame\n");
    setup.closeWriteChannel();
    ASSERT_TRUE(setup.waitForFinished());
    EXPECT_EQ(setup.readAllStandardOutput(), "The super password is stored.\n");
    EXPECT_EQ(setup.readAllStandardError(), "");
    EXPECT_TRUE(passwordMatches("Sesame", storedHash(folder)));
}
