/*
 * Checks the program where it meets other software: the driver manager, keyboards of other scripts
 * and SQLite's command-line tool. The clerk works the screens by keys and pasted text, and the
 * tests read the fields, the messages and the tables afterwards. To change databases, a test calls
 * DisConnectFromSQL() and then writeConfig(), and the next use of the database connects by what
 * the settings file then says. stockTool() makes its copies while the program is disconnected.
 */
#include "tests/support/clerk.h"

#include "progs/funcpr/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QProcess>

namespace {

void writeConfig(const QString& connection)
{
    QFile file(configFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("ConnectingString=" + connection).toUtf8());
}

} // namespace

using OtherTools = Office;

// The second text of a pair is a piece of the password that could be left showing if it were cut
// at the wrong place, such as cret, which follows the semicolon inside {se;cret}.
TEST_F(OtherTools, AFailedConnectionShowsNoPartOfAPasswordHoweverItIsSpelt)
{
    DisConnectFromSQL();
    // The driver manager quotes what follows a missing brace as the name of the driver.
    const std::pair<const char*, const char*> cases[] = {
        {"Driver={Nonesuch;Server=books;Pwd={se;cret};Database=cabs", "cret"},
        {"Driver={Nonesuch;Server=books;PWD=Hush-Hush-42;Database=cabs", "Hush-Hush"},
        {"Driver={Nonesuch;Server=books;Pwd=xpwd=Hush-42;Database=cabs", "Hush-42"},
        {"Driver={Nonesuch;Server=books;Pwd=a;pwd=Hush-42", "Hush-42"},
        {"Driver={Nonesuch;Server=books;Password={Hush}}42}", "Hush"},
        {"Driver={Nonesuch;Server=books;Pwd={Hush-42", "Hush"},
        {"Driver={Nonesuch;Server=books;Pwd=Hush 42 ;Database=cabs", "Hush"}};
    for (const auto& [connection, secret] : cases) {
        SCOPED_TRACE(connection);
        writeConfig(connection);
        EXPECT_FALSE(RunOnSql("select 1"));
        EXPECT_THAT(messages(), ElementsAre(Not(HasSubstr(secret))));
    }
}

/// A cab's number typed in the digits of a Hindi or an Arabic keyboard, as a number or a date field takes them.
class OtherScripts : public Office {
protected:
    OtherScripts()
    {
        givenBranch(1, "NORTH");
        givenVehicle("DL1RA1234");
        givenVehicle("DL1RY2345");
    }
};

TEST_F(OtherScripts, ThePickerFindsACabByItsLastDigitsInAnyScript)
{
    for (const char* typed : {"१२३४", "١٢٣٤", "1234"}) {
        SCOPED_TRACE(typed);
        clerk.open("vehicle_tid_f");
        // The other cab ends in 2345 and shares the digits 234 with the number typed, yet it must
        // not be listed.
        EXPECT_THAT(clerk.enter({{"Vehicle No.", typed}}).list(), ElementsAre(">1234|DL1RA1234"));
        EXPECT_THAT(messages(), IsEmpty());
        clerk.key(Qt::Key_Escape).key(Qt::Key_Escape);
    }
}

TEST_F(OtherScripts, AVoucherTakesAnotherScriptsDigitsInItsDateAndInTheAmountOfALine)
{
    givenLedger("Spares Ltd", "Sundry Creditors");
    // Hindi digits; Arabic-Indic ones with the Arabic decimal separator, as an Arabic keyboard gives the point.
    for (const auto& [date, amount] : {std::pair("१००५२०२४", "१२.५०"), std::pair("١٠٠٥٢٠٢٤", "٤٥٫٥")}) {
        SCOPED_TRACE(amount);
        // The second round finds the screen still open from the first.
        if (clerk.screenName() != "books")
            clerk.open("books");
        clerk.press("Add").enter({{"Branch", "N"}, {"Voucher Date", date}});
        EXPECT_EQ(clerk.shown("Voucher Date"), "10/05/2024");
        clerk.enterLine(0, {{"Account Description", "Spares Ltd"}, {"Amount", amount}}).press("Save");
        EXPECT_THAT(messages(), IsEmpty());
    }
    EXPECT_THAT(rows("select amount from fatrns where ac_desc = 'Spares Ltd' order by e_no"),
                ElementsAre("12.50", "45.50"));
}

TEST_F(OtherScripts, APasteOrATypingInAnotherScriptIsTakenAsItsDigitsOrRefusedAloud)
{
    // How each is given, what it gives, and whether it is refused aloud.
    const std::tuple<bool, QString, QString, QString, bool> entries[] = {
        {true, "Amount", "१२००.५०", "1200.50", false},
        {true, "Amount", "٤٥٫٥", "45.5", false},
        {false, "Amount", "٤٥٫٥", "45.5", false},
        {true, "Date", "१०/०५/२०२४ १५:३०:००", "10/05/2024 15:30:00", false},
        {true, "Date", "١٠/٠٥/٢٠٢٤ ١٥:٣٠:٠٠", "10/05/2024 15:30:00", false}};
    clerk.open("payment_receipt_f").press("Add");
    for (const auto& [isPasted, caption, text, shown, isRefused] : entries) {
        SCOPED_TRACE((text + (isPasted ? " pasted" : " typed")).toStdString());
        // The entries go into one open record, so the field is emptied first; what the last entry
        // left would otherwise join the new text.
        clerk.goTo(caption).key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete);
        if (isPasted) {
            QApplication::clipboard()->setText(text);
            clerk.key(Qt::Key_V, Qt::ControlModifier);
        } else {
            clerk.type(text);
        }
        EXPECT_EQ(clerk.shown(caption), shown);
        EXPECT_EQ(messages().size(), size_t(isRefused));
    }
}

namespace {

/// SQLite's own tool on a file, with the program's collation of names loaded or not; its output and errors.
QString stockTool(const QString& file, const QString& input, bool withNames)
{
    QProcess tool;
    QStringList arguments = {"-bail"};
    if (withNames)
        arguments << "-cmd" << QString(".load ") + NAMES_EXTENSION;
    // Errors arrive in the same text as results, so an empty answer from a command that prints
    // nothing means that it reported no error.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start("sqlite3", arguments << file);
    tool.write(input.toUtf8());
    // sqlite3 reads its input to the end before it exits; without this the wait below would last
    // until its time limit.
    tool.closeWriteChannel();
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAll()).trimmed();
}

} // namespace

TEST_F(OtherTools, EachCopyThatAnotherToolMakesFindsEveryNameAndRefusesOneInOtherCapitals)
{
    if (FreshDatabase::isOnServer())
        GTEST_SKIP() << "Only the embedded file is read by other tools.";
    givenBranch(1, "NORTH");
    givenLedger("Éclair Motors", "Sundry Creditors");
    DisConnectFromSQL();
    // A dump creates the tables and indexes anew, so the second sqlite3, started by .shell, has to
    // load the collation as well.
    const std::pair<const char*, QString> copies[] = {
        {"restored.db", ".output dump.sql\n.dump\n.output stdout\n.shell sqlite3 -bail -cmd '.load " +
                            QString(NAMES_EXTENSION) + "' restored.db < dump.sql\n"},
        {"vacuumed.db", "vacuum into 'vacuumed.db';"},
        {"backup.db", ".backup backup.db"}};
    for (const auto& [copy, made] : copies) {
        SCOPED_TRACE(copy);
        // Restoring a dump and vacuum into would both fail on a copy left by an earlier run.
        QFile::remove(copy);
        EXPECT_EQ(stockTool("dravona.db", made, true), "");
        writeConfig(QString("Driver={Embedded};Database=") + copy);
        clerk.open("accnts_f").press("Add").enter({{"A/c desc", "ÉCLAIR MOTORS"}, {"Under Group", "Sundry Creditors"}});
        clerk.press("Save").press("Cancel");
        EXPECT_THAT(messages(), ElementsAre("A/c Description Already Exists.", "A/c Description Already Exists."));
        EXPECT_EQ(count(FinTable("mast"), keyIs("ac_desc", "éclair motors")), 1);
        // By now the program has opened the copy, and the file must carry version 2 whichever way
        // the copy was made.
        EXPECT_EQ(stockTool(copy, "pragma integrity_check; pragma user_version;", true), "ok\n2");
        clerk.key(Qt::Key_Escape);
        // Takes out whatever closing the screen reported, so that the next round starts with an
        // empty list.
        messages();
        DisConnectFromSQL();
    }
}
