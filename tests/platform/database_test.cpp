/*
 * Runs the database layer against a live database, either the embedded SQLite file or a server,
 * and checks that values, names and row ids come back as the program relies on. The fixture's
 * helpers share one connection, while some tests open a second Database on the same string or on a
 * file of their own. messages() hands over the reported errors and empties the list, so an exact
 * list can be expected after each failing statement. Where a server may differ, a test skips
 * itself or accepts a refusal. OtherTool reaches the embedded file through SQLite's own interface
 * and closes it before the program reads it again.
 */
#include "tests/support/books.h"

#include "platform/database/packed_rows.h"
#include "progs/schema/schema.h"

#include <QFile>
#include <QScopeGuard>

#include <sqlite3.h>

using Engine = Books;

// Compares what the catalogue reports with schema::tables(). The column count is asserted before
// the inner loop, because the index of a stored column is used there to reach into table.columns.
TEST_F(Engine, CatalogueGivesBackWhatTheSchemaDescribes)
{
    Database open(database.connectionString());
    EXPECT_EQ(open.tables().size(), std::ssize(schema::tables()));
    for (const schema::Table& table : schema::tables()) {
        const Columns stored = open.columnsOf(table.storedName("1"));
        ASSERT_EQ(stored.size(), table.columns.size()) << table.name.toStdString();
        for (size_t i = 0; i < stored.size(); ++i) {
            const Column& wanted = table.columns[i];
            EXPECT_EQ(std::tie(stored[i].name, stored[i].kind, stored[i].width),
                      std::tie(wanted.name, wanted.kind, wanted.width));
        }
    }
}

TEST_F(Engine, ValuesComeBackAsTheyWent)
{
    // Holds what would break a statement or a pattern if it were pasted in: a quote, a per cent
    // sign, a question mark that could stand for a parameter, and a semicolon followed by a
    // comment sign.
    const QString awkward = "O'Neil \"%\" <b>José €</b> ?; --";
    const QString picture = QString("0123456789ABCDEF").repeated(250'000);
    insert("driver", {{"driver", awkward},
                      {"salary", "99999999.79"_rs},
                      {"dob", "29/02/1984 23:59:59"_at},
                      {"working", true},
                      {"add", picture}});

    const Row row = UseTable("driver", Sql::all({keyIs("driver", awkward.toLower()), keyIs("salary", "99999999.79"_rs),
                                                 "working = 1", contains("driver", "\"%\"")}))[0];
    EXPECT_EQ(row["driver"].text(), awkward);
    EXPECT_EQ(row["dob"].text(), "29/02/1984 23:59:59");
    // EXPECT_EQ would print both texts on a failure, and each has 16 times 250,000 = 4,000,000
    // characters.
    EXPECT_TRUE(row["add"].text() == picture);
    EXPECT_TRUE(row["doj"].isNull());
    // O'Neil would match O%l if the per cent sign were a wildcard, so 0 shows that contains()
    // takes it as a plain character.
    EXPECT_EQ(count("driver", contains("driver", "O%l")), 0);
    EXPECT_EQ(ExecuteScaller("select max(dob) as latest from driver").kind(), Kind::DateTime);
}

TEST_F(Engine, OtherLettersAreKeptOrRefusedButNeverAltered)
{
    const bool kept = unitOfWork([] { return Insert_On_Sql("place", {{"place", "रवि ₹"}}); });
    EXPECT_EQ(messages().size(), kept ? 0 : 1);
    // Texts(kept, ...) holds the text once when kept is true and not at all when it is false, so
    // the same checks cover both outcomes: one row and no message, or no row and one message.
    EXPECT_EQ(rows("select place from place"), Texts(kept, "रवि ₹"));
    EXPECT_EQ(count("place", contains("place", "₹")), kept);
    EXPECT_TRUE(kept || FreshDatabase::isOnServer());
}

// d has 10 rows, and six copies joined without a condition give 1,000,000, so the exact total is
// 4,500,100,000. Binary fractions cannot hold 4500.10 exactly, and a sum made in them could drift.
TEST_F(Engine, SumsLoseNoPaise)
{
    const Sql million = "with d(i) as (select 0" + QString(" union all select 0").repeated(9) +
                        ") select sum(4500.10) as total from d a, d b, d c, d e, d f, d g";
    EXPECT_EQ(ExecuteScaller(million).money(), "4500100000"_rs);
}

// veh_no repeats every seven rows and item in pairs, so a text shared with the wrong row shows up.
// The row with qty 15, for example, holds V1 and I7 and must read V1I7i7 together with its
// computed column.
TEST_F(Engine, ALongAnswerSharesTextsWithoutMixingThemUp)
{
    constexpr int rowsAtOnce = 1000; // as many as SQL Server takes in one list of values
    for (int first = 1; first <= 9000; first += rowsAtOnce) {
        QStringList values;
        for (int i = first; i < first + rowsAtOnce; ++i)
            values << QString("('V%1', 'I%2', %3)").arg(i % 7).arg(i / 2).arg(i);
        ASSERT_TRUE(RunOnSql("insert into vehicle2 (veh_no, item, qty) values " + values.join(", ")));
    }
    const ResultSet all = requireRows("select veh_no, item, lower(item) as computed, qty from vehicle2 order by qty");
    ASSERT_EQ(all.size(), 9000);
    for (const Row& row : all) {
        const qint64 i = row["qty"].whole();
        ASSERT_EQ(row["veh_no"].text() + row["item"].text() + row["computed"].text(),
                  QString("V%1I%2i%2").arg(i % 7).arg(i / 2));
    }
}

TEST_F(Engine, ALongAnswerPackedOneTextARowComesBackAsItWasStored)
{
    const QString separator(QChar(0x1f)), escape(QChar(0x1b)); // what the packing itself uses
    const std::vector<Row> stored{{{"ref_no1", "a" + separator + "b" + escape + "u" + escape},
                                   {"ref_no", 12},
                                   {"date", "10/05/2024 15:30:00"_at},
                                   {"particular", "=é 😀"},
                                   {"amount", "-1234.5"_rs},
                                   {"flag", true}},
                                  {{"ref_no1", ""}, {"ref_no", 0}, {"particular", escape + "e="}, {"flag", false}},
                                  {{"ref_no1", "RE-1"}}};
    for (const Row& row : stored)
        insert("fatrns", row);

    // Pairs an SQL expression with the column it yields, which is why date is quoted in the first
    // and bare in the second. Both packedSelectList and unpacked need this same list in the same
    // order. No stored row sets chq_dt, so it must come back null throughout.
    const std::vector<PackedColumn> columns{
        {"ref_no1", {"ref_no1"}},       {"ref_no", {"ref_no", Kind::Whole}},  {R"("date")", {"date", Kind::DateTime}},
        {"particular", {"particular"}}, {"amount", {"amount", Kind::Amount}}, {"chq_dt", {"chq_dt", Kind::DateTime}},
        {"flag", {"flag", Kind::Flag}}};
    const ResultSet read = unpacked(
        requireRows("select " + packedSelectList(dialect(), columns) + " from fatrns order by auto_e_no"), columns);
    ASSERT_EQ(read.size(), std::ssize(stored));
    for (int line = 0; line < read.size(); ++line) {
        for (const PackedColumn& column : columns) {
            const QString& name = column.column.name;
            const Value& value = read[line][name];
            const Value wanted = stored[line].has(name) ? stored[line][name] : Value();
            EXPECT_EQ(value.isNull(), wanted.isNull()) << line << ' ' << name.toStdString();
            if (!wanted.isNull()) {
                EXPECT_EQ(value.kind(), column.column.kind) << line << ' ' << name.toStdString();
                EXPECT_EQ(value.text(), wanted.text()) << line << ' ' << name.toStdString();
            }
        }
    }
}

// Tries a text of 11 characters, a null, a number too large for its column and an unknown column.
// The last is in double quotes because SQLite may by itself take such a name as a text, and the
// statement would then succeed.
TEST_F(Engine, WidthsAndNotNullHoldAndAMisspeltColumnIsAnError)
{
    for (const char* statement :
         {"insert into rec_type (rec_type) values ('ELEVENCHARS')", "insert into rec_type (rec_type) values (null)",
          "insert into slab (rent) values (100000000)", R"(select "nonesuch" from slab)"}) {
        EXPECT_FALSE(RunOnSql(statement)) << statement;
        EXPECT_THAT(messages(), ElementsAre(HasSubstr("\nIn statement " + std::string(statement))));
    }
}

TEST_F(Engine, EveryChangeGivesANewRowIdAndNumbersAreNeverReused)
{
    const Sql rowId = "select " + dialect().rowId() + " as row_id from veh_issue";
    EXPECT_EQ(insertNumbered("veh_issue", {{"veh_no", "A"}}, "iss_no"), 1);
    const qint64 first = ExecuteScaller(rowId).whole();
    EXPECT_EQ(Update_On_Sql("veh_issue", {{"veh_no", "A"}}, rowIdIs(first)), 1);
    // The update before this one wrote the value that was already there and still changed the row
    // id, so the id read earlier no longer finds the row.
    EXPECT_EQ(Update_On_Sql("veh_issue", {{"veh_no", "B"}}, rowIdIs(first)), 0);

    // This empties the table, so a number worked out from the rows left in it would be 1 again
    // instead of 2.
    deleteRows("veh_issue", "iss_no = 1");
    EXPECT_EQ(insertNumbered("veh_issue", {{"veh_no", "A"}}, "iss_no"), 2);
}

TEST_F(Engine, AMissingFileIsNotCreated)
{
    EXPECT_THROW(Database("Driver={Embedded};Database=missing.db"), DatabaseError);
    EXPECT_THROW(Database("Driver={Embedded}"), DatabaseError);
    EXPECT_FALSE(QFile::exists("missing.db"));
}

TEST_F(Engine, ANewFileAndThoseBesideItAreTheOwnersAlone)
{
    Database open("Driver={Embedded};Database=new.db", MissingFile::Create);
    // A write makes SQLite create the -wal and -shm files. The connection must stay open while
    // they are checked, because closing the last one removes them.
    open.run("create table kept (n int)");
    // Qt reports the rights of the current user beside those of the owner, so the user bits are
    // masked out first.
    for (const char* file : {"new.db", "new.db-wal", "new.db-shm"})
        EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << file;
}

TEST_F(Engine, TheDatabaseAndTheProgramAgreeWhichNamesAreOne)
{
    const std::pair<QString, QString> pairs[] = {{"Éclair Motors", "éCLAIR MOTORS"},
                                                 {"Öl", "öl"},
                                                 {"Дизель", "ДИЗЕЛЬ"},
                                                 {"Ωmega", "ωMEGA"},
                                                 {"Straße", "STRASSE"},
                                                 {"Zoë", "Zoe"}};
    for (const auto& [stored, typed] : pairs) {
        SCOPED_TRACE(typed.toStdString());
        insert("place", {{"place", stored}});
        EXPECT_EQ(count("place", keyIs("place", typed)), sameName(stored, typed));
        // mid(1) drops the first letter and so searches for a piece inside the name, such as
        // TRASSE in Straße, which is there only if ß counts as ss. The test does not fix the
        // answer for a pair; it requires that the database and sameName() give the same one.
        EXPECT_EQ(count("place", contains("place", typed.mid(1))), sameName(stored, typed));
        RunOnSql("delete from place");
    }
}

TEST_F(Engine, AnOlderFileIsGivenTheCollationOfNamesAndItsIndexesOrderedAgain)
{
    if (FreshDatabase::isOnServer())
        GTEST_SKIP() << "Only the embedded file is read by other tools and by older programs.";
    // 0 for a file that SQLite's own NOCASE ordered; 1 for one that an older program ordered, and another tool then
    // made its indexes again.
    for (const int version : {0, 1}) {
        QFile::remove("older.db");
        sqlite3* older = nullptr;
        ASSERT_EQ(sqlite3_open("older.db", &older), SQLITE_OK);
        QString rows = QString("begin; pragma user_version = %1; create table firm (name varchar(20) COLLATE NOCASE);"
                               " create index firm_name on firm (name);")
                           .arg(version);
        // NOCASE folds ASCII letters only and so puts Éb before éa, while the program's collation
        // puts éa first. An index left in the old order would fail the integrity check below.
        for (int i = 0; i < 200; ++i)
            rows += QString("insert into firm values ('Éb%1'), ('éa%1');").arg(i);
        ASSERT_EQ(sqlite3_exec(older, (rows + "commit;").toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(older);

        Database open("Driver={Embedded};Database=older.db");
        EXPECT_EQ(open.run("pragma integrity_check").rows[0].at(0).text(), "ok");
        EXPECT_EQ(open.run({"select count(*) as found from firm where name in (?, ?)", {"ÉA50", "éb50"}})
                      .rows[0]
                      .at(0)
                      .whole(),
                  2);
        // The numbers below 200 that begin with 1 are 1, 10 to 19 and 100 to 199, so 1 + 10 + 100
        // = 111 rows.
        EXPECT_EQ(open.run("select count(*) as found from firm where name like 'ÉA1%'").rows[0].at(0).whole(), 111);
        EXPECT_EQ(open.run("select sql from sqlite_schema where name = 'firm'").rows[0].at(0).text(),
                  "CREATE TABLE firm (name varchar(20) collate dravona)");
    }
}

namespace {

/// The embedded file as another tool on this computer has it: SQLite as it comes, with the program's collation of
/// names loaded as the README says, or as an older build of the program, which put a folding of its own in the place
/// of NOCASE.
class OtherTool {
public:
    enum Kind { Stock, WithNames, OlderProgram };

    explicit OtherTool(Kind kind)
    {
        sqlite3* opened = nullptr;
        sqlite3_open("dravona.db", &opened);
        m_engine.reset(opened);
        if (kind == WithNames) {
            sqlite3_enable_load_extension(opened, 1);
            sqlite3_load_extension(opened, NAMES_EXTENSION, nullptr, nullptr);
        } else if (kind == OlderProgram) {
            // SQLite gives the lengths in bytes and does not promise a closing zero, so both sizes
            // have to be passed on to fromUtf8.
            const auto folded = [](void*, int oneSize, const void* one, int otherSize, const void* other) {
                return QString::fromUtf8(static_cast<const char*>(one), oneSize)
                    .compare(QString::fromUtf8(static_cast<const char*>(other), otherSize), Qt::CaseInsensitive);
            };
            sqlite3_create_collation(opened, "NOCASE", SQLITE_UTF8, nullptr, folded);
        }
    }

    /// The first value of its answer, or its error.
    QString run(const QString& statement) const
    {
        QString first;
        // Returning 1 stops after the first row, which sqlite3_exec itself reports as an error.
        // That is why run() returns the error only when no value was kept.
        const auto keep = [](void* into, int, char** values, char**) {
            *static_cast<QString*>(into) = QString::fromUtf8(values[0]);
            return 1;
        };
        char* error = nullptr;
        sqlite3_exec(m_engine.get(), statement.toUtf8().constData(), keep, &first, &error);
        const auto release = qScopeGuard([error] { sqlite3_free(error); });
        return error && first.isEmpty() ? "Error: " + QString::fromUtf8(error) : first;
    }

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_engine{nullptr, sqlite3_close};
};

} // namespace

TEST_F(Engine, AnotherToolFindsTheFileSoundAndCannotHideItsNames)
{
    if (FreshDatabase::isOnServer())
        GTEST_SKIP() << "Only the embedded file is read by other tools and by older programs.";
    const QStringList names = {"Éclair Motors", "être", "Mäder Motors", "Zoë", "Öl", "ABC"};
    for (const QString& name : names)
        insert("place", {{"place", name}});

    const std::string unknown = "Error: no such collation sequence: dravona";
    // The steps run in this order on one file, and a refused insert must leave no row behind. The
    // later count of 3 is Éclair Motors, Öl and the one öL that was accepted; être is not among
    // them, because ê is another letter than É.
    const std::tuple<OtherTool::Kind, QString, std::string> steps[] = {
        {OtherTool::Stock, "pragma integrity_check", unknown},
        {OtherTool::Stock, "insert into place (place) values ('öL')", unknown},
        {OtherTool::Stock, "reindex", unknown},
        {OtherTool::Stock, "vacuum", unknown},
        {OtherTool::OlderProgram, "insert into place (place) values ('MÄDER MOTORS')", unknown},
        {OtherTool::WithNames, "pragma integrity_check", "ok"},
        {OtherTool::WithNames, "insert into place (place) values ('öL')", ""},
        {OtherTool::WithNames, "reindex", ""},
        {OtherTool::WithNames, "vacuum", ""},
        {OtherTool::WithNames, "select count(*) from place where place like 'É%' or place = 'ÖL'", "3"},
        {OtherTool::WithNames, "pragma integrity_check", "ok"}};
    for (const auto& [kind, statement, answer] : steps) {
        SCOPED_TRACE(statement.toStdString());
        EXPECT_EQ(OtherTool(kind).run(statement).toStdString(), answer);
        for (const QString& name : names) {
            const QString typed = name.toUpper();
            // The unary plus keeps SQLite from using an index on place, so the second count reads
            // the table itself. A name missing from the index would make the two counts differ.
            EXPECT_EQ(count("place", keyIs("place", typed)), count("place", Sql{"+place = ?", {typed}}))
                << typed.toStdString();
        }
    }
}

TEST_F(Engine, AConnectionStringThatSetsTheDriversOwnOptionsKeepsThemBesideTheWatchOnTheLink)
{
    if (!FreshDatabase::isOnPostgres())
        GTEST_SKIP() << "Only PostgreSQL's driver is told how to watch the link.";
    Database open(database.connectionString() + ";KeepaliveTime=20;pqopt={application_name=desk}");
    // The server reports the name it was given, which shows that the pqopt of the connection
    // string reached it.
    EXPECT_EQ(open.run("select current_setting('application_name') as name").rows[0].at(0).text(), "desk");
}

// Compares only the text of the statement and needs no database. Setting snapshots to true drops
// the nolock hint, setting them back to false restores it, and the statement for SQLite is the
// same either way.
TEST(SqlServer, TheNavigatorReadsPastUnfinishedSavesOnlyWhereTheDatabaseHasNoSnapshots)
{
    const auto firstBranch = [](const Dialect& dialect) {
        return dialect.firstRow("*", "branch", keyIs("br_code", 1), "br_code").text().toStdString();
    };
    const Dialect& asked = sqlServerDialect();
    EXPECT_EQ(firstBranch(asked), R"(select top 1 * from "branch" with (nolock) where br_code = ? order by br_code)");
    EXPECT_EQ(firstBranch(asked.readingSnapshots(true)),
              R"(select top 1 * from "branch" where br_code = ? order by br_code)");
    EXPECT_EQ(firstBranch(asked.readingSnapshots(true).readingSnapshots(false)), firstBranch(asked));
    EXPECT_EQ(firstBranch(sqliteDialect().readingSnapshots(true)), firstBranch(sqliteDialect()));
}
