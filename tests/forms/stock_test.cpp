/*
 * Checks that the stock of each item at each branch stays equal to its opening plus purchases less
 * issues, whatever is added, edited, renamed or deleted. The helpers open a purchase or an issue
 * and type its lines but leave Save to the test, so that other workstations can be imitated in
 * between by writing to the tables directly. stock() then shows what is on hand, and postings()
 * what reached the accounts. A long random mix applies the same rule after each step, and the
 * tests at the end check the reports.
 */
#include "tests/support/clerk.h"

#include <random>

class Stock : public Office {
protected:
    Stock()
    {
        givenBranch(1, "Delhi");
        givenBranch(2, "Noida");
        givenLedger("Auto Parts", "Sundry Creditors (R & M )");
        givenLedger("Spares Bought", "Purchase Accounts");
        givenLedger("Carrier", "Sundry Creditors");
        // This vehicle has no transporter, and the next one belongs to a transporter; issues are
        // charged or refused according to that difference.
        givenVehicle("DL1RY1234");
        givenVehicle("HR26A5678", {{"tran_name", "Carrier"}});
        insert("item_g", {{"item_g", "Spares"}});
        givenItem("BULB", 5);
        givenItem("OIL", 10);
    }

    static void givenItem(const char* code, int price)
    {
        insert("item", {{"item_code", code}, {"item_desc", "Genuine"}, {"item_g", "Spares"}, {"price", price}});
    }
    static void givenOpening(const char* code, int branch, int qty)
    {
        // Opening and quantity on hand start equal, as they must while nothing has been bought or
        // issued.
        insert("item1", {{"item_code", code}, {"br_code", branch}, {"op_bal", qty}, {"qoh", qty}});
    }
    static Texts stock() { return rows("select item_code, br_code, qoh from " + FinTable("item1") + " order by 1, 2"); }

    Clerk& startBill(const QString& branch = "Delhi")
    {
        // Fills the head alone; lines and Save are left to the caller. The invoice number comes
        // back in the posting text as "Against Bill No. B7".
        return clerk.open("purchase_f")
            .press("Add")
            .enter({{"Date", "10/05/2024"},
                    {"Branch", branch},
                    {"Party Name", "Auto Parts"},
                    {"Purchase Account", "Spares Bought"},
                    {"Invo. No.", "B7"}});
    }
    Clerk& billLine(int line, const QString& item, const QString& qty)
    {
        // The rate is not typed: it comes from the item's price, 5 for BULB and 10 for OIL.
        return clerk.enterLine(line, {{"Category", "Spares"}, {"Item Code", item}, {"Qty.", qty}});
    }
    Clerk& startIssue(const QString& branch = "Delhi", const QString& transporter = {})
    {
        // With the transporter left blank the issue moves stock but posts nothing to the accounts.
        return clerk.open("sales_f").press("Add").enter(
            {{"Voucher Date", "11/05/2024"}, {"Branch", branch}, {"Transporter", transporter}});
    }
    Clerk& issueLine(int line, const QString& item, const QString& qty, const QString& vehicle = "DL1RY1234")
    {
        return clerk.enterLine(line, {{"Vehicle No.", vehicle}, {"Category", "Spares"}, {"Item", item}, {"Qty.", qty}});
    }
    void deleteShown()
    {
        // The answer must be queued before the press. The question is then taken off the front of
        // the messages, so that a test sees just what followed it. Earlier messages have to be
        // read beforehand, or one of them would be removed in its place.
        clerk.answering({true}).press("Delete");
        conversation.said.erase(conversation.said.begin());
    }
};

TEST_F(Stock, AnItemKeepsWhatMovedWhileItWasBeingEdited)
{
    clerk.open("item_g_f").press("Add").enter({{"Group Name", "Filters"}}).snapshot("item_g_f").press("Save");
    clerk.press("Close").open("item_f").press("Add");
    // The blank before AIR is dropped when the item is stored.
    clerk.enter({{"Item", " AIR"}, {"Item Desc.", "Air filter"}, {"Category", "Filters"}, {"Price", "90"}});
    clerk.enterLine(0, {{"Branch", "Delhi"}, {"Opening", "10"}}).enterLine(1, {{"Branch", "Delhi"}});
    EXPECT_THAT(messages(), ElementsAre("Branch already entered."));
    clerk.removeLine(1, "Branch").press("Save").snapshot("item_f");
    EXPECT_THAT(stock(), ElementsAre("AIR|1|10.00"));

    // The rename and the new opening stay unsaved while the tables change underneath.
    clerk.press("Edit").enter({{"Item", "AIR2"}}).enterLine(0, {{"Opening", "12"}});
    // Meanwhile, at other workstations: an issue here and the first purchase at another branch.
    insert("sales", {{"vouch_no", 1}, {"br_code", 1}});
    insert("sales1", {{"vouch_no", 1}, {"item_code", "AIR"}, {"qty", 3}});
    replaceValue(FinTable("item1"), "qoh", 10, 7);
    insert("item1", {{"item_code", "AIR"}, {"br_code", 2}, {"qoh", 4}});
    clerk.press("Save");
    // Save adds the change of the opening, 12 - 10 = 2, to the 7 now on hand, which gives 9.
    // Writing back the figures read at the start would lose the issue of 3. The row that appeared
    // meanwhile at the other branch is renamed too.
    EXPECT_THAT(stock(), ElementsAre("AIR2|1|9.00", "AIR2|2|4.00"));

    clerk.press("Edit").removeLine(1, "Branch").enterLine(0, {{"Branch", "Noida"}}).press("Cancel");
    EXPECT_THAT(messages(), ElementsAre(StartsWith("The branch can't be changed")));
    // No voucher stands behind the second branch's row, so it may go, unlike the first one, which
    // has an issue.
    clerk.press("Edit").removeLine(1, "Branch").press("Save");
    EXPECT_THAT(stock(), ElementsAre("AIR2|1|9.00"));
    deleteShown();
    // The issue was stored under AIR, yet it blocks the delete of AIR2, because the rename reached
    // its line.
    EXPECT_THAT(messages(), ElementsAre("Transaction Exsits in Stock Issue. Access Denied"));
    EXPECT_THAT(userLog(), ElementsAre("Item Group Master", "Item Master", "Item Master Added : Air filter",
                                       "Item Master Edited : Air filter", "Item Master Edited : Air filter"));
}

TEST_F(Stock, ABranchRowWithMovementsStays)
{
    startBill();
    billLine(0, "BULB", "10").press("Save");
    clerk.open("item_f").press("Edit").removeLine(0, "Branch").press("Save");
    ASSERT_THAT(messages(), ElementsAre(StartsWith("The branch can't be changed")));
    // Typing the removed branch again continues its old row: the 10 bought plus the new opening of
    // 2 make 12.
    clerk.enterLine(1, {{"Branch", "Delhi"}, {"Opening", "2"}}).press("Save");
    EXPECT_THAT(stock(), ElementsAre("BULB|1|12.00"));
}

TEST_F(Stock, ADeleteTakesBackTheLinesAsTheyAreStoredNow)
{
    givenOpening("OIL", 1, 10);
    startBill();
    billLine(0, "OIL", "5").press("Save");
    startIssue();
    issueLine(0, "OIL", "4").press("Save");
    // The rename happens with the purchase and the issue still open underneath, both showing the
    // old code. Stock stands at 10 + 5 - 4 = 11.
    clerk.open("item_f").press("Last").press("Edit").enter({{"Item", "OIL2"}}).press("Save").press("Close");
    ASSERT_THAT(stock(), ElementsAre("OIL2|1|11.00"));

    // The issue lies on top, so it is deleted first: 11 + 4 = 15, then 15 - 5 = 10. Both must go
    // by the stored code OIL2 and not by the OIL in their grids.
    for (const char* bill : {"sales_f", "purchase_f"}) {
        SCOPED_TRACE(bill);
        ASSERT_EQ(clerk.screenName(), bill);
        EXPECT_THAT(clerk.grid(), ElementsAre(HasSubstr("|OIL|"))) << "the bill was read before the rename";
        deleteShown();
        clerk.press("Close");
    }
    EXPECT_THAT(stock(), ElementsAre("OIL2|1|10.00"));
}

TEST_F(Stock, AnItemsRenameReachesItsYearAndAGroupsEveryYear)
{
    const QString nextYear = givenNextYear();
    // Hands over each table's name in this year and in the next, so that filling and checking run
    // over the same list.
    const auto forEachTable = [&](const std::function<void(const QString&, const QString&)>& visit) {
        for (const char* table : {"purchase1", "po1", "sales1", "veh_exp1"})
            visit(FinTable(table), yearTable(table, nextYear));
    };
    forEachTable([](const QString& thisYears, const QString& nextYears) {
        for (const QString& table : {thisYears, nextYears})
            insert(table, {{"item_g", "Spares"}, {"item_code", "BULB"}});
    });
    clerk.open("item_f").press("Edit").enter({{"Item", "LAMP"}}).press("Save");
    clerk.open("item_g_f").press("Edit").enter({{"Group Name", "Parts"}}).press("Save");
    // The bar ends the column, so the ledger "Spares Bought" does not match.
    EXPECT_THAT(everything(), Not(Contains(HasSubstr("Spares|"))));
    forEachTable([](const QString& thisYears, const QString& nextYears) {
        EXPECT_THAT(rows("select item_g, item_code from " + thisYears), ElementsAre("Parts|LAMP"));
        // An item's code belongs to one year, so BULB stays here, while the group's new name
        // arrives in both.
        EXPECT_THAT(rows("select item_g, item_code from " + nextYears), ElementsAre("Parts|BULB"));
    });
}

TEST_F(Stock, ABillLeavesTheOrderThatALaterBillHasTaken)
{
    insert("po", {{"po_no", 7}, {"ac_desc", "Auto Parts"}, {"vouch_no", 0}});
    insert("po1", {{"po_no", 7}, {"item_g", "Spares"}, {"item_code", "OIL"}, {"qty", 3}, {"rate", 9}});
    const Sql stamp = "select vouch_no from " + FinTable("po");
    // Both bills take order 7, and the later one leaves its number in the stamp.
    for (int bill = 0; bill < 2; ++bill)
        startBill().enter({{"PO No.", "7"}}).press("Save").press("Close");
    // The screen opens on the first bill. Neither its edit nor its delete may touch an order now
    // stamped with 2.
    clerk.open("purchase_f").press("Edit").enter({{"Notes", "Urgent"}}).press("Save");
    EXPECT_THAT(rows(stamp), ElementsAre("2"));
    deleteShown();
    EXPECT_THAT(rows(stamp), ElementsAre("2"));
}

TEST_F(Stock, APurchaseIsPricedStockedAndPostedAndAnEditMovesItAll)
{
    startBill();
    billLine(0, "BULB", "10").enterLine(0, {{"Tax(%)", "18"}});
    billLine(1, "OIL", "4");
    // 10 x 5 plus 18% is 59.00 and 4 x 10 plus 18% is 47.20, together 106.20.
    EXPECT_EQ(clerk.shown("Total Amount"), "106.20") << "a new line takes the tax of the one above";
    // With the rate blank it is worked back from the amount, 40 / 4 = 10. The lines now make
    // 99.00, and a discount of 100 would take the bill below zero.
    clerk.enterLine(1, {{"Tax(%)", ""}, {"Rate", ""}, {"Amount", "40"}}).enter({{"Discount", "100"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Invalid Amount."));
    // Number 1 is now taken, so the bill is stored as 2, which the postings under PU-2 confirm.
    insert("purchase", {{"vouch_no", 1}}); // another workstation was quicker
    clerk.enter({{"Discount", "0.50"}, {"Round", "0.50"}}).snapshot("purchase_f").press("Save");
    EXPECT_THAT(clerk.grid(), ElementsAre("Spares|BULB||10.00|5.00|18.00|59.00", "Spares|OIL||4.00|10.00||40.00"));
    EXPECT_THAT(postings("PU-2"), ElementsAre("Spares Bought Dr 99.00", "Auto Parts Cr 99.00"));
    EXPECT_THAT(rows("select distinct particular from fatrns"), ElementsAre("Against Bill No. B7"));

    clerk.press("Edit").enter({{"Branch", "Noida"}, {"Notes", "Urgent"}}).removeLine(1, "Qty.");
    const Texts before = everything();
    // The failure comes in the middle of the save, and the comparison shows that the stock and
    // lines written before it are undone as well.
    failStatement("insert into fatrns");
    clerk.press("Save");
    EXPECT_FALSE(messages().empty());
    EXPECT_EQ(everything(), before);
    // The edits are still on the form, and the failure does not repeat, so a second press stores
    // them.
    clerk.press("Save");
    // The 10 BULB move from one branch to the other and the removed 4 OIL are taken back; emptied
    // rows stay with 0.00.
    EXPECT_THAT(stock(), ElementsAre("BULB|1|0.00", "BULB|2|10.00", "OIL|1|0.00"));
    // One distinct row means that both sides of the posting agree. The notes replace the text
    // about the bill number.
    EXPECT_THAT(rows("select distinct particular, amount, br_code from fatrns"), ElementsAre("Urgent|59.00|2"));
    deleteShown();
    EXPECT_EQ(count("fatrns"), 0);
    // The failed save is not logged, so a single edit appears.
    EXPECT_THAT(userLog(), ElementsAre("Purchase Entry", "Purchase Entry Added : 2", "Purchase Entry Edited : 2",
                                       "Purchase Entry Deleted : 2"));
}

TEST_F(Stock, AnOrderIsTakenOverStampedAndOpenedAgain)
{
    insert("po", {{"po_no", 7}, {"po_dt", "02/05/2024"_day}, {"ac_desc", "Auto Parts"}, {"vouch_no", 0}});
    insert("po1", {{"po_no", 7}, {"item_g", "Spares"}, {"item_code", "OIL"}, {"qty", 3}, {"rate", 9}});
    const Sql stamp = "select vouch_no, bill_no, bill_dt from " + FinTable("po");

    startBill().enter({{"PO No.", "8"}});
    EXPECT_THAT(messages(), ElementsAre("PO No not found."));
    EXPECT_THAT(clerk.key(Qt::Key_F1).list(), ElementsAre(">7|02/05/2024"));
    // What the order brings is shown before the first Save stores it.
    clerk.pick("7").press("Save");
    EXPECT_THAT(rows(stamp), ElementsAre("0||"));
    clerk.press("Save");
    EXPECT_THAT(rows(stamp), ElementsAre("1|B7|10/05/2024"));

    // The blank quantity stops this save, but the rounding of 1 stays on the form for the next
    // one.
    clerk.press("Edit").enterLine(0, {{"Qty.", ""}}).enter({{"Round", "1"}}).press("Save");
    EXPECT_THAT(statuses(), Contains("Qty can't be left blank."));
    // Entering the same order again keeps the typed quantity: 2 x 9 + 1 = 19.00, where the order's
    // own 3 would give 28.00.
    clerk.enterLine(0, {{"Qty.", "2"}}).enter({{"PO No.", "7"}}).press("Save");
    EXPECT_EQ(clerk.shown("Total Amount"), "19.00");
    deleteShown();
    // Deleting the bill clears its number, bill number and date, which frees the order for another
    // bill.
    EXPECT_THAT(rows(stamp), ElementsAre("0||"));
}

TEST_F(Stock, AnIssueTakesNoMoreThanItsBranchHolds)
{
    givenOpening("OIL", 1, 3);
    startIssue();
    issueLine(0, "OIL", "2");
    // Each line alone would fit into the 3 on hand, so the check has to add up the lines of an
    // item.
    issueLine(1, "OIL", "2").press("Save");
    EXPECT_THAT(messages(), ElementsAre("Invalid Qty in Item : OIL. Current Stock is : 3.00"));
    // Unlike a purchase, an issue whose number was taken meanwhile is refused and waits for
    // another number to be typed.
    insert("sales", {{"vouch_no", 1}});
    clerk.enterLine(1, {{"Qty.", "1"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("vouch_no Already Exists."));
    clerk.enter({{"Voucher No", "5"}}).snapshot("sales_f").press("Save");
    EXPECT_THAT(stock(), ElementsAre("OIL|1|0.00"));
    EXPECT_EQ(count("fatrns"), 0);

    clerk.press("Edit").enter({{"Branch", "Noida"}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Invalid Qty in Item : OIL. Current Stock is : 0.00"));
    // The edit first gives back its own 3, then takes 2, which leaves 1.
    clerk.enter({{"Branch", "Delhi"}}).removeLine(1, "Qty.").press("Save");
    EXPECT_THAT(stock(), ElementsAre("OIL|1|1.00"));
}

TEST_F(Stock, AnIssueIsChargedToItsVehiclesTransporter)
{
    givenOpening("OIL", 1, 3);
    startIssue("Delhi", "Carrier");
    issueLine(0, "OIL", "2");
    // Typing the line again replaces the vehicle that was refused; the negative quantity passes
    // the line but not Save.
    issueLine(0, "OIL", "-2", "HR26A5678").press("Save");
    EXPECT_THAT(messages(), ElementsAre("Vehicle is not for this transporter", "Invalid Amount."));
    // Changing the number moves the posting along: 2 x 10 = 20.00 now stands under SI-9.
    clerk.enterLine(0, {{"Qty.", "2"}}).press("Save").press("Edit").enter({{"Voucher No", "9"}}).press("Save");
    EXPECT_THAT(postings("SI-9"), ElementsAre("Carrier Dr 20.00", "Purchase Stock Cr 20.00"));
    EXPECT_THAT(rows("select distinct ref_no, particular from fatrns"), ElementsAre("9|Stock Issued to HR26A5678"));
    // A transporter changed after the lines were typed is held against each line's cab, as typing them afresh would be.
    givenLedger("Hauler", "Sundry Creditors");
    clerk.press("Edit").enter({{"Transporter", "Hauler"}}).press("Save").press("Cancel");
    // A blank transporter is refused too, as the cab on the line has one; the cursor goes to that
    // line and the posting stays.
    clerk.press("Edit").enter({{"Transporter", ""}}).press("Save");
    EXPECT_THAT(messages(), ElementsAre("Vehicle is not for this transporter", "Vehicle is not for this transporter"));
    EXPECT_EQ(clerk.cursor(), "Vehicle No.");
    EXPECT_THAT(postings("SI-9"), ElementsAre("Carrier Dr 20.00", "Purchase Stock Cr 20.00"));
}

TEST_F(Stock, TheStockRuleHoldsThroughARandomMix)
{
    // The fixed seed repeats the same steps on each run of a build, so the step named in a failure
    // can be reached again.
    std::mt19937 random(2024);
    const auto anyOf = [&](const QStringList& texts) { return texts[random() % texts.size()]; };
    const auto item = [&] { return anyOf({"BULB", "OIL"}); };
    const auto branch = [&] { return anyOf({"Delhi", "Noida"}); };
    // Fractions are included so that repeated adding and taking back would reveal a drift.
    const auto qty = [&] { return anyOf({"0.1", "1", "2.35", "7", "12.7"}); };
    const auto openAny = [&](const QString& screen) {
        clerk.open(screen);
        for (auto moves = random() % 4; moves > 0; --moves)
            clerk.press("Next");
        // An empty grid means there is no line to edit or delete, and the step is skipped.
        return !clerk.grid().empty();
    };
    // Gives one arm of the union below: the lines of a kind of voucher with their branch, counted
    // as they are for purchases and negative for issues.
    const auto moved = [](const QString& vouchers, const QString& sign) {
        return " union all select l.item_code, v.br_code, " + sign + "l.qty from " + FinTable(vouchers) + " v join " +
               FinTable(vouchers + "1") + " l on l.vouch_no = v.vouch_no";
    };
    // Opening less stock on hand, plus purchases, less issues must come to zero, as in 10 - 11 + 5
    // - 4. A voucher line without a stock row forms a group of its own and is reported too.
    // Rounding hides the tiny remainders of binary fractions.
    const Sql differences = "select item_code, br_code from (select item_code, br_code, op_bal - qoh as qty from " +
                            FinTable("item1") + moved("purchase", "") + moved("sales", "-") +
                            ") m group by item_code, br_code having round(sum(qty), 2) <> 0";

    for (int step = 0; step < 70; ++step) {
        // Of nine values, two add a purchase, three an issue, one edits an opening, one deletes a
        // voucher and two edit one.
        const auto action = random() % 9;
        if (action < 2) {
            startBill(branch());
            for (const int line : {0, 1})
                billLine(line, item(), qty());
        } else if (action < 5) {
            startIssue(branch());
            issueLine(0, item(), qty());
        } else if (action == 5) {
            if (openAny("item_f"))
                clerk.press("Edit").enterLine(0, {{"Opening", qty()}});
        } else if (openAny(anyOf({"purchase_f", "sales_f"}))) {
            if (action == 6)
                deleteShown();
            else
                clerk.press("Edit").enter({{"Branch", branch()}}).enterLine(0, {{"Qty.", qty()}});
        }
        // The order matters: Save is tried first, Cancel drops what was refused, and Close leaves
        // no window behind for the next step.
        for (const char* button : {"Save", "Cancel", "Close"}) {
            if (clerk.canUse(button))
                clerk.press(button);
        }
        // An empty list passes as well; what may be said is a refusal for lack of stock. The first
        // broken step ends the test, because later ones would only repeat it.
        ASSERT_THAT(messages(), testing::Each(StartsWith("Invalid Qty in Item"))) << "step " << step;
        ASSERT_THAT(rows(differences), IsEmpty()) << "step " << step;
    }
    // Makes sure that the mix really got through edits and deletes, without which the rule would
    // hold for little reason.
    for (const char* done : {"Purchase Entry Edited", "Purchase Entry Deleted", "Stock Issue Edited",
                             "Stock Issue Deleted", "Item Master Edited"})
        EXPECT_THAT(userLog(), Contains(StartsWith(done)));
}

TEST_F(Stock, ThePurchaseReportListsTheLinesOfItsDays)
{
    startBill();
    billLine(0, "OIL", "4");
    billLine(1, "BULB", "10").enterLine(1, {{"Tax(%)", "18"}}).press("Save").press("Close");
    // A bill entered at six in the evening must still count as belonging to the last day of the
    // report.
    replaceValue(FinTable("purchase"), "date", "10/05/2024"_at, "10/05/2024 18:00:00"_at);

    clerk.open("purchase_repo_f").enter({{"To Date", "10/05/2024"}, {"Party Name", "Auto Parts"}});
    // Quantity 4 + 10 = 14, tax 18% of 50 = 9.00, amount 40 + 59 = 99.00.
    EXPECT_THAT(clerk.snapshot("purchase_repo_f").press("Ok").printed(), HasSubstr("Grand Total 14.00 9.00 99.00"));
    EXPECT_THAT(clerk.enter({{"Report Type", "Item Wise"}}).press("Ok").printed(), HasSubstr("Total of OIL 4.00"));
    clerk.enter({{"Item", "BULB"}, {"Print Mode", "Excel"}}).choosingFile("bought.xls").press("Ok");
    EXPECT_THAT(readWorkbook("bought.xls"),
                ElementsAre("date|ac_desc|invo_no|vouch_no|item_g|item_code|remarks|qty|rate|tax_p|tax|amount",
                            HasSubstr("|BULB|")));
}

TEST_F(Stock, TheIssueReportKeepsToTheUsersBranches)
{
    for (const int number : {1, 2, 3}) {
        // The first issue belongs to branch 2 and the others to branch 1. The user sees branch 1,
        // so the totals are 2 + 3 = 5 and 20 + 30 = 50; with the first they would be 6 and 60.
        insert("sales", {{"vouch_no", number}, {"date", "11/05/2024"_day}, {"br_code", number == 1 ? 2 : 1}});
        insert("sales1", {{"vouch_no", number}, {"veh_no", "DL1RY1234"}, {"item_code", "OIL"}, {"qty", number}},
               {{"rate", 10}, {"amount", number * 10}, {"km", 12000}});
    }
    workAs("RAVI", {"sales_repo_f"}, {1});
    clerk.open("sales_repo_f").snapshot("sales_repo_f");
    for (const auto& [kind, line] : {std::pair{"Date Wise", "Grand Total 5.00 50.00"},
                                     {"Item Wise", "Total of OIL 5.00 50.00"},
                                     {"Vehicle Wise", "Total of DL1RY1234 5.00 50.00"},
                                     {"Item/Vehicle Wise", "Delhi DL1RY1234 5.00 50.00"},
                                     {"Vehicle/Item Wise", "Delhi OIL 5.00 50.00"}})
        EXPECT_THAT(clerk.enter({{"Report Type", kind}}).press("Ok").printed(), HasSubstr(line));
}

TEST_F(Stock, TheItemListAddsUpTheBranches)
{
    givenItem("WIRE", 1);
    givenOpening("OIL", 1, 5);
    givenOpening("OIL", 2, -2);
    givenOpening("WIRE", 1, -1);
    clerk.open("item_list_f").snapshot("item_list_f");
    // OIL adds up to 5 - 2 = 3 over its branches, BULB has no stock row and counts as nil, and
    // WIRE stands at -1. "Items: 1" proves that each option leaves the other two out.
    for (const auto& [option, line] : {std::pair{"With Stock", "OIL Genuine Spares 10.00 3.00"},
                                       {"Nil Stock", "BULB Genuine Spares 5.00 0.00"},
                                       {"Negitive Stock", "WIRE Genuine Spares 1.00 -1.00"}}) {
        EXPECT_THAT(clerk.enter({{"Stock Option", option}}).press("Ok").printed(),
                    testing::AllOf(HasSubstr(line), HasSubstr("Items: 1")));
    }
}
