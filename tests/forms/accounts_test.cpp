#include "tests/support/clerk.h"

#include "progs/accounts/bill_adjustment.h"
#include "progs/funcpr/posting_engine.h"
#include "setup/new_database.h"
#include "tests/support/private_server.h"

class Accounts : public Office {
protected:
    Accounts()
    {
        givenBranch(1, "NORTH");
        givenLedger("Spares Ltd", "Sundry Creditors");
    }

    void find(const QString& name)
    {
        clerk.press("Search").key(Qt::Key_Return).type(name).press("Find First").key(Qt::Key_Escape);
    }
    static Texts adjusted() { return rows("select e_no, amt_adj from fatrns where amt_adj <> 0 order by e_no"); }

    void payCash(const char* amount)
    {
        clerk.open("books").press("Add").enter({{"Branch", "N"}, {"Voucher Date", "10052024"}});
        clerk.enterLine(0, {{"Account Description", "Spares Ltd"}, {"Amount", amount}}).press("Save");
    }
};

TEST_F(Accounts, CodesAreNumberedByTheirLettersAndFollowTheBehaviour)
{
    insert("group_h", {{"grdesc", "Old"}, {"beha", "Assets"}, {"grcode1", "AS9"}});
    clerk.open("group_heads")
        .press("Add")
        .enter({{"Group Desc.", "Deposits"}, {"Behaviour", "Ass"}})
        .snapshot("group_heads")
        .press("Save");
    clerk.open("group_subheads")
        .press("Add")
        .enter({{"Sub Group Desc.", "Rent Paid"}, {"Group Desc.", "Dep"}})
        .snapshot("group_subheads")
        .press("Save");
    clerk.key(Qt::Key_Escape).press("Edit").enter({{"Group Desc.", "Advances"}, {"Behaviour", "Cap"}}).press("Save");
    EXPECT_THAT(rows("select grdesc, grcode1, beha, code1 from group_sh where grsubdesc = 'Rent Paid'"),
                ElementsAre("Advances|LI4|Capital & Liabilities|AS7"));
    clerk.answering({true}).press("Delete");
    EXPECT_THAT(messages().back(), HasSubstr("because some sub group heads are opened"));

    RunOnSql("update group_h set grcode1 = 'AS999' where grdesc = 'Old'");
    clerk.press("Add").enter({{"Group Desc.", "One Too Many"}, {"Behaviour", "Ass"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Unable to add new group heads contact vendor."));
    EXPECT_EQ(clerk.shown("Group Desc."), "Advances");
}

TEST_F(Accounts, ARenamedSubGroupKeepsItsLedgersAndPostings)
{
    const QString nextYearsLedgers = yearTable("mast", givenNextYear());
    givenEntry("JB", 1, "10/05/2024"_at, "Vehicle Repairs", "Cash", "5"_rs);
    clerk.open("group_subheads");
    find("Vehicle Running");
    clerk.press("Edit").enter({{"Sub Group Desc.", "Running"}}).press("Save");
    EXPECT_EQ(count(nextYearsLedgers, "grsubdesc = 'Running'"), 2);
    EXPECT_EQ(count("fatrns", "grsubdesc = 'Running'"), 1);

    find("DRIVER");
    EXPECT_FALSE(clerk.press("Edit").canUse("Sub Group Desc."));
}

TEST_F(Accounts, ALedgerNeedsASideForItsOpeningAndAnAddressOnlyUnderAParty)
{
    clerk.open("accnts_f")
        .press("Add")
        .enter({{"A/c desc", " spares   LTD"}, {"Under Group", "Sundry Creditors"}, {"Balance Opening", "500"}});
    EXPECT_EQ(clerk.cursor(), "Dr/Cr");
    clerk.enter({{"Phone", "2345"}, {"Tds Rate", "2"}}).press("Save").type("C").snapshot("accnts_f").press("Save");
    EXPECT_THAT(messages(), ElementsAre("Dr/Cr can't be left blank", "A/c Description Already Exists."));
    clerk.type("Tea  Stall").enter({{"Under Group", "Admin"}}).press("Save");
    EXPECT_THAT(
        rows("select ac_desc, aac_no, y_obal, drcr, phone, tds_rate from " + FinTable("mast") + " where y_obal > 0"),
        ElementsAre("Tea Stall|PE4|500.00|Cr||0.00"));
}

TEST_F(Accounts, ARenamedOrMovedLedgerTakesThisYearWithItAndLeavesTheLast)
{
    givenDriver("Ravi");
    givenIssue("OLD", "Ravi", "01/01/2024"_at, "1"_rs, {{"ret_dt", "31/03/2024 23:59:59"_at}});
    givenIssue("NOW", "Ravi", "01/01/2024"_at, "1"_rs);
    givenEntry("DR", 1, "31/03/2024 18:00:00"_at, "Cash", "Ravi", "5"_rs);
    givenEntry("DR", 2, "31/03/2025 18:00:00"_at, "Cash", "Ravi", "5"_rs);
    clerk.open("accnts_f");
    find("Ravi");
    clerk.press("Edit")
        .enter({{"A/c desc", "Ravi Kumar"}, {"Under Group", "OWNER"}})
        .press("Save")
        .answering({true})
        .press("Delete");
    EXPECT_THAT(messages(),
                ElementsAre("Pls. do update books because you changed the group.", _, HasSubstr("have transaction")));
    EXPECT_THAT(rows("select ac_desc, aac_no, grsubdesc, ref_desc, ref_code from fatrns order by auto_e_no"),
                ElementsAre("Cash|AS2|Cash In Hand|Ravi|AS3", "Ravi|AS3|DRIVER|Cash|AS2",
                            "Cash|AS2|Cash In Hand|Ravi Kumar|LI5", "Ravi Kumar|LI5|OWNER|Cash|AS2"));
    EXPECT_THAT(rows("select driver from veh_issue order by iss_no"), ElementsAre("Ravi", "Ravi Kumar"));
    EXPECT_EQ(userLog().back(), "Ledger Master Edited : Ravi To Ravi Kumar");
}

TEST_F(Accounts, ALedgerOrSubGroupInUseIsNotDeleted)
{
    givenDriver("Ravi");
    givenVehicle("DL1RY1234", {{"tran_name", "Spares Ltd"}});
    givenLedger("Cards", "Sundry Creditors");
    givenLedger("Loan", "Sundry Creditors", {{"y_obal", 50000}, {"drcr", "Cr"}});
    RunOnSql("update branch set credit_ac = 'Cards'");
    insert("group_sh", {{"grsubdesc", "Later"}, {"code1", "AS90"}});
    insert(yearTable("mast", givenNextYear()), {{"ac_desc", "Next Year Only"}, {"grsubdesc", "Later"}});

    const char* cases[][3] = {{"accnts_f", "Vehicle Rental", "You are not supposed to delete this record"},
                              {"accnts_f", "Ravi", "Entry exits in Driver."},
                              {"accnts_f", "Spares Ltd", "Entry exits in Vehicle."},
                              {"accnts_f", "Cards", "Entry exits in Branch."},
                              {"accnts_f", "Loan", "First remove its opening balance."},
                              {"group_subheads", "Later", "some Ledgers are opened in this group."}};
    for (const auto& [screen, name, refusal] : cases) {
        clerk.open(screen, {name}).answering({true}).press("Delete").press("Close");
        EXPECT_THAT(messages(), ElementsAre(_, testing::EndsWith(refusal))) << name;
    }
}

TEST_F(Accounts, ANewBranchNeverGetsACodeThatRowsStillCarry)
{
    insert(yearTable("item1", givenNextYear()), {{"item_code", "OIL"}, {"br_code", 7}});
    EXPECT_EQ(clerk.open("branch_f").press("Add").shown("Branch Code"), "8");
    givenEntry("DR", 1, "10/05/2024"_at, "Cash", "Bank", "5"_rs, 8);
    clerk.enter({{"Branch Name", "West"}, {"Cash A/c", "Cash"}, {"Bank A/c", "Bank"}, {"Credit Card A/c", "Bank"}});
    EXPECT_EQ(clerk.press("Save").shown("Branch Code"), "9");
}

TEST_F(Accounts, ABankPaymentIsEnteredFromTheKeyboardPostedAndPrinted)
{
    givenVehicle("DL1RY1234");
    const auto typeAll = [&](const QStringList& texts) {
        for (const QString& text : texts)
            clerk.type(text).key(Qt::Key_Return);
    };
    clerk.open("books").key(Qt::Key_F7).key(Qt::Key_A, Qt::AltModifier);
    typeAll({"n", "", "05042024", "b", "100234", "05042024"});
    typeAll({"Vehicle R", "Vehicle Rep", "Clutch", "", "B-7", "", "500"});
    typeAll({"", "Disc", "", "", "", "c", "100"});
    clerk.key(Qt::Key_S, Qt::AltModifier).type("dl").snapshot("books").key(Qt::Key_S, Qt::AltModifier);
    EXPECT_THAT(messages(), ElementsAre("Enter Vehicle No."));

    EXPECT_THAT(postings("BP-1"),
                ElementsAre("Bank Cr 500.00", "Vehicle Repairs Dr 500.00", "Bank Dr 100.00", "Discount Cr 100.00"));
    EXPECT_EQ(count("fatrns", "chq_no = '100234' and br_code = 1 and particular = 'Clutch'"), 4);
    EXPECT_EQ(userLog().back(), "Voucher Entry Added : BP-1");
    EXPECT_THAT(clerk.press("Print").printed(),
                testing::AllOf(HasSubstr("Date : 05/04/2024"), HasSubstr("Rupees Four Hundred Only")));

    RunOnSql("delete from " + FinTable("books_bp1"));
    clerk.answering({true}).open("books", {1, "BP"});
    EXPECT_THAT(messages(), ElementsAre("Entry not found recover from Accounts?"));
    EXPECT_THAT(clerk.grid(), ElementsAre("Vehicle Running Expenses|Vehicle Repairs|Clutch|DL1RY1234|B-7|Dr|500.00",
                                          "Administrative Expenses|Discount|Clutch|||Cr|100.00"));
}

TEST_F(Accounts, AJournalMustBalanceAndProposesTheLineThatDoes)
{
    clerk.open("books", {9, "JB"})
        .key(Qt::Key_F9)
        .press("Add")
        .enter({{"Branch", "N"}, {"Voucher Date", "01042025"}})
        .type("31032025");
    clerk.enterLine(0, {{"Account Description", "Salaries"}, {"Amount", "300"}})
        .enterLine(1, {{"Account Description", "Capital"}, {"Amount", "200"}});
    EXPECT_EQ(clerk.grid().back(), "|||||Cr|100.00");
    clerk.press("Save")
        .enterLine(2, {{"Account Description", "Nobody"}})
        .enterLine(2, {{"Account Description", "Spares Ltd"}});

    insert("books_jb", {{"ref_no", 1}, {"br_code", 1}, {"sref_no", 1}}); // saved elsewhere meanwhile
    clerk.press("Save").type("2").press("Save");
    EXPECT_THAT(messages(), ElementsAre("Date should be less then 31/03/2025", "Dr/Cr amount not match.",
                                        "Select from the List", "Voucher No. already exists."));
    EXPECT_THAT(rows("select e_no, ac_desc, ref_desc from fatrns order by auto_e_no"),
                ElementsAre("JB-2/1|Salaries|Capital", "JB-2/2|Capital|Salaries", "JB-2/3|Spares Ltd|Salaries"));
    EXPECT_THAT(statuses(), ElementsAre("No Record Found."));
}

TEST_F(Accounts, ACashVoucherTakesTheNumberAndCashOfTheBranchItEndsUpIn)
{
    givenLedger("South Cash", "Cash In Hand");
    givenBranch(2, "SOUTH", {{"cash_ac", "South Cash"}});
    insert("books_cp", {{"ref_no", 1}, {"br_code", 2}, {"sref_no", 40}, {"date", "01/04/2024"_at}});
    insert("books_cp1", {{"ref_no", 1}, {"ac_desc", "Salaries"}, {"drcr", "Dr"}, {"amount", 1}});
    payCash("5");
    const Sql header = "select br_code, sref_no, ac_desc from " + FinTable("books_cp") + " where ref_no = 2";

    clerk.press("Edit").enter({{"Branch", "S"}}).enter({{"Branch", "N"}}).press("Save");
    EXPECT_THAT(rows(header), ElementsAre("1|1|Cash"));
    clerk.press("Edit").enter({{"Branch", "S"}}).press("Save");
    EXPECT_THAT(rows(header), ElementsAre("2|41|South Cash"));
    EXPECT_THAT(postings("CP-2"), ElementsAre("South Cash Cr 5.00", "Spares Ltd Dr 5.00"));
}

TEST_F(Accounts, AFailedSaveLeavesTheVoucherAndItsLinksAndADeleteTakesBoth)
{
    givenEntry("PU", 1, "01/05/2024"_at, "Purchase Stock", "Spares Ltd", "100"_rs);
    payCash("60");
    const PartyLines party = partyLines("Spares Ltd", true).value();
    ASSERT_TRUE(saveLinks(party.bills[0], party.payments));

    clerk.press("Edit").enterLine(0, {{"Amount", "70"}});
    const Texts before = everything();
    for (const char* step : {"books_cp1", "insert into fatrns", "user_det"}) {
        failStatement(step);
        clerk.press("Save");
        EXPECT_THAT(messages(), Contains(HasSubstr("made this statement fail"))) << step;
        EXPECT_EQ(everything(), before) << step;
    }

    clerk.press("Cancel").answering({true}).press("Delete");
    EXPECT_THAT(messages(), ElementsAre("Are you sure wants to delete?"));
    EXPECT_THAT(postings("CP-1"), IsEmpty());
    EXPECT_THAT(adjusted(), IsEmpty());
    EXPECT_EQ(count("fatrns1") + count(FinTable("books_cp1")), 0);
}

TEST_F(Accounts, ABankReceiptNeedsANetCreditAndAsksAboutARepeatedCheque)
{
    const auto begin = [&] {
        clerk.press("Add").enter({{"Branch", "N"}, {"Voucher Date", "10052024"}, {"Book", "Bank"}});
    };
    clerk.open("books").key(Qt::Key_F8);
    begin();
    clerk.enter({{"Cheque No.", "77"}})
        .enterLine(0, {{"Account Description", "Capital"}, {"Dr/Cr", "D"}, {"Amount", "90"}})
        .press("Save")
        .enterLine(0, {{"Dr/Cr", "C"}})
        .press("Save");
    EXPECT_THAT(messages(), ElementsAre("Invalid Amount."));
    EXPECT_THAT(postings("BR-1"), ElementsAre("Bank Dr 90.00", "Capital Cr 90.00"));

    begin();
    EXPECT_EQ(clerk.answering({false}).enter({{"Cheque No.", "77"}}).cursor(), "Cheque No.");
    clerk.key(Qt::Key_F7); // drops the entry; each book has its own cheques
    begin();
    EXPECT_EQ(clerk.enter({{"Cheque No.", "77"}}).cursor(), "Cheque Dt.");
    EXPECT_THAT(messages(), ElementsAre("Cheque No. already entered, still you wants to continue?"));
}

TEST_F(Accounts, AdjustmentsAreExactAndSurviveOnlyAHarmlessEdit)
{
    givenEntry("PU", 4, "01/05/2024"_at, "Purchase Stock", "Spares Ltd", "0.30"_rs);
    givenEntry("DR", 8, "02/05/2024 15:30:10"_at, "Spares Ltd", "Cash", "0.10"_rs);
    payCash("5");
    clerk.open("bill_adjustment_f").enter({{"Under Group", "Sundry Creditors"}, {"Party", "S"}, {"Bill No.", "4"}});
    clerk.key(Qt::Key_F1).pick("DR-8/1").key(Qt::Key_Return).key(Qt::Key_Return).enterLine(1, {{"Ref.No.", "dr-8/1"}});
    clerk.enterLine(1, {{"Ref.No.", "CP-1/2"}, {"Amount", "6"}})
        .type("0.21")
        .press("Save")
        .enterLine(1, {{"Amount", "0.2"}})
        .snapshot("bill_adjustment_f")
        .press("Save");
    EXPECT_THAT(messages(), ElementsAre("Refrence No. already exsits", beyondBalance.toStdString(),
                                        "Amount adjust can't be greater then Voucher Amount", "Entry Saved"));
    EXPECT_THAT(adjusted(), ElementsAre("CP-1/2|0.20", "DR-8/1|0.10", "PU-4/2|0.30"));
    EXPECT_TRUE(partyLines("Spares Ltd", true)->bills.empty());

    clerk.press("Close").press("Edit").enterLine(0, {{"Particular", "On account"}}).press("Save");
    EXPECT_THAT(adjusted(), ElementsAre("CP-1/2|0.20", "DR-8/1|0.10", "PU-4/2|0.30"));
    clerk.press("Edit").enterLine(0, {{"Amount", "6"}}).press("Save");
    EXPECT_THAT(adjusted(), ElementsAre("DR-8/1|0.10", "PU-4/2|0.10"));
}

TEST_F(Accounts, APaymentMatchedElsewhereMeanwhileIsRefused)
{
    givenEntry("PU", 1, "01/05/2024"_at, "Purchase Stock", "Spares Ltd", "100"_rs);
    givenEntry("PU", 2, "01/05/2024"_at, "Purchase Stock", "Spares Ltd", "100"_rs);
    payCash("150");
    clerk.open("bill_adjustment_f")
        .enter({{"Party", "Spares"}, {"Bill No.", "1"}})
        .enterLine(0, {{"Ref.No.", "CP-1/2"}});

    const PartyLines elsewhere = partyLines("Spares Ltd", true).value();
    ResultSet link = elsewhere.payments;
    link[0]["amount"] = 100;
    ASSERT_TRUE(saveLinks(elsewhere.bills[1], link));
    clerk.press("Save");
    EXPECT_THAT(messages(), ElementsAre(beyondBalance.toStdString()));
    EXPECT_THAT(adjusted(), ElementsAre("CP-1/2|100.00", "PU-2/2|100.00"));
}

TEST_F(Accounts, ADriversDebitsAreTheBillsAndRemovingALinkGivesItsAmountBack)
{
    givenDriver("Ravi");
    givenEntry("RE", 1, "01/05/2024"_at, "Ravi", "Vehicle Rental", "100"_rs);
    givenEntry("DR", 1, "02/05/2024 09:15:00"_at, "Cash", "Ravi", "100"_rs);
    clerk.open("bill_adjustment_f").enter({{"Party", "Ravi"}, {"Bill No.", "1"}});
    clerk.enterLine(0, {{"Ref.No.", "DR-1/2"}}).press("Save");
    EXPECT_THAT(adjusted(), ElementsAre("DR-1/2|100.00", "RE-1/1|100.00"));

    clerk.enter({{"Balance Bills", "0"}, {"Party", "Ravi"}, {"Bill No.", "1"}}).removeLine(0, "Ref.No.").press("Save");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved", "Entry Saved"));
    EXPECT_THAT(adjusted(), IsEmpty());
    EXPECT_EQ(count("fatrns1"), 0);
}

TEST_F(Accounts, ALineIsClearedOnItsOwnDayWhateverItsTime)
{
    givenEntry("DR", 1, "10/05/2024 15:30:00"_at, "Bank", "Capital", "70"_rs);
    givenEntry("BP", 1, "09/05/2024"_at, "Salaries", "Bank", "20"_rs);
    clerk.open("bank_reco_f").press("Query").enter({{"Bank Name", "Bank"}, {"End Dt.", "10052024"}}).press("Query");
    EXPECT_THAT(clerk.grid(),
                ElementsAre("BP-1|09/05/2024||Bank|Salaries|20.00|Dr|", "DR-1|10/05/2024||Bank|Capital|70.00|Cr|"));
    clerk.enterLine(1, {{"Reco. Dt.", "09052024"}}).type("10052024").snapshot("bank_reco_f").press("Save");
    EXPECT_THAT(messages(), ElementsAre("Bank Name/Cheque No. can't be left blank",
                                        "Reco. Date should be greater than Chq. Date", "Entry Saved"));
    EXPECT_THAT(rows("select e_no, reco_dt from fatrns where reco_dt is not null"), ElementsAre("DR-1/1|10/05/2024"));

    clerk.press("Query").answering({true}).press("Update").press("Save");
    EXPECT_EQ(count("fatrns", "reco_dt is not null"), 0);
    EXPECT_EQ(messages().back(), "Entry Saved");
    EXPECT_EQ(clerk.press("Query").press("Show Voucher").screenName(), "books");
}

/// A voucher typed on a server that restarts between its fields.
class VoucherOnOwnServer : public Office {
protected:
    void SetUp() override
    {
        if (!FreshDatabase::isOnPostgres())
            GTEST_SKIP() << "It needs a PostgreSQL server of its own.";
        server.emplace();
        ASSERT_TRUE(withDatabase([](Database& empty) { createDatabase(empty, 2024); }));
        givenBranch(1, "NORTH");
        givenLedger("Spares Ltd", "Sundry Creditors");
    }

    std::optional<PrivateServer> server;
};

TEST_F(VoucherOnOwnServer, EachFieldIsCheckedAfterARestartAndTheVoucherIsSaved)
{
    clerk.open("books").press("Add");
    server->crash();
    clerk.enter({{"Branch", "N"}, {"Voucher Date", "10052024"}});
    server->crash();
    clerk.enterLine(0, {{"Account Description", "Spares Ltd"}, {"Amount", "100"}});
    server->crash();
    clerk.press("Save");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_THAT(postings("CP-1"), ElementsAre("Cash Cr 100.00", "Spares Ltd Dr 100.00"));
}

TEST_F(Accounts, NamesThatDifferOnlyInTheCapitalsOfAnyLetterAreOneName)
{
    givenLedger("Éclair Motors", "Sundry Creditors");
    clerk.open("accnts_f").press("Add").enter({{"A/c desc", "éclair Motors"}, {"Under Group", "Sundry Creditors"}});
    clerk.press("Save").press("Cancel");
    clerk.open("item_g_f").press("Add").enter({{"Group Name", "Öl"}}).press("Save");
    clerk.press("Add").enter({{"Group Name", "öl"}}).press("Save").press("Cancel");
    EXPECT_THAT(messages(), ElementsAre("A/c Description Already Exists.", "A/c Description Already Exists.",
                                        "Item Group Already Exists.", "Item Group Already Exists."));
    EXPECT_EQ(count(FinTable("mast"), "ac_desc like 'ÉCLAIR%'"), 1);
    EXPECT_EQ(count("item_g", contains("item_g", "Ö")), 1);

    clerk.open("books").press("Add").enter({{"Branch", "N"}, {"Voucher Date", "10052024"}});
    clerk.enterLine(0, {{"Account Description", "éclair Motors"}, {"Amount", "75"}}).press("Save");
    EXPECT_THAT(rows("select ac_desc, ref_desc from fatrns order by auto_e_no"),
                ElementsAre("Cash|Éclair Motors", "Éclair Motors|Cash"));
}
