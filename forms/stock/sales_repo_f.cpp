/*
 * Reports the stock issues line by line or summed up, from a query whose shape depends on the
 * chosen kind. Both shapes share the same joins and filters. A layout ending in "_sl" asks for
 * sums, and the columns that order the kind then also serve as its selected columns and its
 * grouping.
 */
#include "forms/stock/stock_lists.h"
#include "libs/screens/report_screen.h"

/// The year's issue lines, or their sums for each item and vehicle.
class sales_repo_f : public ReportScreen {
public:
    sales_repo_f() : ReportScreen("Stock Issue Report") {}

private:
    void build() override
    {
        AddUserDet("Stock Issue Reports");

        group("Filters", 2);
        dates = addPeriod("From Date", "To Date");
        branch = addBranch("Branch");
        vehicle = addVehicle("Vehicle No.");
        transporter = addCombo("Transporter", {}, ledgersOf(stockSubGroup::transporters).orTyped())->wide();
        category = addCombo("Category", {}, itemGroups().orTyped());
        item = addCombo("Item", {}, itemCodes().orTyped());
        // The order columns use the aliases s, l and b from report(). For the two "_sl" kinds they
        // must stay plain column names, because they are put into the select list and the group by
        // clause as they stand.
        addKinds({{"Date Wise", "sales_dt", R"(s."date", s.vouch_no)"},
                  {"Item Wise", "sales_item", R"(l.item_code, s."date", s.vouch_no)"},
                  {"Vehicle Wise", "sales_trk", R"(l.veh_no, s."date", s.vouch_no)"},
                  {"Item/Vehicle Wise", "sales_item_trk_sl", "l.item_code, b.branch, l.veh_no, s.tran_name"},
                  {"Vehicle/Item Wise", "sales_trk_item_sl", "l.veh_no, b.branch, l.item_code, s.tran_name"}},
                 3);
    }

    std::optional<Report> report() override
    {
        // The condition from userBranches() stands beside the branch filter, so it applies even
        // when no branch is chosen. The inner joins leave out an issue without lines or without a
        // matching branch.
        const Sql source =
            "from " + FinTable("sales") + " s join " + FinTable("sales1") +
            " l on l.vouch_no = s.vouch_no join branch b on b.br_code = s.br_code" +
            where(Sql::all({dates.on(R"(s."date")"), equals("s.br_code", branch->value()), userBranches("s.br_code"),
                            equals("l.veh_no", vehicle->text()), equals("s.tran_name", transporter->text()),
                            equals("l.item_g", category->text()), equals("l.item_code", item->text())}));
        // A summary has one row for each value of the columns that order it.
        const QString& keys = kind().order;
        // Two lines of 2 and 3 for the same item, branch, vehicle and transporter come out as one
        // row with a qty of 5 in a summary, and as two rows in the other kinds.
        const Sql query =
            kind().layout.endsWith("_sl")
                ? "select " + keys + ", sum(l.qty) as qty, sum(l.amount) as amount" + source + Sql("group by " + keys)
                : R"(select s."date", b.branch, s.tran_name, l.*)" + source;
        return reportOf(query,
                        {{"_sta_dt", dates.from->date()}, {"_end_dt", dates.to->date()}, {"period", dates.title()}});
    }

    DateRange dates;
    Field* branch = nullptr;
    Field* vehicle = nullptr;
    Field* transporter = nullptr;
    Field* category = nullptr;
    Field* item = nullptr;
};

template std::unique_ptr<Screen> makeScreen<sales_repo_f>();
