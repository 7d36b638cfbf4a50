// dravona-setup: makes a new database and its starting rows, or stores the super password.

#include "platform/terminal/terminal.h"
#include "progs/core/financial_years.h"
#include "progs/funcpr/passwords.h"
#include "progs/funcpr/settings.h"
#include "setup/new_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTextStream>

namespace {

const QString embeddedConnection = "Driver={Embedded};Database=dravona.db";

[[noreturn]] void fail(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

void say(const QString& text)
{
    QTextStream(stdout) << text << Qt::endl;
}

int calendarYearOf(const QString& financialYear)
{
    const auto match = QRegularExpression(R"(^((?:19|2\d)\d\d)-(\d{4})$)").match(financialYear);
    if (!match.hasMatch() || match.captured(2).toInt() != match.captured(1).toInt() + 1)
        fail("The year must be two consecutive calendar years, such as 2024-2025.");
    return match.captured(1).toInt();
}

void setUp(int calendarYear)
{
    const bool configured = QFile::exists(configFile);
    const QString connection = configured ? configuredConnection() : embeddedConnection;
    if (connection.isEmpty())
        fail(configProblem());

    // The configuration takes its place only once the database is whole, and a file made in vain is removed.
    QSaveFile config(configFile);
    if (!configured && !(config.open(QIODevice::WriteOnly | QIODevice::Text) &&
                         config.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                         config.write(("ConnectingString=" + connection + u'\n').toUtf8()) > 0))
        fail(configFile + " cannot be written: " + config.errorString());
    const QString file = Database::embeddedFile(connection).value_or(QString());
    auto undo = qScopeGuard([isOurs = !file.isEmpty() && !QFile::exists(file), &file] {
        if (isOurs)
            QFile::remove(file);
    });

    Database database(connection, MissingFile::Create);
    const QString warning = createDatabase(database, calendarYear);
    if (!configured && !config.commit())
        fail(configFile + " cannot be written: " + config.errorString());
    undo.dismiss();
    say(QString("The database is ready, with the financial year %1-%2.").arg(calendarYear).arg(calendarYear + 1));
    if (!warning.isEmpty())
        say(warning);
}

/// At a terminal it is typed unseen, and twice; a script hands it over on a line of its own.
QString superPassword()
{
    if (!inputIsTerminal())
        return readLine().value_or(QString()).trimmed();
    const auto typed = readUnseen("Super password: ");
    if (!typed)
        fail("The super password cannot be typed unseen here. Nothing was stored.");
    if (typed->trimmed().isEmpty())
        return {};
    if (readUnseen("Type it again: ").value_or(QString()).trimmed() != typed->trimmed())
        fail("The two entries differ. Nothing was stored.");
    return typed->trimmed();
}

void storeSuperPassword()
{
    const QString password = superPassword();
    if (password.isEmpty())
        fail("Give the super password on the standard input.");
    if (!storeSecret("SuperPasswordHash", hashPassword(password)))
        fail(secretsFile + " cannot be written.");
    say("The super password is stored.");
}

} // namespace

int main(int argc, char* argv[])
try {
    const QCoreApplication application(argc, argv);
    const QStringList options = QCoreApplication::arguments().mid(1);
    if (options.isEmpty())
        setUp(yearBeginning(QDate::currentDate()));
    else if (options.size() == 2 && options[0] == "--year")
        setUp(calendarYearOf(options[1]));
    else if (options == QStringList{"--super-password"})
        storeSuperPassword();
    else
        fail("Use it as: dravona-setup [--year 2024-2025], or: dravona-setup --super-password");
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    QTextStream(stderr) << "dravona-setup: " << error.what() << Qt::endl;
    return EXIT_FAILURE;
}
