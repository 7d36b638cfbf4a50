/*
 * Joins one connection to the dialect of its engine, so that callers can query, write and change
 * tables without knowing which engine answers. The constructor settles both, and statements then
 * pass through run, which records them, informs the watcher, drops cached columns when a table may
 * change, and deals with letters the database cannot hold. Beneath it, send only talks to the
 * connection, which lets the letter probe avoid those steps. Transaction brackets a group of
 * writes and rolls them back unless the commit went through.
 */
#include "platform/database/database.h"

namespace {

// Finds one setting in a semicolon-separated string; the first match wins and a missing key gives
// a null string. Outer braces are removed, so "Driver={PostgreSQL Unicode};Port=1" gives
// "PostgreSQL Unicode" for Driver. Only the first = separates, so a value may hold more of them.
QString settingOf(const QString& connectionString, QStringView key)
{
    for (const QString& setting : connectionString.split(u';')) {
        if (sameName(setting.section(u'=', 0, 0), key)) {
            const QString value = setting.section(u'=', 1).trimmed();
            return value.startsWith(u'{') && value.endsWith(u'}') ? value.sliced(1, value.size() - 2) : value;
        }
    }
    return {};
}

// Goes by how the statement begins; whatever is not recognised here counts as a write in run.
bool isQuery(const Sql& statement)
{
    const QStringView text = QStringView(statement.text()).trimmed();
    return text.startsWith(u"select", Qt::CaseInsensitive) || text.startsWith(u"with", Qt::CaseInsensitive) ||
           text.startsWith(u'(');
}

bool changesColumns(const Sql& statement)
{
    return statement.text().startsWith(QLatin1String("alter ")) || statement.text().startsWith(QLatin1String("drop "));
}

} // namespace

Database::Database(const QString& connectionString, MissingFile missing, const std::function<bool()>& whileLocked)
{
    if (const auto file = embeddedFile(connectionString)) {
        m_connection = connectToSqlite(*file, missing, whileLocked);
        m_dialect = &sqliteDialect();
    } else {
        // The engine is known only once connected, so a string that names no driver of PostgreSQL's, such as a
        // data source, may have to connect again to be watched as PostgreSQL wants.
        const bool namesPostgres = settingOf(connectionString, u"Driver").contains(u"PostgreSQL", Qt::CaseInsensitive);
        const QString guessed = namesPostgres ? postgresDialect().watchingTheLink(connectionString) : connectionString;
        m_connection = connectToOdbc(guessed);
        // An engine that does not name itself PostgreSQL is spoken to as SQL Server.
        m_dialect = m_connection->engineName().contains("PostgreSQL") ? &postgresDialect() : &sqlServerDialect();
        if (const QString wanted = m_dialect->watchingTheLink(connectionString); wanted != guessed)
            m_connection = connectToOdbc(wanted);
    }
    // These belong to the session, so they have to follow any second connect above.
    for (const QString& setting : m_dialect->sessionSettings())
        run(setting);
    if (const Sql question = m_dialect->readsSnapshots(); !question.isEmpty()) {
        try {
            m_dialect = &m_dialect->readingSnapshots(run(question).rows.firstOrBlank()["is_on"].flag());
        } catch (const DatabaseError&) { // a database that cannot be asked is read as one that waits
        }
    }
}

std::optional<QString> Database::embeddedFile(const QString& connectionString)
{
    if (!sameName(settingOf(connectionString, u"Driver"), u"Embedded"))
        return std::nullopt;
    return settingOf(connectionString, u"Database");
}

Answer Database::run(const Sql& statement)
{
    // Recorded before sending, so that after a failure this names the statement that failed.
    m_lastStatement = statement.text();
    if (m_watcher)
        m_watcher(statement);
    if (changesColumns(statement))
        m_knownColumns.clear();

    const bool writes = !isQuery(statement);
    // An engine that replaces letters raises no error for them, so a write has to be checked
    // before it is sent.
    if (writes && m_dialect->replacesLetters())
        requireStorable(statement);
    // Adds 1 for a write and 0 for a query, before sending, so writes that then fail are counted
    // as well.
    m_writesSent += writes;
    try {
        return send(statement);
    } catch (const DatabaseError& error) {
        if (!m_dialect->isLackingLetter(error))
            throw;
        // A query can simply be sent again, as a letter the database cannot hold matches no stored
        // text.
        if (!writes)
            return send(withoutLackingLetters(statement));
        // Throws an error that names the letters. If it finds none, the engine's own error is
        // passed on below.
        requireStorable(statement);
        throw;
    }
}

void Database::close()
{
    // The pointer is moved out first, so the connection is gone even if closing throws, and a
    // second close does nothing.
    if (const std::unique_ptr<Connection> connection = std::move(m_connection))
        connection->close();
}

Answer Database::send(const Sql& statement)
{
    // The connection is missing after close or after a failed rollback. 08003 is the standard
    // SQLSTATE for a connection that does not exist.
    if (!m_connection)
        throw DatabaseError("The connection is closed.", 0, "08003");
    return m_connection->run(statement);
}

bool Database::keepsLetter(const QString& letter)
{
    if (!m_keptLetters.contains(letter)) {
        bool kept = false;
        try {
            // Sends the letter through a varchar and compares what comes back. It uses send
            // because run would answer a lacking letter by calling withoutLackingLetters, which
            // leads back here, and would also overwrite the last statement.
            kept = send({"select cast(? as varchar(8000)) as kept", {letter}}).rows[0].at(0).text() == letter;
        } catch (const DatabaseError& error) {
            // Other errors, such as a lost link, say nothing about the letter, so they are passed
            // on and nothing is cached.
            if (!m_dialect->isLackingLetter(error))
                throw;
        }
        m_keptLetters[letter] = kept;
    }
    return m_keptLetters[letter];
}

QStringList Database::lackingLetters(const Value& value)
{
    QStringList lacking;
    const QString text = value.kind() == Kind::Text ? value.text() : QString();
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] < u'\x80')
            continue;
        // A letter outside the basic plane takes two code units. At position 0 such a letter moves
        // at to 1, and the loop's own step then goes on to 2.
        const QString letter = text.mid(at, text[at].isHighSurrogate() ? 2 : 1);
        at += letter.size() - 1;
        if (!lacking.contains(letter) && !keepsLetter(letter))
            lacking << letter;
    }
    return lacking;
}

void Database::requireStorable(const Sql& statement)
{
    constexpr int longestShown = 60;
    for (const Value& value : statement.parameters()) {
        if (const QStringList lacking = lackingLetters(value); !lacking.isEmpty())
            throw DatabaseError(QString("The database cannot store some letters of \"%1\": %2")
                                    .arg(value.text().left(longestShown), lacking.join(u' ')),
                                DatabaseError::raisedByProcedure);
    }
}

/// No stored text holds such a letter, nor the control character that takes its place.
Sql Database::withoutLackingLetters(const Sql& query)
{
    std::vector<Value> values = query.parameters();
    for (Value& value : values) {
        // The list is taken once from the original value, so replacing inside the loop does not
        // disturb it. If ë is lacking, "Zoë" becomes "Zo" followed by U+0001.
        for (const QString& letter : lackingLetters(value))
            value = value.text().replace(letter, QChar(1));
    }
    return {query.text(), values};
}

QStringList Database::names(const Sql& catalogue)
{
    QStringList all;
    for (const Row& row : run(catalogue).rows)
        all << row["name"].text().toLower();
    all.sort();
    all.removeDuplicates();
    return all;
}

QStringList Database::tables()
{
    return names(m_dialect->listTables());
}

QStringList Database::indexesOf(const QString& table)
{
    return names(m_dialect->listIndexes(unquoted(table)));
}

Columns Database::columnsOf(const QString& table)
{
    const QString name = unquoted(table);
    // Columns are read from the catalogue once per name, and again after an alter, a drop or a
    // rollback has cleared the cache.
    if (const auto known = m_knownColumns.constFind(name); known != m_knownColumns.cend())
        return *known;

    Columns columns;
    for (const Row& row : run(m_dialect->listColumns(name)).rows) {
        Column& column = columns.emplace_back(declaredColumn(row["name"].text(), row["type"].text()));
        column.notNull = row["not_null"].flag();
    }
    if (columns.empty()) { // let the engine say in its own words that the table is missing
        run("select * from " + quoted(name) + " where 1 = 0");
        // Reached only if the select above succeeds although the catalogue listed no columns.
        throw DatabaseError("The columns of " + name + " cannot be read.", 0);
    }
    return m_knownColumns[name] = columns;
}

QString Database::definition(const Column& column) const
{
    return quoted(column.name) + u' ' + m_dialect->columnType(column) + (column.notNull ? " not null" : "");
}

void Database::createTable(const QString& table, const Columns& columns)
{
    QStringList definitions;
    for (const Column& column : columns)
        definitions << definition(column);
    run("create table " + quoted(table) + " (" + definitions.join(", ") + ")");

    for (const Column& column : columns) {
        if (column.kind == Kind::RowVersion) {
            // These statements refer to the table, so they can run only after it has been created.
            for (const QString& statement : m_dialect->keepRowVersion(unquoted(table), column.name))
                run(statement);
        }
    }
}

void Database::copyColumns(const QString& from, const QString& to)
{
    // An empty answer means the dialect has no single statement for this, and the table is rebuilt
    // from its column list.
    if (const QString copy = m_dialect->copyColumns(unquoted(from), unquoted(to)); !copy.isEmpty())
        run(copy);
    else
        createTable(to, columnsOf(from));
}

void Database::addColumn(const QString& table, const Column& column)
{
    // The leading "alter " is also what tells run to forget the cached columns.
    run("alter table " + quoted(table) + " add " + definition(column));
}

void Database::createIndex(const QString& table, const Index& index)
{
    QStringList columns;
    for (const SortKey& key : sortKeys(index.columns))
        columns << quoted(key.column) + (key.descending ? " desc" : "");
    run("create index " + quoted(index.name) + " on " + quoted(table) + " (" + columns.join(", ") + ")");
}

void Database::dropIndex(const QString& table, const QString& index)
{
    // An index made by another tool may be named in capitals, which PostgreSQL tells apart.
    const ResultSet listed = run(m_dialect->listIndexes(unquoted(table))).rows;
    const Row* found = listed.find("name", unquoted(index));
    // An index that is not listed keeps the name given, which leaves the engine to report it.
    // Quotes inside a name are doubled below, so a"b is sent as "a""b".
    QString name = found ? (*found)["name"].text() : unquoted(index);
    run(m_dialect->dropIndex(unquoted(table), u'"' + name.replace(u'"', "\"\"") + u'"'));
}

Transaction::Transaction(Database& database) : m_database(database)
{
    try {
        for (const QString& statement : database.dialect().beginWriting())
            database.run(statement);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so whatever the
        // earlier statements began has to be undone here.
        rollBack();
        throw;
    }
}

Transaction::~Transaction()
{
    if (!m_committed)
        rollBack();
}

void Transaction::commit()
{
    m_database.run(m_database.dialect().commit());
    // Set only after the commit has succeeded; if it throws, the destructor still rolls back.
    m_committed = true;
}

void Transaction::rollBack() noexcept
{
    // Columns read during the transaction may describe changes that are now undone.
    m_database.m_knownColumns.clear();
    const QString failed = m_database.m_lastStatement;
    try {
        m_database.run(m_database.dialect().rollback());
    } catch (const DatabaseError&) {
        // The lock may still be held, and would stop every workstation. It goes with the connection.
        m_database.m_connection.reset();
    }
    // Puts back the statement that led here, so that error reports do not name the rollback
    // instead.
    m_database.m_lastStatement = failed;
}
