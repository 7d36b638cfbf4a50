/*
 * Exercises what depends on a real server: lost connections, encodings, schemas, deadlocks and
 * lock waits. The OwnServer tests start a private PostgreSQL server, fill it with setUpBooks and
 * crash it between actions or just before a chosen statement. They then check both the message and
 * the rows left behind, because the message must say truly whether something was stored. The last
 * two tests use the ordinary test database with a second connection that competes for locks.
 */
#include "tests/support/books.h"

#include "progs/core/delete_all_data.h"
#include "progs/fleet/default_year_jobs.h"
#include "progs/funcpr/posting_engine.h"
#include "setup/new_database.h"
#include "tests/support/private_server.h"

#include <QThread>

#include <thread>

using testing::AllOf;

/// What can go wrong only with a server, on one that the test may stop and reshape.
class OwnServer : public Books {
protected:
    void SetUp() override
    {
        if (!FreshDatabase::isOnPostgres())
            GTEST_SKIP() << "It needs a PostgreSQL server of its own.";
        // The server starts only after the check above, so a skipped test never launches one.
        server.emplace();
    }

    // Each test calls this itself and not through SetUp, because one of them must first create the
    // database that the books go into.
    static void setUpBooks()
    {
        ASSERT_TRUE(withDatabase([](Database& empty) { createDatabase(empty, 2024); }));
    }

    void crashBefore(const QString& beginning)
    {
        withDatabase([&](Database& open) {
            // The statement is matched by how its text begins. The lambda keeps its own copy of
            // beginning, since it is called after this function has returned.
            open.watchStatements([this, beginning](const Sql& statement) {
                if (statement.text().startsWith(beginning))
                    server->crash();
            });
        });
    }

    static bool addPlace(const QString& name) { return Insert_On_Sql("place", {{"place", name}}); }

    std::optional<PrivateServer> server;
};

TEST_F(OwnServer, AfterARestartWhatCanSafelyBeRepeatedGoesOnWithoutAWord)
{
    setUpBooks();
    const std::function<bool()> actions[] = {
        [] { return count("users") == 1; }, [] { return CreateCursor("slab").has("rent"); },
        [] { return AddUserDet("Route Master"); }, [] { return unitOfWork([] { return addPlace("AIRPORT"); }); }};
    for (const auto& action : actions) {
        // The crash falls between two actions, so no part of the next one has reached the server
        // and it can be started afresh.
        server->crash();
        EXPECT_TRUE(action());
        EXPECT_THAT(messages(), IsEmpty());
    }
    // One place and one user_det row make 2. An action carried out twice would make it 3.
    EXPECT_EQ(count("place") + count("user_det"), 2);
}

TEST_F(OwnServer, ALostLinkIsCalledSoAndSaysWhetherTheEntryMayBeStored)
{
    setUpBooks();
    const auto lostLink = [](const char* outcome) {
        return ElementsAre(AllOf(StartsWith("The link to the database server was lost."), HasSubstr(outcome),
                                 Not(HasSubstr("Unknown error")), Not(HasSubstr("Error Code : 0"))));
    };
    // Before the commit is sent, the server drops whatever the unit did. Once the commit is under
    // way the client cannot know whether it arrived, so the message must leave that open.
    const std::pair<const char*, const char*> cases[] = {
        {"select count", "Nothing was saved"}, {"delete", "Nothing was saved"}, {"commit", "may have been stored"}};
    for (const auto& [statement, outcome] : cases) {
        SCOPED_TRACE(statement);
        crashBefore(statement);
        // The results inside are ignored on purpose, so the later statements are still tried after
        // the link is lost. STATION must not slip in over a new connection as a write of its own.
        EXPECT_FALSE(unitOfWork([] {
            addPlace("AIRPORT");
            count("place");
            RunOnSql("delete from slab");
            addPlace("STATION");
            return true;
        }));
        EXPECT_THAT(messages(), lostLink(outcome));
        EXPECT_EQ(count("place"), 0);
    }

    crashBefore("insert"); // outside a unit a write is its own commit, and is never sent twice
    EXPECT_FALSE(addPlace("AIRPORT"));
    EXPECT_THAT(messages(), lostLink("may have been stored"));
    EXPECT_EQ(count("place"), 0);
}

TEST_F(OwnServer, ALetterThatTheEncodingLacksIsRefusedOnEveryRoadAndFindsNothing)
{
    // WIN1252 has é and € but not ₹. PostgreSQL allows an encoding other than the template's only
    // with template0, and the locale C goes with any encoding.
    ASSERT_TRUE(RunOnSql("create database narrow template template0 encoding 'WIN1252' locale 'C'"));
    server->workOn("narrow");
    setUpBooks();
    // The question mark is a trap: a conversion that replaces ₹ with ? would turn the search for
    // "Café €₹" below into this very name and find it.
    ASSERT_TRUE(addPlace("Café €?"));

    const std::function<bool()> roads[] = {[] { return addPlace("Café ₹"); },
                                           [] { return replaceValue("place", "place", "Café €?", "Café ₹"); },
                                           [] { return AddUserDet("Café ₹"); },
                                           [] {
                                               return AddTrans({.date = "10/05/2024"_at,
                                                                .book_type = "CP",
                                                                .ledger = "Cash",
                                                                .counterLedger = "Bank",
                                                                .particular = "Café ₹",
                                                                .debit = "5"_rs});
                                           }};
    for (const auto& road : roads) {
        EXPECT_FALSE(unitOfWork(road));
        EXPECT_EQ(messages().at(0), "The database cannot store some letters of \"Café ₹\": ₹");
    }
    EXPECT_EQ(count("place", keyIs("place", "Café €₹")), 0);
    EXPECT_THAT(rows("select place from place"), ElementsAre("Café €?"));
}

TEST_F(OwnServer, ALoginWithASchemaOfItsOwnSeesTheSharedTables)
{
    setUpBooks();
    // By default PostgreSQL looks first in a schema named after the login and creates new tables
    // there. From here on, a table name without its schema could miss the shared tables.
    ASSERT_TRUE(RunOnSql("create schema authorization current_user"));
    EXPECT_EQ(count(yearTable("mast", givenNextYear())), count(FinTable("mast")));

    addPlace("AIRPORT");
    conversation.answers = {true};
    Delete_Data_All();
    EXPECT_THAT(messages(), ElementsAre(_, "Data Deleted."));
    EXPECT_EQ(count("place"), 0);
}

TEST_F(OwnServer, ARentRunCutShortSaysWhichDaysItChargedAndGoesOnWhenTheYearIsChosenAgain)
{
    setUpBooks();
    const QDate today = GiveSQLDate();
    givenDriver("Ravi");
    givenIssue("A", "Ravi", today.addDays(-30), "500"_rs);
    // The rent is due from 14 days ago up to and including today, which makes 15 entries.
    Update_On_Sql("company", {{"auto_update_driver", true}, {"auto_update_driver_date", today.addDays(-14)}});
    withDatabase([&](Database& open) {
        // The entry for today minus 14 is the first, so the fourteenth is yesterday's. The crash
        // comes before it is written: 13 days stand, and the message must name yesterday as the
        // day to go on from.
        open.watchStatements([this, entries = 0](const Sql& statement) mutable {
            if (statement.text().startsWith("insert into " + FinTable("rent_entry") + " (") && ++entries == 14)
                server->crash();
        });
    });
    EXPECT_FALSE(runDefaultYearJobs());
    const QString said =
        QString("The link to the database server was lost. The rent of %1 to %2 was charged, but"
                " nothing of %3 was saved. Choose the year again to go on from %3.")
            .arg(dateText(today.addDays(-14)), dateText(today.addDays(-2)), dateText(today.addDays(-1)));
    // The usual sentence would be untrue here, as the days before the crash were already stored.
    EXPECT_THAT(messages(), ElementsAre(AllOf(StartsWith(said.toStdString()), Not(HasSubstr("Nothing was saved")))));
    EXPECT_EQ(count(FinTable("rent_entry")), 13);

    EXPECT_TRUE(runDefaultYearJobs());
    EXPECT_EQ(count(FinTable("rent_entry")), 15);
    // Each of the 15 entries has two lines, the driver's debit and the rental credit. More than 30
    // would mean that a day was charged twice.
    EXPECT_EQ(count("fatrns"), 30);
}

using Deadlocks = Books;

TEST_F(Deadlocks, AReaderThatIsChosenAsTheVictimReadsAgain)
{
    if (!FreshDatabase::isOnPostgres())
        GTEST_SKIP() << "Only PostgreSQL lets a query take locks of its own choosing.";
    // The other holds 2 and then wants 1; the reader takes 1 and waits for 2, so it waits first and is chosen.
    std::atomic<bool> holds = false;
    // The thread has a connection of its own, since two sessions are needed for a deadlock. It is
    // declared after holds, so it is joined before the flag it uses goes away.
    const std::jthread other([&] {
        Database open(database.connectionString());
        open.run("begin");
        open.run("select pg_advisory_xact_lock(2)::text as held");
        holds = true;
        // This gives the reader time to take 1 and begin its wait for 2 before the other asks for
        // 1.
        QThread::msleep(200);
        try {
            open.run("select pg_advisory_xact_lock(1)::text as held");
            open.run("commit");
        } catch (const DatabaseError&) {
            // Chosen itself on a machine so busy that the reader came late; its rollback lets the reader through.
        }
    });
    while (!holds)
        QThread::msleep(1);
    // The locks return void, which becomes empty text, so a successful second reading gives just
    // "read".
    EXPECT_EQ(ExecuteScallerStr("select pg_advisory_xact_lock(1)::text || pg_advisory_xact_lock(2)::text || 'read'"
                                " as done"),
              "read");
    EXPECT_THAT(messages(), IsEmpty());
}

using WriteLock = Books;

TEST_F(WriteLock, ASaveThatWaitedTooLongForAnotherWorkstationSaysSoAndThatNothingWasSaved)
{
    Database other(database.connectionString());
    // The transaction stays open to the end of the test and keeps its lock. Declared after the
    // connection, it also ends before the connection closes.
    Transaction saving(other);
    // The shorter wait, in milliseconds, is set on the program's own connection, because that is
    // the one that has to wait.
    if (FreshDatabase::isOnPostgres()) // SQL Server waits its 30 seconds
        RunOnSql("set lock_timeout = 200");
    else if (!FreshDatabase::isOnServer())
        RunOnSql("pragma busy_timeout = 200");
    EXPECT_FALSE(unitOfWork([] { return Insert_On_Sql("place", {{"place", "AIRPORT"}}); }));
    EXPECT_THAT(messages(), ElementsAre("Another workstation is still saving. Nothing was saved. Please try again."));
    EXPECT_EQ(count("place"), 0);
}
