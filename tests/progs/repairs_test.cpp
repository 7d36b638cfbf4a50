/*
 * Runs the commands that repair or empty the books and checks that each one is done completely or
 * not at all. The three that write go through runWholeOrNotAtAll, which compares the whole
 * database after a No and after each forced failure, and lets the command succeed only at the end.
 * The tests then check the final state, so that one successful run is the one they examine. The
 * search for unbalanced documents only reads, and is tested on lines written one side at a time.
 */
#include "tests/support/books.h"

#include "progs/accounts/repairs.h"
#include "progs/core/delete_all_data.h"
#include "progs/funcpr/posting_engine.h"

#include <set>

class Repairs : public Books {
protected:
    /// Runs a command with Yes for its question, and answers the last thing that it said.
    std::string confirmed(const std::function<void()>& command)
    {
        conversation.answers = {true};
        command();
        // The question is among the messages too, so the outcome is the last of them.
        return messages().back();
    }

    /// No leaves everything as it was, and so does a failure of each statement in turn, until the command succeeds.
    void runWholeOrNotAtAll(const std::function<void()>& command, const QString& writes, const std::string& success)
    {
        const Texts before = everything();
        conversation.answers = {false};
        command();
        // After a No the question is all that was said.
        EXPECT_EQ(messages().size(), 1);
        // The loop has no limit of its own. It fails the first matching statement, then the
        // second, and so on, until nth is greater than the number of statements the command sends
        // and the command gets through.
        for (int nth = 1;; ++nth) {
            // Standing at the top, this checks the No first and then each failed try. It has to
            // end the loop, since a later try would start from changed data.
            ASSERT_EQ(everything(), before) << "before failure " << nth;
            failStatement(writes, nth);
            const std::string said = confirmed(command);
            failStatement(writes, 0);
            if (said == success) {
                // Success on the third try or later means that at least two statements were made
                // to fail. A pattern that matched none would otherwise pass unnoticed at the first
                // try.
                EXPECT_GT(nth, 2);
                return;
            }
            // Any other message ends the loop, which might otherwise go on for ever.
            ASSERT_THAT(said, HasSubstr("The test made this statement fail."));
        }
    }

    void link(const QString& one, const QString& other, Money amount)
    {
        // A link is kept as two rows, one from each side, with the same amount.
        for (const auto& [from, to] : {std::pair(one, other), std::pair(other, one)})
            insert("fatrns1",
                   {{"ref_no1", from}, {"no1_dt", may}, {"ref_no2", to}, {"no2_dt", may}, {"amount", amount}});
    }

    const DateTime may = "10/05/2024"_at;
};

TEST_F(Repairs, AccountsAreNumberedByNameAndTheYearsLinesFollow)
{
    givenLedger("Gone", "DRIVER");
    // Six in the evening of the last day still belongs to the year, so its lines are renumbered;
    // those of the next midnight keep their old codes.
    givenEntry("JB", 1, "31/03/2025 18:00:00"_at, "Cash", "Gone", "5"_rs);
    givenEntry("JB", 2, "01/04/2025"_at, "Cash", "Bank", "5"_rs);
    const QString nextLedgers = yearTable("mast", givenNextYear());
    const Texts nextYear = rows("select * from " + nextLedgers);
    // The standard groups and ledgers go, so that the numbers below depend on the rows of this
    // test alone. The ledger lines stay, and "Gone" is now a name without a ledger.
    for (const QString& table : {QString("group_h"), QString("group_sh"), FinTable("mast")})
        RunOnSql("delete from " + table);

    // Heads are numbered by name within their behaviour, without regard to capitals or to the old
    // code: "bank Accounts" goes from AS7 to AS1 and "Cash" from AS1 to AS2. The behaviour "Other"
    // keeps its XY9, and its letters begin the codes below it, XY1.
    const char* heads[][3] = {{"Cash", "Assets", "AS1"},
                              {"bank Accounts", "Assets", "AS7"},
                              {"Capital", "Capital & Liabilities", ""},
                              {"Odd", "Other", "XY9"}};
    for (const auto& [name, behaviour, code] : heads)
        insert("group_h", {{"grdesc", name}, {"beha", behaviour}, {"grcode1", code}});
    // "CASH" must find the head "Cash" in spite of its capitals. "Lost" names a head that does not
    // exist, so it and its ledger "Stray" end up with blank codes.
    const char* subGroups[][2] = {{"Till", "CASH"}, {"Banks", "Bank Accounts"}, {"Oddments", "Odd"}, {"Lost", "None"}};
    for (const auto& [name, head] : subGroups)
        insert("group_sh", {{"grsubdesc", name}, {"grdesc", head}, {"beha", "Old"}, {"code1", "ZZ1"}});
    // Ledger numbers run on across sub-groups: axis and Bank under Banks take AS1 and AS2, and
    // Cash under Till takes AS3.
    const char* ledgers[][2] = {
        {"Cash", "Till"}, {"Bank", "Banks"}, {"axis", "Banks"}, {"Odd", "Oddments"}, {"Stray", "Lost"}};
    for (const auto& [name, subGroup] : ledgers)
        insert("mast", {{"ac_desc", name}, {"grsubdesc", subGroup}, {"code1", "ZZ1"}, {"aac_no", "ZZ2"}});

    runWholeOrNotAtAll(UpdateAcNos, "update ", "A/c Nos Updated.");
    EXPECT_THAT(rows("select grdesc, grcode1 from group_h order by grdesc"),
                ElementsAre("bank Accounts|AS1", "Capital|LI1", "Cash|AS2", "Odd|XY9"));
    EXPECT_THAT(rows("select grsubdesc, grcode1, beha, code1 from group_sh order by grsubdesc"),
                ElementsAre("Banks|AS1|Assets|AS1", "Lost|||", "Oddments|XY9|Other|XY1", "Till|AS2|Assets|AS2"));
    EXPECT_THAT(rows("select ac_desc, code1, aac_no from " + FinTable("mast") + " order by ac_desc"),
                ElementsAre("axis|AS1|AS1", "Bank|AS1|AS2", "Cash|AS2|AS3", "Odd|XY1|XY1", "Stray||"));
    EXPECT_THAT(rows("select ac_desc, aac_no, grsubdesc, code1, ref_code from fatrns order by auto_e_no"),
                ElementsAre("Cash|AS3|Till|AS2|AS3", "Gone||||AS2", StartsWith("Cash|AS2|Cash In Hand|"),
                            StartsWith("Bank|AS1|Bank Accounts|")));
    EXPECT_EQ(rows("select * from " + nextLedgers), nextYear);

    // A second run must give the same numbers, and a run without a chosen year must stop before it
    // even asks.
    const Texts numbered = everything();
    confirmed(UpdateAcNos);
    state()._comp_path.clear();
    UpdateAcNos();
    EXPECT_THAT(messages(), ElementsAre("Select Financial Year First."));
    EXPECT_EQ(everything(), numbered);
}

TEST_F(Repairs, UnbalancedDocumentsOfEveryYearAreListed)
{
    // A count of 1 writes a single line, where givenEntry writes both sides.
    const auto oneSided = [](const char* book, int number, const DateTime& date, Money debit, Money credit) {
        AddTrans({.count = 1,
                  .date = date,
                  .book_type = book,
                  .ledger = "Cash",
                  .counterLedger = "Bank",
                  .debit = debit,
                  .credit = credit,
                  .ref_no = number});
    };
    // In binary floating point 0.10 and 0.20 add up to slightly more than 0.30, and this balanced
    // document would be listed.
    oneSided("RE", 1, may, "0.10"_rs, {});
    oneSided("RE", 1, may, "0.20"_rs, {});
    oneSided("RE", 1, may, {}, "0.30"_rs);
    EXPECT_TRUE(unbalancedDocuments().value().empty());

    givenEntry("JB", 10, may, "Cash", "Bank", "100"_rs);
    oneSided("JB", 10, may, {}, "0.01"_rs);
    oneSided("JB", 9, may, "7"_rs, {});
    // The same book and number on a day of another year is another document. Taken together, the
    // two sides of 7 would cancel out and neither would be reported.
    oneSided("JB", 9, "10/05/2023"_at, {}, "7"_rs);
    oneSided("CP", 11, may, "1"_rs, {});
    // Numbers sort as numbers, 9 before 10, and documents with the same number sort by date.
    EXPECT_THAT(linesOf(unbalancedDocuments().value()),
                ElementsAre("CP|11|10/05/2024|1.00|0.00", "JB|9|10/05/2023|0.00|7.00", "JB|9|10/05/2024|7.00|0.00",
                            "JB|10|10/05/2024|100.00|100.01"));
}

TEST_F(Repairs, MislinkedLinesLoseEveryLinkAndTheRestAreTotalledAgain)
{
    givenEntry("JB", 1, may, "Salaries", "Capital", "100"_rs);
    givenEntry("JB", 2, may, "Salaries", "Capital", "100"_rs);
    givenEntry("JB", 2, "10/05/2023"_at, "Salaries", "Bank", "100"_rs); // the same line keys in another year
    givenEntry("CP", 1, may, "Capital", "Cash", "100"_rs);
    givenEntry("CP", 2, may, "Capital", "Cash", "100"_rs);
    givenEntry("BP", 1, may, "Discount", "Bank", "100"_rs);
    // A link must join two lines of one ledger. This one does not, so both its lines lose all
    // their links, including the proper one of 10 between CP-1/1 and JB-1/2.
    link("BP-1/1", "JB-1/2", "40"_rs); // Discount against Capital
    link("CP-1/1", "JB-1/2", "10"_rs);
    link("CP-1/1", "JB-2/2", "0.10"_rs);
    link("CP-2/1", "JB-2/2", "0.20"_rs);
    // The wrong totals show that lines left without links are set back to 0 and not just passed
    // over.
    RunOnSql({R"(update fatrns set amt_adj = 99 where ac_desc in ('Capital', 'Discount') and "date" = ?)", {may}});

    runWholeOrNotAtAll(Update_Bill_Adjustment, "fatrns", "Updated.");
    // CP-1/1 keeps 0.10 of its 10.10, and JB-2/2 adds up 0.10 and 0.20. The two links left make
    // the four rows counted below.
    EXPECT_THAT(rows("select e_no, amt_adj from fatrns where amt_adj <> 0 order by e_no"),
                ElementsAre("CP-1/1|0.10", "CP-2/1|0.20", "JB-2/2|0.30"));
    EXPECT_EQ(count("fatrns1"), 4);
}

TEST_F(Repairs, DeletingAllDataLeavesTheSetUpAlone)
{
    givenBranch(1, "Okhla");
    givenDriver("Ravi");
    givenVehicle("DL1");
    givenEntry("JB", 1, may, "Ravi", "Cash", "5"_rs);
    insert("veh_type", {{"veh_type", "SEDAN"}});
    workAs("ASHA", {"vehicle_f"});
    givenNextYear();
    // Its name begins like that of company, which keeps its rows, but it is not among the tables
    // expected to have any afterwards.
    RunOnSql("create table company_notes (note varchar(10))");
    RunOnSql("insert into company_notes values ('x')");
    const qint64 lastVersion = ExecuteScaller("select " + dialect().rowId() + " as id from vehicle").whole();

    runWholeOrNotAtAll(Delete_Data_All, "delete from \"v", "Data Deleted.");
    std::set<std::string> filled;
    // The text before the first colon is the table's name, so the set holds the tables that still
    // have rows.
    for (const std::string& line : everything()) {
        if (const size_t colon = line.find(':'); colon != std::string::npos)
            filled.insert(line.substr(0, colon));
    }
    EXPECT_THAT(filled, ElementsAre("company", "fin_year", "group_h", "group_sh", "mast@1", "mast@2", "software",
                                    "users", "veh_type"));
    EXPECT_THAT(rows("select user_id from users"), ElementsAre("SUPER"));
    for (const QString& ledgers : tablesOfEveryYear("mast")) {
        EXPECT_THAT(rows("select ac_desc from " + ledgers + " order by ac_desc"),
                    ElementsAre("Advance(Security)", "Discount", "OPENING BALANCE", "Purchase Stock", "Purchase Tyre",
                                "Vehicle Rental"));
    }
    givenVehicle("DL2");
    // Emptying the table must not start its row ids again, or a new vehicle could get the id of a
    // deleted one.
    EXPECT_GT(ExecuteScaller("select " + dialect().rowId() + " as id from vehicle").whole(), lastVersion);
}
