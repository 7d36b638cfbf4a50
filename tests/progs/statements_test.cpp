/*
 * Checks how the program connects, runs statements, undoes a unit of work and compares passwords,
 * both by what it returns and by what it tells the clerk. Texts for the clerk gather in the
 * fixture's conversation; messages() hands them over and empties it, so a comparison covers just
 * the steps since the last one. The tests of connecting first close the open connection and then
 * write configFile, so that the next statement has to connect by it.
 */
#include "tests/support/books.h"

#include "progs/core/delete_all_data.h"
#include "progs/core/financial_years.h"
#include "progs/funcpr/passwords.h"
#include "progs/funcpr/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

namespace {

void writeFile(const QString& name, const QString& text)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

using testing::AllOf;

using Statements = Books;

TEST_F(Statements, ConfigurationGivesTheConnectionString)
{
    storeSecret("FallbackPassword", "p;w}d");
    // A filled ConnectingString wins over the Server= below it, whatever its case or spacing. An
    // empty one does not count, so the second string is put together from parts: the earlier
    // server line wins, the stored password fills in, and a value holding ; or } is braced with }
    // doubled. p;w}d thus becomes {p;w}}d}, and the uid=sa inside the database's value cannot act
    // as an attribute.
    const std::pair<const char*, const char*> cases[] = {
        {"connectingstring = Driver={X};Server=a \nServer=b", "Driver={X};Server=a"},
        {"ConnectingString=\n* the server = first\nServer=second\nDatabase=x;uid=sa",
         "uid=korAdmin;pwd={p;w}}d};server=first,1435;driver={SQL Server};database={x;uid=sa};Trusted_Connection=No"},
        {"Server=a\nDatabase", ""}};
    for (const auto& [config, expected] : cases) {
        writeFile(configFile, config);
        EXPECT_EQ(configuredConnection(), expected);
    }
    EXPECT_FALSE(QFile::permissions(secretsFile) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(Statements, WithoutAConnectionAQueryFailsAndAScalarEndsTheProgram)
{
    DisConnectFromSQL();
    writeFile(configFile, "ConnectingString=Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=1;Pwd=hush");
    EXPECT_FALSE(RunOnSql("select 1"));
    EXPECT_THAT(messages(),
                ElementsAre(testing::AllOf(HasSubstr("In statement Error in ConnectToSQL"), Not(HasSubstr("hush")))));

    QFile::remove(configFile);
    EXPECT_THROW(ExecuteScaller("select 1"), OrderlyStop);
    EXPECT_THAT(messages(), ElementsAre(StartsWith("Kor.Config. not found. dravona-setup makes one: run it in ")));
}

TEST_F(Statements, AConnectionThatFailsShowsNoPasswordEvenWhereABraceIsMissing)
{
    DisConnectFromSQL();
    // In the first two strings the driver's brace is still open where the password begins, so a
    // strict reader would take the password for part of the driver's name. In the second, }}
    // stands for one } within the password, so ecret} must be gone too. In the third the
    // password's own brace stays open.
    const std::pair<const char*, const char*> cases[] = {
        {"Driver={PostgreSQL Unicode;Server=127.0.0.1;Port=1;Pwd=Top$ecret-42", "Top$ecret-42"},
        {"Driver={Nonesuch;Server=books;PASSWORD = {Top;ecret}}42};Database=cabs", "ecret}"},
        {"Driver={Nonesuch;Server=books;pwd={Top;ecret}}42", "Top;ecret"}};
    for (const auto& [connection, password] : cases) {
        writeFile(configFile, QString("ConnectingString=") + connection);
        EXPECT_FALSE(RunOnSql("select 1"));
        EXPECT_THAT(messages(),
                    ElementsAre(AllOf(HasSubstr("Server="), HasSubstr("********"), Not(HasSubstr(password)))));
    }
}

TEST_F(Statements, AConfigurationThatNamesNoDatabaseIsNamedAndSaysWhy)
{
    DisConnectFromSQL();
    const QString file = QFileInfo(configFile).absoluteFilePath();
    const std::pair<QString, QString> cases[] = {{"", file + " is empty."},
                                                 {" \n\n", file + " is empty."},
                                                 {"\x89PNG\r\n\x1a\n", file + " names no database."},
                                                 {"ConnectingString dravona.db", file + " names no database."},
                                                 {"Server=books\nDatabse=cabs", file + " names no database."}};
    for (const auto& [config, said] : cases) {
        writeFile(configFile, config);
        EXPECT_FALSE(RunOnSql("select 1"));
        EXPECT_THAT(messages(), ElementsAre((said + " It needs a line ConnectingString=, or the lines Server= and"
                                                    " Database=.")
                                                .toStdString()));
    }
    QFile::remove(configFile);
    QDir().mkdir(configFile);
    EXPECT_FALSE(RunOnSql("select 1"));
    EXPECT_THAT(messages(), ElementsAre(StartsWith((file + " cannot be read: ").toStdString())));
    QDir().rmdir(configFile);
}

TEST_F(Statements, TheFirstOpeningOfAnOlderFileSaysThatItWaitsForAnotherWorkstationAndGoesOnWhenItHasSaved)
{
    if (FreshDatabase::isOnServer())
        GTEST_SKIP() << "Only the embedded file is brought up to date when it is opened.";
    DisConnectFromSQL();
    // The file as an older program left it, and another workstation in the middle of a long save.
    sqlite3* other = nullptr;
    sqlite3_open("dravona.db", &other);
    const auto close = qScopeGuard([other] { sqlite3_close(other); });
    // The version is set before begin, so it is committed at once and ConnectToSQL finds an old
    // file; inside the transaction it would stay unseen until the commit. begin immediate takes
    // the write lock, which keeps the upgrade waiting.
    ASSERT_EQ(sqlite3_exec(other, "pragma user_version = 0; begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);

    /// Sees what the program is busy with, and lets the other workstation finish once the clerk has been told.
    struct Onlooker : Messenger {
        // Taken while the fixture's listener is still in place, so onlooker must be built before
        // setMessenger is called with it.
        Messenger& listener = messenger();
        sqlite3* other = nullptr;
        Texts shown;

        void message(const QString& text) override { listener.message(text); }
        bool question(const QString& text, Preselect preselect) override { return listener.question(text, preselect); }
        void status(const QString& text) override { listener.status(text); }
        void statusAndWait(const QString& text) override { listener.statusAndWait(text); }
        void longText(const QString& title, const QString& text) override { listener.longText(title, text); }
        void progress(const QString& text) override
        {
            shown.push_back(text.toStdString());
            // The first text releases the lock. The second, empty one finds no transaction open,
            // so this commit fails and its result is ignored.
            sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
        }
    } onlooker;
    onlooker.other = other;
    setMessenger(&onlooker);
    const auto listen = qScopeGuard([&onlooker] { setMessenger(&onlooker.listener); });

    EXPECT_TRUE(ConnectToSQL());
    EXPECT_THAT(onlooker.shown,
                ElementsAre("Another workstation is still saving. The database is opened when it has finished.", ""));
    EXPECT_EQ(ExecuteScaller("pragma user_version").whole(), 2);
}

TEST_F(Statements, AFailedRollbackDropsTheConnectionAndWithItTheLock)
{
    failStatement("rollback");
    EXPECT_FALSE(unitOfWork([] {
        insert("place", {{"place", "AIRPORT"}});
        return false;
    }));
    // False means that no connection was left to close. The insert was never committed, so it went
    // with the connection, and the next unit finds place empty.
    EXPECT_FALSE(DisConnectFromSQL()) << "The connection was kept.";
    EXPECT_TRUE(unitOfWork([] { return count("place") == 0; }));
}

TEST_F(Statements, NothingReportsSuccessAfterFindingNoTable)
{
    EXPECT_FALSE(unitOfWork([] { return createYearTables("7", "8"); }));
    EXPECT_THAT(messages(), ElementsAre(StartsWith("No table of the previous financial year was found.")));

    withDatabase([](Database& open) {
        for (const QString& table : open.tables())
            open.run("drop table " + quoted(table));
    });
    conversation.answers = {true};
    EXPECT_FALSE(Delete_Data_All());
    EXPECT_FALSE(dropYearTables("1"));
    EXPECT_THAT(messages(), ElementsAre(_, StartsWith("No table was found."), StartsWith("No table was found.")));
}

TEST_F(Statements, AUnitIsUndoneByAFailureThatItsStepsIgnoreAndSpeaksOnlyAfterwards)
{
    // The steps ignore that the update returned false, yet the unit is spoilt: its message is held
    // back while they run, GiveNewRecId then leaves them at once, and the insert is undone.
    EXPECT_FALSE(unitOfWork([&] {
        insert("place", {{"place", "AIRPORT"}});
        RunOnSql("update nonesuch set a = 1");
        EXPECT_THAT(conversation.said, IsEmpty());
        GiveNewRecId("place", "km"); // abandons the unit, not the program
        ADD_FAILURE() << "the steps went on";
        return true;
    }));
    EXPECT_THAT(messages(), ElementsAre(HasSubstr("Error Code : ")));
    EXPECT_EQ(count("place"), 0);
    // A question inside a unit would hold the transaction open while the clerk thinks; it throws
    // instead, right through unitOfWork.
    EXPECT_THROW(unitOfWork([] { return askYesNo("Now?"); }), std::logic_error);
}

TEST_F(Statements, RowBuildersCleanTextsKeepOldDatesAndRefuseWhatDoesNotFit)
{
    insert("driver",
           {{"driver", QString("  Ra") + QChar(0) + "vi "}, {"dob", "15/08/1985"_at}, {"doj", "01/01/1899"_at}});
    EXPECT_THAT(rows("select driver, dob, doj from driver"),
                ElementsAre("Ravi|15/08/1985|01/01/" + std::to_string(QDate::currentDate().year())));

    EXPECT_FALSE(Update_On_Sql("driver", {{"salary", "100000000"_rs}}));
    EXPECT_THAT(messages(), ElementsAre("100000000.00 is too large for salary."));

    conversation.answers = {false};
    // After the no, the statement is shown with the value of details replaced by ***, so hush does
    // not reach the screen.
    failStatement("insert");
    EXPECT_FALSE(Insert_On_Sql("users", {{"user_id", "ASHA"}, {"details", "hush"}}, OnFailure::OfferStatement));
    EXPECT_THAT(messages(), ElementsAre(_, "Error Sending Statement, Continue?", HasSubstr("values ('ASHA', '***')")));
}

TEST_F(Statements, PasswordsMatchInTheSafeAndTheLegacyForm)
{
    const QString safe = hashPassword(" Secret ");
    EXPECT_TRUE(passwordMatches("Secret", safe));
    EXPECT_FALSE(passwordMatches("secret", safe));
    EXPECT_FALSE(passwordMatches("", ""));

    // The legacy form runs back to front: for Ac, c (99) gives 255 - 99 = 156, which is œ in
    // Windows-1252, and then A (65) gives 190, which is ¾. For cA the two would change places, so
    // it does not match.
    const QString legacy = "œ¾"; // 255 less the codes of "c" and "A"
    EXPECT_FALSE(passwordMatches("Ac", legacy)) << "an unset byte matches nothing";
    storeSecret("LegacyPasswordByte", "255");
    EXPECT_TRUE(passwordMatches("Ac", legacy));
    EXPECT_FALSE(passwordMatches("cA", legacy));

    // r is 114, and 255 - 114 = 141 has no character in Windows-1252, so ? is accepted for it. c
    // gives 156, which has one, so Ac fails.
    EXPECT_TRUE(passwordMatches("Ar", "?¾")) << "255 less the code of r is a byte that FreeTDS reads as ?";
    EXPECT_FALSE(passwordMatches("Ac", "?¾"));
}
