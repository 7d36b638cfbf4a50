/*
 * Takes the database back to an older shape, runs updateSoftware on it and compares the result
 * with a new database. Two snapshots do most of the work: structure() for columns and indexes,
 * everything() for the data. The tests cover a refusal, a repeated run, failures on the way, and
 * the numbering of accounts that ties together the ledgers of different years. The chosen year
 * matters throughout, since the update changes the yearly tables of that year and FinTable names
 * them.
 */
#include "tests/support/books.h"

#include "progs/accounts/chart.h"
#include "progs/core/schema_upgrade.h"
#include "progs/fleet/posting_rules.h"
#include "tests/support/older_database.h"

class SchemaUpgrade : public Books {
protected:
    /// Every column with its type, and every index.
    static Texts structure()
    {
        Texts all;
        withDatabase([&](Database& open) {
            for (const QString& table : open.tables()) {
                for (const std::string& column : rows(open.dialect().listColumns(table)))
                    all.push_back(table.toStdString() + ": " + column);
                for (const QString& index : open.indexesOf(table))
                    all.push_back((table + " index " + index).toStdString());
            }
        });
        // Sorting makes two databases comparable even when a column added later stands elsewhere
        // in its table.
        std::ranges::sort(all);
        return all;
    }

    /// What it says after its first question.
    Texts upgrade(std::vector<bool> answers = {true})
    {
        // The answers are used in the order of the questions. A second one is needed only when
        // ledgers without a namesake in a neighbouring year have to be confirmed.
        conversation.answers = std::move(answers);
        updateSoftware();
        const Texts said = messages();
        EXPECT_EQ(said.at(0), "Make sure that all user are closed. Continue?");
        return {said.begin() + 1, said.end()};
    }
};

TEST_F(SchemaUpgrade, MakesAnOlderDatabaseLikeANewOneAndThenChangesNothing)
{
    // This must be taken before the database is made older, as it is the goal of the update.
    const Texts current = structure();
    makeDatabaseOlder();
    givenVehicle("DL1");
    makePasswordsOlder(" legacy");
    const Texts older = structure();
    // Proves that the database really has an older shape; without that the comparison after the
    // update would say little.
    ASSERT_THAT(older, Contains("sales@1 index sales@1"));
    EXPECT_THAT(upgrade({false}), IsEmpty());
    EXPECT_EQ(structure(), older);

    EXPECT_THAT(upgrade(), ElementsAre("Updation Complete."));
    EXPECT_EQ(structure(), current);
    EXPECT_THAT(rows("select details from users"), ElementsAre(" legacy"));
    // The vehicle was there before its columns, so they must be filled: text with blank, numbers
    // with 0, while a date stays null.
    EXPECT_EQ(count("vehicle", "meter_no = '' and km = 0 and hdfc_tid = 0 and last_quality_dt is null"), 1);
    // The insert names no time_stamp, so the column must have got its default as well.
    insert("rec_type", {{"rec_type", "CASH"}});
    EXPECT_EQ(count("rec_type", "time_stamp is not null"), 1);

    // A value other than the filler shows that a second run does not fill the column again.
    RunOnSql("update vehicle set km = 500");
    const Texts data = everything();
    EXPECT_THAT(upgrade(), ElementsAre("Updation Complete."));
    EXPECT_EQ(structure(), current);
    EXPECT_EQ(everything(), data);
}

TEST_F(SchemaUpgrade, TouchesOnlyTheChosenYear)
{
    // The order matters: the next year is made from the older shape, so both years lack the new
    // column until one of them is updated.
    makeDatabaseOlder();
    const QString code = givenNextYear();
    workInYear("2025-2026");
    EXPECT_THAT(upgrade(), ElementsAre("Updation Complete."));
    // The blanks and the different capitals are deliberate, as the lookup must disregard both.
    EXPECT_TRUE(SqlExistIndex(" Payment_Receipt ", "PAYMENT_RECEIPT@" + code + "_SERVER_ID", schema::Scope::PerYear));

    workInYear("2024-2025");
    EXPECT_FALSE(FieldExists("payment_receipt", "server_id", schema::Scope::PerYear));
    EXPECT_TRUE(SqlExistIndex("sales", "sales@1", schema::Scope::PerYear));
}

TEST_F(SchemaUpgrade, StopsAtATableButGoesOnPastOtherFailuresAndCountsThem)
{
    const Texts current = structure();
    makeDatabaseOlder();
    // The second table fails, and the missing check_km shows that no columns were added after it.
    failStatement("create table", 2);
    EXPECT_THAT(upgrade(), ElementsAre(HasSubstr("veh_ch_type")));
    EXPECT_FALSE(FieldExists("company", "check_km", schema::Scope::Global));

    // A column that was added but not filled would be passed over by the next run.
    failStatement(R"(set "check_km")");
    EXPECT_THAT(upgrade(), ElementsAre(HasSubstr("check_km"), "The update is incomplete: 1 of its steps failed."));
    // The step for this column still ran, although the one for check_km had failed.
    EXPECT_TRUE(FieldExists("driver", "driver_id", schema::Scope::Global));
    EXPECT_THAT(upgrade(), ElementsAre("Updation Complete."));
    EXPECT_EQ(structure(), current);
    EXPECT_EQ(count("company", "check_km = 0"), 1);

    // The update does not bring this table back, so the steps that need it fail. Their number is
    // left open, and only the last message is checked.
    RunOnSql("drop table vehicle_quality_checks");
    EXPECT_THAT(upgrade().back(), StartsWith("The update is incomplete: "));

    // Without the list of tables the update cannot go on and throws. It is called directly here
    // because upgrade() would not get as far as returning its messages.
    failStatement(dialect().listTables().text());
    conversation.answers = {true};
    EXPECT_THROW(updateSoftware(), OrderlyStop);
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(SchemaUpgrade, GivesEveryYearsCopyOfALedgerOneAccountByItsNameAndNamesTheLedgersLeftAlone)
{
    const QString oldYear = state()._comp_path;
    givenDriver("Ravi");
    givenEntry("DR", 1, "10/03/2025 10:00:00"_at, "Ravi", "Advance(Security)", "800"_rs);
    givenNextYear();
    workInYear("2025-2026");
    // The older program renamed him in the new year only. Three drivers came, and Update Accounts Nos gave the last
    // of them the code that Ravi had.
    const Value code = ExecuteScaller("select aac_no from " + yearTable("mast", oldYear) + " where ac_desc = 'Ravi'");
    replaceValue(FinTable("mast"), "ac_desc", "Ravi", "Ravi Kumar");
    replaceValue("driver", "driver", "Ravi", "Ravi Kumar");
    for (const char* driver : {"Bala", "Balu", "Bam"})
        givenLedger(driver, "DRIVER");
    // His code has to be moved out of the way before Bam gets it. After that the code leads from
    // the old year's Ravi to Bam, so an update that matched by code would join the wrong two.
    Update_On_Sql(FinTable("mast"), {{"aac_no", "AS99"}}, keyIs("ac_desc", "Ravi Kumar"));
    Update_On_Sql(FinTable("mast"), {{"aac_no", code}}, keyIs("ac_desc", "Bam"));
    makeDatabaseOlder();
    EXPECT_FALSE(FieldExists("mast", "account_no", schema::Scope::PerYear));

    const std::string alone = "These ledgers have no ledger of their name in the year before or after theirs, and each "
                              "becomes an account of its own:\n";
    // The No to the second question leaves the ledgers without accounts, although the column
    // itself has been added by then.
    EXPECT_THAT(upgrade({true, false}),
                ElementsAre(StartsWith(alone + "2024-2025: Ravi\n2025-2026: Bala, Balu, Bam, Ravi Kumar\n")));
    EXPECT_EQ(count(FinTable("mast"), "account_no > 0"), 0);

    // He is given one name in both years.
    workInYear("2024-2025");
    // FinTable means the chosen year, so the older year must be chosen before its ledger is
    // renamed.
    replaceValue(FinTable("mast"), "ac_desc", "Ravi", "Ravi Kumar");
    ASSERT_TRUE(followLedgerName("Ravi", "Ravi Kumar"));
    workInYear("2025-2026");
    EXPECT_THAT(upgrade({true, true}),
                ElementsAre(StartsWith(alone + "2025-2026: Bala, Balu, Bam\n"), "Updation Complete."));
    // Bam is not found in the old year, although he has the code that Ravi had there.
    for (const char* ledger : {"Ravi Kumar", "Cash", "Bam"})
        EXPECT_EQ(nameInYear(ledger, oldYear), ledger == std::string("Bam") ? "" : ledger) << ledger;
    EXPECT_EQ(depositHeld("Ravi Kumar"), "800"_rs);
    EXPECT_EQ(depositHeld("Bam"), Money());
    // A distinct count passes over nulls, so equality means that each ledger has an account and
    // that no two share one.
    EXPECT_EQ(ExecuteScaller("select count(distinct account_no) as accounts from " + FinTable("mast")).whole(),
              count(FinTable("mast")));

    // With the accounts given, a further run asks no second question and changes no data.
    const Texts data = everything();
    EXPECT_THAT(upgrade(), ElementsAre("Updation Complete."));
    EXPECT_EQ(everything(), data);
}

TEST_F(SchemaUpgrade, NumbersNoLedgerWhileTwoOfAYearHaveOneNameAndPartsThemOnceOneIsRenamed)
{
    // The older program folded only A to Z, so these were two ledgers to it; an earlier update gave them one account.
    givenLedger("Émile", "Sundry Debtors");
    givenLedger("émile", "Sundry Debtors");
    // The next year takes over both ledgers, which is why the message names the pair for each
    // year.
    const QString newYear = givenNextYear();
    EXPECT_THAT(upgrade(), ElementsAre("These ledgers differ only in the capitals of a letter, and this program takes "
                                       "them for one name:\n2024-2025: Émile and émile\n2025-2026: Émile and émile\n"
                                       "No ledger was given its account. Rename one of each pair in Ledger Master, "
                                       "and run Update Software again.",
                                       "The update is incomplete: 1 of its steps failed."));

    // The comparison must be exact, because an ordinary one takes both spellings for one name and
    // would rename both ledgers.
    Update_On_Sql(FinTable("mast"), {{"ac_desc", "Emile Two"}}, {dialect().exactText("ac_desc") + " = ?", {"émile"}});
    ASSERT_TRUE(followLedgerName("émile", "Emile Two"));
    EXPECT_THAT(upgrade(), ElementsAre("Updation Complete."));
    // Only this year's row was renamed by the statement above, yet the next year's copy must have
    // the new name too.
    for (const QString& ledgers : {FinTable("mast"), yearTable("mast", newYear)}) {
        EXPECT_EQ(count(ledgers, "ac_desc = 'Emile Two'"), 1);
        EXPECT_EQ(ExecuteScaller("select count(distinct account_no) as accounts from " + ledgers).whole(),
                  count(ledgers));
    }
    EXPECT_EQ(nameInYear("Emile Two", newYear), "Emile Two");
}
