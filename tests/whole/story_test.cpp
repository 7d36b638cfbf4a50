/*
 * Plays a small taxi business's bookkeeping through its screens and checks the figures that come
 * out at the end. Helper methods type entries through the shared clerk, and both stories begin
 * with setUpTheBusiness(), because later entries refer to its branch, cab, driver and scheme by
 * name. The first story runs one year up to the transfer of closing balances. The second transfers
 * twice while April is already being entered, so the order of its steps and the year being worked
 * in decide the results. Expected amounts follow from the typed ones, so changing an amount, rate
 * or date shifts several expectations.
 */
#include "tests/support/clerk.h"

namespace {

/// A new operator's first year. Nothing reaches the database but through the screens.
class FirstYear : public Office {
protected:
    /// Opens a screen, adds one entry and closes it again. A refusal ends the story, since the rest builds on it.
    void add(const QString& screen, const Clerk::Entries& header, const std::vector<Clerk::Entries>& lines = {})
    {
        addTo(clerk.open(screen), header, lines);
    }

    // The key pressed on the books screen picks the kind of voucher. Here F8 brings the capital
    // into Bank and F5 pays the salaries out of Cash.
    void addVoucher(Qt::Key book, const Clerk::Entries& header, const std::vector<Clerk::Entries>& lines)
    {
        addTo(clerk.open("books").key(book), header, lines);
    }

    void setUpTheBusiness()
    {
        // The branch comes first because the vehicle, the driver and the vouchers name NORTH.
        // Bank, Cash and Capital are not added in the story, so they have to exist before it
        // starts.
        add("branch_f",
            {{"Branch Name", "NORTH"}, {"Cash A/c", "Cash"}, {"Bank A/c", "Bank"}, {"Credit Card A/c", "Bank"}},
            {{{"User ID", "SUPER"}}});
        for (const auto& [name, group] : Clerk::Entries{{"Ravi", "DRIVER"},
                                                        {"Auto Parts", "Sundry Creditors (R & M )"},
                                                        {"Tyre House", "Sundry Creditors (Tyres)"}})
            add("accnts_f", {{"A/c desc", name}, {"Under Group", group}});
        add("veh_type_f", {{"Vehicle Type", "SEDAN"}});
        add("ch_type_f", {{"Document Type", "PERMIT"}});
        add("pmt_rec_type_f", {{"Receipt Voucher Type", "CASH"}});
        add("slab_f", {{"Scheme Name", "DAILY"}, {"Rent Per Day", "500"}, {"Working", "1"}});
        add("vehicle_f", {{"Vehicle No.", cab}, {"Owned By", "OWN"}, {"Branch", "NORTH"}, {"Vehicle Type", "SEDAN"}});
        add("driver_f", {{"Driver", "Ravi"}, {"Branch", "NORTH"}, {"Working", "1"}});
        addVoucher(Qt::Key_F8, {{"Branch", "NORTH"}, {"Voucher Date", "01042024"}, {"Book", "Bank"}},
                   {{{"Account Description", "Capital"}, {"Amount", "100000"}}});
    }

    void hireOutTheCab()
    {
        add("veh_issue_f",
            {{"Issue Date", "01/05/2024 08:00:00"}, {"Vehicle No.", cab}, {"Driver", "Ravi"}, {"Scheme", "DAILY"}});
        receive("01/05/2024 08:30:00", "Security", {{"Amount", "5000"}});
        // Three daily entries at the DAILY rent of 500 make the 1500 that Ravi owes.
        for (const char* day : {"02052024", "03052024", "04052024"})
            add("rent_entry_f", {{"Date", day}});
        // The discount counts towards the debt as well as the cash: 1500 - 900 - 20 leaves 580
        // due.
        receive("04/05/2024 19:00:00", "Scheme", {{"Amount", "900"}, {"Discount", "20"}});
        add("security_refund_f",
            {{"Date", "20/05/2024 10:00:00"}, {"Branch", "NORTH"}, {"Vehicle No.", cab}, {"Amount", "2000"}});
    }

    void keepItRunning()
    {
        add("item_g_f", {{"Group Name", "Lubes"}});
        add("item_f", {{"Item", "OIL"}, {"Item Desc.", "Engine oil"}, {"Category", "Lubes"}, {"Price", "90"}});
        // No rate is typed, so the item's price of 90 applies: 10 x 90 puts 900 on Auto Parts.
        add("purchase_f",
            {{"Date", "05052024"},
             {"Branch", "NORTH"},
             {"Party Name", "Auto Parts"},
             {"Purchase Account", "Purchase Stock"},
             {"Invo. No.", "B7"}},
            {{{"Category", "Lubes"}, {"Item Code", "OIL"}, {"Qty.", "10"}}});
        add("sales_f", {{"Voucher Date", "06052024"}, {"Branch", "NORTH"}},
            {{{"Vehicle No.", cab}, {"Category", "Lubes"}, {"Item", "OIL"}, {"Qty.", "2"}}});
        // Adds 3 x 150 = 450 to what Auto Parts is owed, 1350 in total, but leaves the stock of
        // OIL alone.
        add("veh_exp_f",
            {{"Date", "07052024"}, {"Branch", "NORTH"}, {"Dr. A/c", "Vehicle Repairs"}, {"Cr. A/c", "Auto Parts"}},
            {{{"Vehicle No.", cab},
              {"Category", "Lubes"},
              {"Item", "OIL"},
              {"Remarks", "Oil change"},
              {"Qty.", "3"},
              {"Rate", "150"}}});
        add("vd_exp_f",
            {{"Date", "08052024"},
             {"Branch", "NORTH"},
             {"Dr. A/c", "Vehicle Insurance and Permits"},
             {"Cr. A/c", "Bank"},
             {"Chq.No.", "101"},
             {"Chq Dt.", "08052024"}},
            {{{"Vehicle No.", cab},
              {"Document", "PERMIT"},
              {"Issue Dt.", "08052024"},
              {"Validity Dt.", "07052025"},
              {"Amount", "1200.50"}}});
        // Typed step by step instead of through add(), because a line has to be removed between
        // entering and saving.
        clerk.open("tyre_p_f")
            .press("Add")
            .enter({{"Date", "09052024"}, {"Party Name", "Tyre House"}, {"Invo. No.", "T9"}, {"Branch", "NORTH"}});
        clerk.enterLine(0, {{"Tyre Make", "MRF"},
                            {"Tyre Type", "RADIAL"},
                            {"Pattern", "RIB"},
                            {"Tyre No.", "T1"},
                            {"Amount", "4000.55"}});
        clerk.removeLine(1, "Amount").press("Save").press("Close");
        clerk.open("tyre_f")
            .press("Edit")
            .enterLine(0, {{"Issue Dt.", "10052024"}, {"Vehicle No.", cab}})
            .press("Save")
            .press("Close");
        addVoucher(Qt::Key_F5, {{"Branch", "NORTH"}, {"Voucher Date", "31032025"}},
                   {{{"Account Description", "Salaries"}, {"Amount", "700"}}});
    }

    // The driver is not named, yet a Scheme receipt for the cab lowers his debt, while a Security
    // receipt is held as an advance. The amounts are typed after the fixed fields.
    void receive(const QString& moment, const QString& type, const Clerk::Entries& amounts)
    {
        Clerk::Entries entries{{"Date", moment},
                               {"Receipt Type", "CASH"},
                               {"Branch", "NORTH"},
                               {"Payment Type", type},
                               {"Vehicle No.", cab}};
        entries.insert(entries.end(), amounts.begin(), amounts.end());
        add("payment_receipt_f", entries);
    }

    void hire(const QString& driver, const QString& from, const QString& until)
    {
        add("veh_issue_f", {{"Issue Date", from},
                            {"Vehicle No.", cab},
                            {"Driver", driver},
                            {"Scheme", "DAILY"},
                            {"Return Date", until}});
    }

    // Does not read the messages, so a refusal surfaces at the next step that does, such as
    // addTo() or the expectation in transfer().
    void edit(const QString& screen, const QString& key, const Clerk::Entries& changes)
    {
        clerk.open(screen, {key}).press("Edit").enter(changes).press("Save").press("Close");
    }

    /// In the default year this charges the rent. The alert board is closed.
    void workIn(const QString& fin_year) { clerk.open("set_year_f").pick(fin_year).key(Qt::Key_Escape); }

    /// Answers the openings that the first year's transfer gives the second, in which the work goes on.
    Texts transfer()
    {
        workIn("2024-2025");
        // Two questions are answered with yes. They and the closing notice make up the three
        // messages expected below.
        clerk.open("balance_sheet", year).answering({true, true}).press("Transfer Opening Balance");
        EXPECT_THAT(messages(), ElementsAre(_, _, "Opening Balance Transfered"));
        workIn("2025-2026");
        return rows("select ac_desc, y_obal, drcr from " + FinTable("mast") + " where y_obal <> 0 order by y_obal");
    }

    const QString cab = "DL1RY1234";
    const std::vector<Value> year{"01/04/2024"_day, "31/03/2025"_day};

private:
    void addTo(Clerk& screen, const Clerk::Entries& header, const std::vector<Clerk::Entries>& lines)
    {
        screen.press("Add").enter(header);
        for (int line = 0; line < std::ssize(lines); ++line)
            screen.enterLine(line, lines[line]);
        screen.press("Save");
        // Reading must also clear the messages, or one already checked by a test would be taken
        // for a refusal here. Throwing ends the test at once, where a failed EXPECT would let it
        // run on.
        if (const Texts said = messages(); !said.empty())
            throw std::runtime_error(screen.screenName().toStdString() + " said: " + said.front());
        screen.press("Close");
    }
};

TEST_F(FirstYear, EveryReportAgreesAndTheNextYearOpensWithTheClosingBalances)
{
    setUpTheBusiness();
    hireOutTheCab();
    keepItRunning();
    // Ten bought less two issued.
    EXPECT_THAT(rows("select qoh from " + FinTable("item1")), ElementsAre("8.00"));

    clerk.open("bank_reco_f").enter({{"Bank Name", "Bank"}, {"End Dt.", "31032025"}}).press("Query");
    clerk.enterLine(0, {{"Reco. Dt.", "02042024"}}).press("Save").press("Query");
    EXPECT_THAT(messages(), ElementsAre("Entry Saved"));
    EXPECT_THAT(clerk.grid(), Contains(StartsWith("VD-1|")));

    // Worked out by hand: 1,500 of rent against 7,271.05 of expenses.
    EXPECT_THAT(clerk.open("trial_balance", year).totals(), testing::EndsWith("|109850.55|109850.55"));
    // The expenses are 900 + 450 for Auto Parts, 1200.50 for the permit, 4000.55 for the tyre, 700
    // of salaries and the 20 discount.
    EXPECT_THAT(clerk.open("profit_loss", year).grid("Incomes"), Contains("Net Loss||5771.05"));

    clerk.open("vehicle_due_reports").enter({{"To Date", "31032025"}}).press("Ok");
    EXPECT_THAT(clerk.grid(), ElementsAre(testing::EndsWith("|580.00")));
    EXPECT_THAT(clerk.pick(cab).grid().back(), testing::EndsWith("|580.00 Dr"));

    add("fin_year_f", {{"Financial Year", "2025-2026"}});
    EXPECT_THAT(clerk.open("balance_sheet", year).press("Print").printed(),
                HasSubstr("Total 108350.55 Total 108350.55"));
    // Sorted by amount. The debits fall 5771.05 short of the credits, which is the net loss: it is
    // not carried into an account.
    EXPECT_THAT(transfer(),
                ElementsAre("Ravi|580.00|Dr", "Auto Parts|1350.00|Cr", "Advance(Security)|3000.00|Cr",
                            "Cash|3200.00|Dr", "Tyre House|4000.55|Cr", "Bank|98799.50|Dr", "Capital|100000.00|Cr"));
}

TEST_F(FirstYear, AprilIsEnteredBeforeMarchIsFinished)
{
    setUpTheBusiness();
    hire("Ravi", "29/03/2025 08:00:00", "02/04/2025 20:00:00");
    // Has to be saved before workIn(), which then charges the rent from the first day of the hire.
    clerk.open("company_f").enter({{"Auto Update Driver Rent", "1"}, {"Auto Update Date", "29032025"}}).press("Ok");
    EXPECT_THAT(messages(), ElementsAre("Saved Successfully"));
    add("fin_year_f", {{"Financial Year", "2025-2026"}});

    // The old year is still the default, so it charges three days of March and two of April. One of those is waived.
    workIn("2024-2025");
    // Rents are numbered by day from 29 March, so 4 is 1 April and RE-5 of 2 April remains.
    clerk.open("rent_entry_f", {4}).answering({true}).press("Delete").press("Close");
    EXPECT_THAT(messages(), ElementsAre("Are you sure wants to delete?"));
    // Only the March days count towards the opening: 3 x 500.
    EXPECT_THAT(transfer(), Contains("Ravi|1500.00|Dr"));
    // transfer() has left the work in 2025-2026, so this receipt belongs to the second year.
    receive("02/04/2025 19:00:00", "Scheme", {{"Amount", "700"}});

    workIn("2024-2025");
    receive("31/03/2025 19:00:00", "Scheme", {{"Amount", "400"}});
    edit("accnts_f", "Ravi", {{"A/c desc", "Ravi Kumar"}});
    // The second transfer replaces the opening of 1500 with 1500 - 400 = 1100, under the new name.
    // Bank and Capital tie at 100000, so their order is left open.
    EXPECT_THAT(transfer(), ElementsAre("Cash|400.00|Dr", "Ravi Kumar|1100.00|Dr", _, _));

    // The default has to move before workIn() below, or the April hire would not be charged.
    edit("fin_year_f", "2024-2025", {{"Default", "0"}});
    edit("fin_year_f", "2025-2026", {{"Default", "1"}});
    hire("Ravi Kumar", "05/04/2025 08:00:00", "06/04/2025 20:00:00");
    workIn("2025-2026");

    clerk.open("vehicle_due_reports").enter({{"To Date", "02042025"}}).press("Ok");
    // 1100 brought forward + 500 of rent - 700 received = 900. The hire of 5 April lies beyond the
    // report's date.
    EXPECT_THAT(clerk.grid(), ElementsAre(testing::EndsWith("|1100.00|500.00|700.00||700.00||900.00")));
    const std::vector<Value> secondYear{"01/04/2025"_day, "31/03/2026"_day};
    // The debit side is Bank 100000, Cash 400 + 700 and Ravi Kumar 1900.
    EXPECT_THAT(clerk.open("trial_balance", secondYear).totals(), testing::EndsWith("|103000.00|103000.00"));
    // RE-5 keeps its number from the old year, while the new year counts from RE-1. The balance
    // runs 1100, 1600, 900, 1400, 1900.
    EXPECT_THAT(clerk.pick("Ravi Kumar").grid(),
                ElementsAre(StartsWith("RE-5|02/04/2025|"), StartsWith("DR-1|02/04/2025|"),
                            StartsWith("RE-1|05/04/2025|"), testing::EndsWith("|1900.00 Dr")));
    clerk.open("book_debts").enter({{"Group", "DRIVER"}, {"On Date", "30042025"}}).press("Query");
    EXPECT_THAT(clerk.grid(), ElementsAre(StartsWith("Ravi Kumar|1900.00|")));
}

} // namespace
