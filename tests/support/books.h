#pragma once

#include "progs/funcpr/row_builders.h"
#include "tests/support/fresh_database.h"

#include <gmock/gmock.h>

using testing::_;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);
void PrintTo(Money amount, std::ostream* out);
void PrintTo(const DateTime& moment, std::ostream* out);

using Texts = std::vector<std::string>;

/// "1250.50"_rs
Money operator""_rs(const char* text, size_t size);
/// "10/05/2024"_at or "10/05/2024 15:30:00"_at
DateTime operator""_at(const char* text, size_t size);
/// "10/05/2024"_day
QDate operator""_day(const char* text, size_t size);

/// Each row as one line, its values between bars: "Cash|500.00|10/05/2024". Midnight is left out, flags are 0 or 1.
Texts linesOf(const ResultSet& rows);
/// The seeds of a test that works at random: those that DRAVONA_RANDOM_SEEDS names ("100-199,250"), or else the fixed
/// ones.
std::vector<unsigned> randomSeeds(std::vector<unsigned> fixed);

/// What the program has said, and the answers that wait for its questions.
struct Conversation {
    Texts said;     ///< messages, questions and the status texts that wait for a key
    Texts statuses; ///< status texts that do not wait
    std::vector<bool> answers;

    /// Records a question and gives the next answer; the test fails when there is none.
    bool answer(const QString& question);
};

/// A test of the rules, without screens: a fresh database, with SUPER working in the year 2024-2025.
/// It fails when the program has said something that the test never looked at.
class Books : public testing::Test {
protected:
    Books();
    ~Books() override;

    /// What was said since the last call.
    Texts messages() { return std::exchange(conversation.said, {}); }
    Texts statuses() { return std::exchange(conversation.statuses, {}); }

    // Looking at the database.

    static Texts rows(const Sql& query) { return linesOf(requireRows(query)); }
    static qint64 count(const QString& table, const Sql& condition = {});
    /// A document's posting lines in their order: "Cash Dr 500.00".
    static Texts postings(const QString& documentKey);
    static Texts userLog();
    /// Every row of every table, to show that nothing has changed.
    static Texts everything();

    // Putting rows into it, as if they had been entered earlier. `more` gives further columns.

    /// A per-year table is that of the chosen year.
    static void insert(const QString& table, const Row& row, const Row& more = {});
    static void givenLedger(const QString& name, const QString& subGroup, const Row& more = {});
    /// On the ledgers "Cash" and "Bank", with SUPER among its users.
    static void givenBranch(qint64 code, const QString& name, const Row& more = {});
    /// An own vehicle of branch 1.
    static void givenVehicle(const QString& number, const Row& more = {});
    /// A working driver of branch 1 with the next id, and the driver's ledger.
    static void givenDriver(const QString& name, const Row& more = {});
    /// An open issue under the scheme "DAILY".
    static void givenIssue(const QString& vehicle, const QString& driver, const DateTime& issued, Money rent,
                           const Row& more = {});
    /// A numbered two-sided entry.
    static void givenEntry(const QString& book_type, qint64 number, const DateTime& date, const QString& debited,
                           const QString& credited, Money amount, qint64 branch = 1);
    /// Adds the year after the last one and answers its code.
    static QString givenNextYear();

    /// Makes the chosen year the one that today lies in.
    static void moveYearToToday();
    static void workInYear(const QString& fin_year);
    /// Logs in as a new user with every right on those screens, who works on those branches.
    static void workAs(const QString& user, const QStringList& screens = {}, const std::vector<qint64>& branches = {},
                       qint64 entryDays = 0);

    /// Makes the nth statement from now on that contains the text fail, once.
    static void failStatement(const QString& containing, int nth = 1);

    FreshDatabase database;
    Conversation conversation;

private:
    Messenger& m_outerMessenger;
    std::unique_ptr<Messenger> m_listener;
};
