/*
 * Drives the program as separate workstation processes that share one database, and checks what
 * the database holds after they are killed, cut off or made to save at the same moment. The usual
 * path is to open a screen, type an entry, let the save run up to a chosen statement, disturb the
 * process, its link or the server there, and then either resume or press again. What the
 * workstations said is then compared with what the tables contain. The tests of lost links put a
 * proxy between workstation and server through a configuration folder, and the last test instead
 * holds eight stations at the same point and releases them together.
 */
#include "tests/whole/small_fleet.h"

#include "progs/funcpr/settings.h"
#include "setup/new_database.h"
#include "tests/support/link_proxy.h"
#include "tests/support/private_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <deque>
#include <random>

using testing::IsSupersetOf;

class Workstations : public SmallFleet {
protected:
    /// The receipt is told from the others by its manual number.
    static void typeReceipt(Workstation& station, int mark)
    {
        // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well. Nothing is saved yet: the entry stays on the screen for the
        // caller to save.
        station.press("Add").enter(receipt.head).enter({{"Man.Rec.No.", QString::number(mark)}, {"Discount", "20"}});
        ASSERT_THAT(station.finish(), IsEmpty());
    }

    // These are the numbers really stored, as text, so they compare directly with marks noted
    // through std::to_string.
    static Texts marks() { return rows("select man_rec_no from " + FinTable("payment_receipt")); }

    /// Each has its four posting lines and its line in the log, and there is nothing of a receipt that is not there.
    static void expectWholeReceipts()
    {
        // Voucher 7 must give "7|4" on both sides, so a missing line, a surplus line or a posting
        // without a receipt all show up. This holds only while nothing but receipts has been
        // posted.
        EXPECT_EQ(rows("select ref_no, count(*) as lines from fatrns group by ref_no order by ref_no"),
                  rows("select voucher_no, 4 as lines from " + FinTable("payment_receipt") + " order by voucher_no"));
        EXPECT_EQ(count("user_det", "notes like 'Payment Receipt Added%'"), std::ssize(marks()));
        EXPECT_THAT(brokenDocuments(), IsEmpty());
    }

    /// A folder whose kor.config reaches the test's database through the proxy.
    static std::unique_ptr<QTemporaryDir> reachingThrough(const LinkProxy& proxy)
    {
        // The folder is deleted together with this object, so the caller must keep it for as long
        // as the workstation may read it.
        auto folder = std::make_unique<QTemporaryDir>();
        QFile config(folder->filePath(configFile));
        if (!config.open(QIODevice::WriteOnly) ||
            config.write(("ConnectingString=" + proxy.connectionString()).toUtf8()) <= 0)
            throw std::runtime_error("The workstation's folder cannot be written.");
        // Returning also closes the file, which writes out what QFile still buffers before a
        // workstation can start.
        return folder;
    }

    // Gives each value held by more than one row: 4, 5, 5 yields only 5.
    static Texts repeated(const QString& table, const QString& column)
    {
        return rows("select " + column + " from " + FinTable(table) + " group by " + column + " having count(*) > 1");
    }
};

TEST_F(Workstations, OneKilledWhileSavingLosesNothingThatWasConfirmed)
{
    const int kills = FreshDatabase::isOnServer() ? 10 : 100;
    constexpr int beyondTheLastStatement = 36;
    DisConnectFromSQL(); // so that each process finds the file as the last one left it

    std::mt19937 random(2024);
    std::deque<Workstation> stations(3); // the next ones start while this one works
    Texts confirmed;
    int cutShort = 0;
    for (int mark = 1; mark <= kills; ++mark) {
        Workstation& station = stations.front();
        ASSERT_NO_FATAL_FAILURE(typeReceipt(station.open(receipt.screen), mark));
        // The remainder is 0 to 35, so the stop is 1 to 36. A stop past the last statement makes
        // saveUpTo return false, and the save has then run to its end.
        const int stopAt = int(1 + random() % beyondTheLastStatement);
        if (!station.saveUpTo(mark == 1 ? 10 * beyondTheLastStatement : stopAt)) { // one at least is confirmed
            ASSERT_THAT(station.finish(), IsEmpty());
        } else if (mark % 2 == 0) { // between two statements
            // This save is never resumed, so its receipt can't have been committed.
            ++cutShort;
        } else { // in the middle of some later one, or of the commit
            station.resume();
            QThread::usleep(random() % 2000);
        }
        if (station.kill())
            confirmed.push_back(std::to_string(mark));
        // The reference `station` dangles from here on, so the kill and its answer must come
        // first.
        stations.pop_front();
        stations.emplace_back();
    }

    EXPECT_THAT(confirmed, Not(IsEmpty()));
    // More may be stored than was confirmed, since a process can die after its commit but before
    // it says so. The reverse would be a lost receipt.
    EXPECT_THAT(marks(), IsSupersetOf(confirmed));
    EXPECT_GT(cutShort, 0);
    // With 100 kills of which 40 were cut short, at most 60 receipts may exist.
    EXPECT_LE(std::ssize(marks()), kills - cutShort);
    expectWholeReceipts();
}

TEST_F(Workstations, OneWhoseServerCrashesKeepsItsEntryAndSavesItAfterwards)
{
    if (!FreshDatabase::isOnPostgres())
        GTEST_SKIP() << "It needs a PostgreSQL server of its own.";
    // Declared before the station, so that it is destroyed after it.
    PrivateServer server;
    ASSERT_TRUE(withDatabase([](Database& empty) { createDatabase(empty, 2024); }));
    givenSmallFleet();

    Workstation station;
    station.open(receipt.screen);
    Texts confirmed;
    // The stops are 3, 7, 11 and so on, until one lies beyond the last statement. In that last
    // round the crash follows a finished save, whose receipt must survive it.
    for (int statement = 3; statement < 100; statement += 4) {
        SCOPED_TRACE("statement " + std::to_string(statement));
        ASSERT_NO_FATAL_FAILURE(typeReceipt(station, statement));
        const bool isMidway = station.saveUpTo(statement);
        // The test's own link would die with the server, so it is dropped first and marks() does
        // not query over a dead one.
        DisConnectFromSQL();
        server.crash();
        if (isMidway) {
            station.resume();
            ASSERT_THAT(station.finish(), Contains(HasSubstr("The link to the database server was lost.")));
            ASSERT_EQ(marks(), confirmed);
            // Nothing is typed again: the second save must succeed with what the screen still
            // holds.
            station.press("Save");
        }
        ASSERT_THAT(station.finish(), IsEmpty());
        confirmed.push_back(std::to_string(statement));
        if (!isMidway)
            break;
    }
    EXPECT_EQ(marks(), confirmed);
    expectWholeReceipts();
}

TEST_F(Workstations, OneThatVanishesInTheMiddleOfASaveHoldsTheOthersUpForAMinuteAtMost)
{
    if (!FreshDatabase::isOnPostgres())
        GTEST_SKIP() << "SQL Server ends such a session by its own keepalive, which the proxy would answer.";
    LinkProxy proxy(database.connectionString());
    const auto folder = reachingThrough(proxy);
    Workstation station(folder->path());
    ASSERT_NO_FATAL_FAILURE(typeReceipt(station.open(receipt.screen), 1));
    ASSERT_TRUE(station.saveUpTo(3)); // with the write lock
    // Frozen before the kill, so that the end of the process does not reach the server and its
    // session keeps the lock.
    proxy.freeze();
    station.kill();

    // Each try waits 30 seconds for the lock.
    for (int tries = 1; !unitOfWork([] { return Insert_On_Sql("place", {{"place", "AIRPORT"}}); }); ++tries) {
        ASSERT_THAT(messages(),
                    ElementsAre("Another workstation is still saving. Nothing was saved. Please try again."));
        // Three refusals are tolerated, about 90 seconds of waiting; a fourth fails the test.
        ASSERT_LT(tries, 4) << "The lost workstation still holds the lock.";
    }
    EXPECT_THAT(marks(), IsEmpty());
}

TEST_F(Workstations, OneWhoseServerVanishesInTheMiddleOfASaveSaysSoAndSavesAfterwards)
{
    if (!FreshDatabase::isOnPostgres())
        GTEST_SKIP() << "Only PostgreSQL's driver is told how to watch the link.";
    if (!LinkProxy::canLoseAnswers())
        GTEST_SKIP() << "Making a connection vanish without a word needs CAP_NET_ADMIN.";
    LinkProxy proxy(database.connectionString());
    const auto folder = reachingThrough(proxy);
    Workstation station(folder->path());
    ASSERT_NO_FATAL_FAILURE(typeReceipt(station.open(receipt.screen), 1));
    ASSERT_TRUE(station.saveUpTo(5));
    // Set while the station is still halted, or the answer could get through before the proxy is
    // ready.
    proxy.loseNextAnswer();
    station.resume(); // a workstation that hears nothing is given up after three minutes
    ASSERT_THAT(
        station.finish(),
        ElementsAre(StartsWith("The link to the database server was lost. Nothing was saved. Please try again.")));
    EXPECT_THAT(marks(), IsEmpty());

    station.press("Save");
    EXPECT_THAT(station.finish(), IsEmpty());
    EXPECT_THAT(marks(), ElementsAre("1"));
    expectWholeReceipts();
}

TEST_F(Workstations, EightAtOnceRepeatNoNumberChargeNoDayTwiceAndOverdrawNoStock)
{
    constexpr int daysOfRent = 20;
    // Counts today as one of the 20 days: if today is the 20th, the first is the 1st.
    const QDate firstDay = GiveSQLDate().addDays(1 - daysOfRent);
    Update_On_Sql("company", {{"auto_update_driver", true}, {"auto_update_driver_date", firstDay}});

    std::deque<Workstation> stations(8);
    // Answers what was said. None presses before all are ready, and those that are refused stay in `working`.
    const auto pressTogether = [](std::vector<Workstation*>& working, const QString& button) {
        for (Workstation* station : working)
            EXPECT_THAT(station->finish(), IsEmpty());
        for (Workstation* station : working)
            station->press(button);
        Texts said;
        // The predicate also waits for each station and collects its words. A station that said
        // nothing has saved and drops out, so a second call presses only for those refused.
        std::erase_if(working, [&](Workstation* station) {
            const Texts refusal = station->finish();
            said.insert(said.end(), refusal.begin(), refusal.end());
            return refusal.empty();
        });
        return said;
    };
    const auto allOpen = [&](const QString& screen) {
        std::vector<Workstation*> all;
        // The pointers stay valid because `stations` neither grows nor shrinks after this.
        for (Workstation& station : stations)
            all.push_back(&station.open(screen));
        return all;
    };

    const struct {
        Typing typing;
        QString number;
        std::string taken;
        Texts stillRefused;
    } races[] = {{receipt, "Receipt No.", "Receipt No. already entered.", {}},
                 {cashVoucher, "Voucher No", "Voucher No. already exists.", {}},
                 {stockIssue, "Voucher No", "vouch_no Already Exists.",
                  Texts(3, "Invalid Qty in Item : OIL. Current Stock is : 0.00")}};
    for (const auto& [typing, number, taken, stillRefused] : races) {
        SCOPED_TRACE(typing.screen.toStdString());
        std::vector<Workstation*> working = allOpen(typing.screen);
        for (Workstation* station : working) {
            station->press("Add").enter(typing.head);
            if (!typing.line.empty())
                station->enterFirstLine(typing.line);
        }
        // All were proposed the same number, which only one can have. The others then take numbers of their own.
        ASSERT_EQ(pressTogether(working, "Save"), Texts(7, taken));
        // The seven refused stations take 2 to 8, so none of them collides again.
        for (int own = 2; Workstation * station : working)
            station->enter({{number, QString::number(own++)}});
        // For the stock issue, one station saved in the first round and four save now, which uses
        // up the stock; the other three are refused.
        ASSERT_EQ(pressTogether(working, "Save"), stillRefused);
    }
    std::vector<Workstation*> working = allOpen("set_year_f");
    EXPECT_THAT(pressTogether(working, "Set"), IsEmpty());

    const qint64 days = count(FinTable("rent_entry"));
    EXPECT_GE(days, daysOfRent); // midnight may have passed
    for (const auto& [table, column] : {std::pair{"payment_receipt", "voucher_no"},
                                        {"payment_receipt", "rec_sl_no"},
                                        {"books_cp", "ref_no"},
                                        {"books_cp", "sref_no"},
                                        {"sales", "vouch_no"},
                                        {"rent_entry", "entry_no"},
                                        {"rent_entry", "entry_dt"}})
        EXPECT_THAT(repeated(table, column), IsEmpty()) << table << ' ' << column;
    // One debit line is expected for each document, so these are counts of documents. Five stock
    // issues are the 1 + 4 that found stock, and rent has one for each entry counted above.
    EXPECT_THAT(
        rows(
            "select book_type, count(*) as documents from fatrns where drcr = 'Dr' group by book_type order by book_type"),
        ElementsAre("CP|8", "DR|8", "RE|" + std::to_string(days), "SI|5"));
    EXPECT_THAT(rows("select qoh from " + FinTable("item1")), ElementsAre("0.00"));
    EXPECT_THAT(brokenDocuments(), IsEmpty());
}
