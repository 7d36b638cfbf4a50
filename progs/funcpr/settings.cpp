/*
 * Reads kor.config and kor.secrets as lines of key=value, opening them anew on each call, and
 * rewrites only the secrets. configuredConnection combines both files, and configProblem first
 * checks that kor.config can be read and then asks configuredConnection whether it names a
 * database.
 */
#include "progs/funcpr/settings.h"

#include "platform/values/value.h"
#include "progs/funcpr/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

// A file that cannot be opened gives no lines, just like an empty one, so callers that must tell
// the two apart open it themselves.
QStringList linesOf(const QString& path)
{
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (QTextStream stream(&file); !stream.atEnd();)
            lines << stream.readLine();
    }
    return lines;
}

QString valueOf(const QString& line)
{
    // Cuts at the first "=" only, so a value may hold more of them:
    // ConnectingString=server=a;database=b gives server=a;database=b.
    return line.section(u'=', 1).trimmed();
}

bool setsKey(const QString& line, const QString& key)
{
    return sameName(line.section(u'=', 0, 0), key);
}

/// In braces a value cannot start another part of a connection string.
QString escaped(QString value)
{
    // A closing brace is doubled inside the braces: a;b} becomes {a;b}}}. A value without any of
    // these characters stays bare.
    const bool isPlain =
        std::none_of(value.cbegin(), value.cend(), [](QChar c) { return QStringView(u";{}= ").contains(c); });
    return isPlain ? value : u'{' + value.replace("}", "}}") + u'}';
}

} // namespace

QString FindStringInKorConfig(const QString& key)
{
    constexpr int longestLine = 2000;
    if (!QFile::exists(configFile))
        showStatus("Unable to find Kor.Config.");
    for (const QString& line : linesOf(configFile)) {
        if (const QString read = line.left(longestLine); read.contains(key, Qt::CaseInsensitive))
            return valueOf(read);
    }
    return {};
}

QString configuredConnection()
{
    // A complete string takes precedence, and the Server and Database lines are then not looked
    // at.
    if (const QString given = FindStringInKorConfig("ConnectingString"); !given.isEmpty())
        return given;
    const QString server = FindStringInKorConfig("Server");
    const QString database = FindStringInKorConfig("Database");
    if (server.isEmpty() || database.isEmpty())
        return {};
    // It names no data source, not even an empty one, since FreeTDS then refuses the server.
    return QString("uid=korAdmin;pwd=%1;server=%2;driver={SQL Server};database=%3;Trusted_Connection=No")
        .arg(escaped(secret("FallbackPassword")), escaped(server + ",1435"), escaped(database));
}

QString configProblem()
{
    const QString named = QDir::toNativeSeparators(QFileInfo(configFile).absoluteFilePath());
    QFile file(configFile);
    if (!file.exists())
        return "Kor.Config. not found. dravona-setup makes one: run it in " +
               QDir::toNativeSeparators(QDir::currentPath()) + '.';
    // Reading one byte catches a file that opens but cannot be read. An empty file is already at
    // its end, passes here and is reported as empty below.
    if (!file.open(QIODevice::ReadOnly) || (file.read(1).isEmpty() && !file.atEnd()))
        return named + " cannot be read: " + file.errorString() + '.';
    if (!configuredConnection().isEmpty())
        return {};
    const QString needs = " It needs a line ConnectingString=, or the lines Server= and Database=.";
    return named + (linesOf(configFile).join("").trimmed().isEmpty() ? " is empty." : " names no database.") + needs;
}

QString secret(const QString& key)
{
    for (const QString& line : linesOf(secretsFile)) {
        if (setsKey(line, key))
            return valueOf(line);
    }
    return {};
}

bool storeSecret(const QString& key, const QString& value)
{
    if (QFile existing(secretsFile); existing.exists() && !existing.open(QIODevice::ReadOnly))
        return false; // writing it anew would lose the other secrets
    QStringList lines = linesOf(secretsFile);
    // Drops every line of this key, since secret answers with the first match and an old line
    // would hide the new one appended at the end.
    lines.removeIf([&](const QString& line) { return setsKey(line, key); });
    lines << key + u'=' + value;

    QSaveFile file(secretsFile);
    // The permissions are narrowed before the text is written. QSaveFile replaces the old file
    // only at the commit, so a step that fails leaves the former secrets in place.
    return file.open(QIODevice::WriteOnly | QIODevice::Text) &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
           file.write((lines.join(u'\n') + u'\n').toUtf8()) > 0 && file.commit();
}
