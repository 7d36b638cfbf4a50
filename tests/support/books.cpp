/*
 * Gives the other tests a session in the year 2024-2025, a listener in place of the screen,
 * helpers that put in rows with usable defaults, and readers that turn rows into plain lines. Rows
 * are written through the program's own Insert_On_Sql and AddTrans. Construction sets the
 * messenger, then the session, then the year; destruction fails the test for a message it did not
 * take up or an answer that was not used, and gives the old messenger back.
 */
#include "tests/support/books.h"

#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/core/users.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/schema/schema.h"

namespace {

class Listener : public Messenger {
public:
    explicit Listener(Conversation& conversation) : m_conversation(conversation) {}

    void message(const QString& text) override { m_conversation.said.push_back(text.toStdString()); }
    bool question(const QString& text, Preselect) override { return m_conversation.answer(text); }
    void status(const QString& text) override
    {
        if (!text.isEmpty())
            m_conversation.statuses.push_back(text.toStdString());
    }
    void statusAndWait(const QString& text) override { message(text); }
    void progress(const QString&) override {}
    void longText(const QString&, const QString& text) override { message(text); }

private:
    Conversation& m_conversation;
};

QString plainText(const Value& value)
{
    if (value.kind() == Kind::DateTime && value.dateTime().isMidnight())
        return dateText(value.date());
    return value.kind() == Kind::Flag ? QString::number(value.whole()) : value.text();
}

// Where both rows have a column, more wins, since it is copied last. Columns that just more has
// are added before the row is made: km 0 with km 9500 and mdt_km 100 gives 9500 and 100.
Row merged(const Row& row, const Row& more)
{
    ResultSet both(row.columns());
    for (const Column& column : more.columns()) {
        if (!both.has(column.name))
            both.addColumn(column);
    }
    both.appendFrom(row).copyFrom(more);
    return both[0];
}

} // namespace

// GoogleTest calls these overloads to show a value in a failed expectation. It finds them by the
// argument's type, so they stand outside the unnamed namespace above.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const Value& value, std::ostream* out)
{
    *out << (value.isNull() ? "NULL" : value.text().toStdString());
}

void PrintTo(Money amount, std::ostream* out)
{
    PrintTo(Value(amount), out);
}

void PrintTo(const DateTime& moment, std::ostream* out)
{
    PrintTo(Value(moment), out);
}

Money operator""_rs(const char* text, size_t)
{
    return Money::parse(QString(text)).value();
}

DateTime operator""_at(const char* text, size_t size)
{
    const QString given(text);
    // Ten characters of date, a separator, then the time: "10/05/2024 15:30:00" splits into
    // 10/05/2024 and 15:30:00. A text without a time means midnight.
    return {QDate::fromString(given.left(10), "dd/MM/yyyy"),
            size > 10 ? QTime::fromString(given.mid(11)) : QTime(0, 0)};
}

QDate operator""_day(const char* text, size_t size)
{
    return operator""_at(text, size).date();
}

Texts linesOf(const ResultSet& rows)
{
    Texts lines;
    for (const Row& row : rows) {
        QStringList values;
        for (size_t i = 0; i < row.columns().size(); ++i)
            values << plainText(row.at(i));
        lines.push_back(values.join(u'|').toStdString());
    }
    return lines;
}

bool Conversation::answer(const QString& question)
{
    // The question is recorded among the messages, so a test has to expect it as well as answer
    // it. Answers are used up from the front; when none is left the test fails and the program is
    // told no.
    said.push_back(question.toStdString());
    if (answers.empty()) {
        ADD_FAILURE() << "The test has no answer to: " << question.toStdString();
        return false;
    }
    const bool given = answers.front();
    answers.erase(answers.begin());
    return given;
}

Books::Books() : m_outerMessenger(messenger()), m_listener(std::make_unique<Listener>(conversation))
{
    setMessenger(m_listener.get());
    // Replaces the session whole, so nothing chosen in an earlier test lasts into this one. The
    // listener is already in place and catches whatever workInYear says.
    state() = {._user = superUser};
    workInYear("2024-2025");
}

Books::~Books()
{
    EXPECT_THAT(conversation.said, IsEmpty()) << "The program said more than the test expected.";
    EXPECT_THAT(conversation.answers, IsEmpty()) << "A question that the test expected was not asked.";
    // Must happen before m_listener is destroyed with the other members, or the program would keep
    // a pointer to it.
    setMessenger(&m_outerMessenger);
}

qint64 Books::count(const QString& table, const Sql& condition)
{
    return ExecuteScaller("select count(*) as found from " + quoted(table) + where(condition)).whole();
}

Texts Books::postings(const QString& documentKey)
{
    Texts lines;
    for (const Row& line : UseTable("fatrns", keyIs("ref_no1", documentKey), "auto_e_no")) {
        EXPECT_THAT(line["e_no"].text().toStdString(), StartsWith(documentKey.toStdString() + "/")) << "not numbered";
        lines.push_back(
            (line["ac_desc"].text() + u' ' + line["drcr"].text() + u' ' + line["amount"].text()).toStdString());
    }
    return lines;
}

Texts Books::userLog()
{
    // The log keeps no order within a second, but both engines scan a table that only grows as it was written.
    return rows("select notes from user_det");
}

Texts Books::everything()
{
    QStringList tables;
    withDatabase([&](Database& open) { tables = open.tables(); });
    Texts all;
    for (const QString& table : tables) {
        // The name goes in even for an empty table, so a table made or dropped shows as a
        // difference. Sorting below takes away the order in which the engine returns rows.
        all.push_back(table.toStdString());
        for (const std::string& line : rows("select * from " + quoted(table)))
            all.push_back(table.toStdString() + ": " + line);
    }
    std::sort(all.begin(), all.end());
    return all;
}

void Books::insert(const QString& table, const Row& row, const Row& more)
{
    const schema::Table* known = schema::findTable(table);
    // A table of the schema goes by its stored name, which depends on the chosen company path;
    // another name is used as given. A failure here leaves just this helper, and the test goes on.
    ASSERT_TRUE(Insert_On_Sql(known ? known->storedName(state()._comp_path) : table, merged(row, more)));
}

void Books::givenLedger(const QString& name, const QString& subGroup, const Row& more)
{
    const QString code = UseTable("group_sh", keyIs("grsubdesc", subGroup))[0]["code1"].text();
    // The new number is the first two characters of the group's code followed by one more than the
    // ledgers already under them: with 12 and three such ledgers, 124.
    const qint64 number = count(FinTable("mast"), {"aac_no like ?", {code.left(2) + "%"}}) + 1;
    insert("mast",
           {{"ac_desc", name},
            {"grsubdesc", subGroup},
            {"code1", code},
            {"aac_no", code.left(2) + QString::number(number)},
            {"y_obal", 0},
            {"drcr", ""},
            {"bank_acc", false},
            {"veh_exp", false},
            {"flag", false},
            {"account_no", accountOfNewLedger(name)}},
           more);
}

void Books::givenBranch(qint64 code, const QString& name, const Row& more)
{
    insert("branch",
           {{"br_code", code}, {"branch", name}, {"cash_ac", "Cash"}, {"bank_ac", "Bank"}, {"credit_ac", "Bank"}},
           more);
    insert("branch_user", {{"br_code", code}, {"user_id", superUser}});
}

void Books::givenVehicle(const QString& number, const Row& more)
{
    insert("vehicle",
           {{"veh_no", number}, {"owned_by", "OWN"}, {"tran_name", ""}, {"br_code", 1}, {"veh_type", "SEDAN"}}, more);
}

void Books::givenDriver(const QString& name, const Row& more)
{
    givenLedger(name, "DRIVER");
    insert("driver",
           {{"driver", name}, {"driver_id", GiveNewRecId("driver", "driver_id")}, {"br_code", 1}, {"working", true}},
           more);
}

void Books::givenIssue(const QString& vehicle, const QString& driver, const DateTime& issued, Money rent,
                       const Row& more)
{
    insert("veh_issue",
           {{"veh_no", vehicle}, {"driver", driver}, {"iss_dt", issued}, {"slab", "DAILY"}, {"rent", rent}}, more);
}

void Books::givenEntry(const QString& book_type, qint64 number, const DateTime& date, const QString& debited,
                       const QString& credited, Money amount, qint64 branch)
{
    ASSERT_TRUE(AddTrans({.date = date,
                          .book_type = book_type,
                          .ledger = debited,
                          .counterLedger = credited,
                          .debit = amount,
                          .ref_no = number,
                          .br_code = branch}));
    // Comes second because it numbers what AddTrans has just posted; postings() fails on a line
    // whose e_no does not begin with the document's key.
    ASSERT_TRUE(AddTrans_E_no(documentKey(book_type, number), date));
}

QString Books::givenNextYear()
{
    const Row last = UseTable("fin_year", {}, "fin_year").back();
    // "2024-2025" gives 2025, and so the year 2025-2026. The session is not moved into it; the
    // caller gets the new code.
    const int beginning = last["fin_year"].text().right(4).toInt();
    insert("fin_year", {{"fin_year", QString("%1-%2").arg(beginning).arg(beginning + 1)}, {"defa_comp", false}});
    const QString code = codeOfYearBeginning(beginning);
    EXPECT_TRUE(unitOfWork([&] { return createYearTables(last["fin_code"].text(), code); }));
    return code;
}

void Books::moveYearToToday()
{
    const int beginning = yearBeginning(GiveSQLDate());
    const QString year = QString("%1-%2").arg(beginning).arg(beginning + 1);
    // The year's row is renamed while state() still holds the old name to find it by; workInYear
    // then looks it up under the new one.
    replaceValue("fin_year", "fin_year", state()._fin_year, year);
    state()._sys_date = GiveSQLDate();
    workInYear(year);
}

void Books::workInYear(const QString& fin_year)
{
    chooseYear(UseTable("fin_year", keyIs("fin_year", fin_year))[0]);
}

void Books::workAs(const QString& user, const QStringList& screens, const std::vector<qint64>& branches,
                   qint64 entryDays)
{
    const Row row{{"user_id", user}, {"details", ""}, {"entry_days", entryDays}};
    insert("users", row);
    // Rights and branches go in before logIn, so they are there when the user's session begins.
    for (const QString& screen : screens) {
        insert("users_r", {{"user_id", user},
                           {"f_name", screen.toUpper()},
                           {"flag", true},
                           {"add_flag", true},
                           {"edit_flag", true},
                           {"del_flag", true}});
    }
    for (const qint64 branch : branches)
        insert("branch_user", {{"br_code", branch}, {"user_id", user}});
    ASSERT_TRUE(logIn(row));
}

void Books::failStatement(const QString& containing, int nth)
{
    withDatabase([&](Database& open) {
        open.watchStatements([containing, left = nth](const Sql& statement) mutable {
            QString text = statement.text(); // SQL Server has words of its own for two steps
            text.replace("Exec AddTrans", "insert into fatrns").replace("select * into", "create table");
            // left reaches 0 at the nth match and goes below it afterwards, so one statement fails
            // and later ones run. The replacements above let a test name a step once for both
            // engines.
            if (text.contains(containing, Qt::CaseInsensitive) && --left == 0)
                throw DatabaseError("The test made this statement fail.", 1);
        });
    });
}

std::vector<unsigned> randomSeeds(std::vector<unsigned> fixed)
{
    const QString given = qEnvironmentVariable("DRAVONA_RANDOM_SEEDS");
    if (given.isEmpty())
        return fixed;
    std::vector<unsigned> chosen;
    // A list such as 3,10-12 gives 3, 10, 11 and 12. A part without a dash is its own beginning
    // and end; a range that runs backwards gives nothing.
    for (const QString& part : given.split(u',', Qt::SkipEmptyParts)) {
        const QStringList range = part.split(u'-');
        for (unsigned seed = range.front().toUInt(); seed <= range.back().toUInt(); ++seed)
            chosen.push_back(seed);
    }
    return chosen;
}
