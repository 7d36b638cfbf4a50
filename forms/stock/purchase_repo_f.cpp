/*
 * Builds one query over the purchase bills and their lines from the filters, and hands it to
 * reportOf() along with the period for the heading. The kinds differ in layout and order, while
 * the rows selected are the same.
 */
#include "forms/stock/stock_lists.h"
#include "libs/screens/report_screen.h"

/// The year's purchase lines, of every branch.
class purchase_repo_f : public ReportScreen {
public:
    purchase_repo_f() : ReportScreen("Stock Purchase Reports") {}

private:
    void build() override
    {
        AddUserDet("Purchase Reports");

        group("Filters", 2);
        dates = addPeriod("From Date", "To Date");
        item = addCombo("Item", {}, itemCodes().orTyped())->wide();
        party = addCombo("Party Name", {}, ledgersOf(stockSubGroup::suppliers))->wide();
        account = addCombo("Purchase Account", {}, ledgersOf(stockSubGroup::purchaseAccounts))->wide();
        // Each kind has a caption, a layout and the columns that order it. Those columns use the
        // aliases p and l, so they must agree with the query in report().
        addKinds({{"Date Wise", "purchase_dt", R"(p."date", p.vouch_no)"},
                  {"Item Wise", "purchase_item", R"(l.item_code, p."date", p.vouch_no)"}});
    }

    std::optional<Report> report() override
    {
        // The dates, party and account are matched on the bill, but the item on the line, so a
        // filter by item leaves out the other lines of the same bill.
        const Sql condition = Sql::all({dates.on(R"(p."date")"), equals("l.item_code", item->text()),
                                        equals("p.ac_desc", party->text()), equals("p.ref_desc", account->text())});
        return reportOf(R"(select p."date", p.ac_desc, p.invo_no, l.* from )" + FinTable("purchase") + " p join " +
                            FinTable("purchase1") + " l on l.vouch_no = p.vouch_no" + where(condition),
                        {{"_sta_dt", dates.from->date()}, {"_end_dt", dates.to->date()}, {"period", dates.title()}});
    }

    DateRange dates;
    Field* item = nullptr;
    Field* party = nullptr;
    Field* account = nullptr;
};

template std::unique_ptr<Screen> makeScreen<purchase_repo_f>();
