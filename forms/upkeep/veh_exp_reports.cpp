/*
 * Prints the year's vehicle expenses in one of five kinds, from filters on the voucher and on its
 * lines. The ledgers are read before the screen opens and shared by the debit and credit lists. On
 * printing, the chosen kind decides both which rows are fetched and which layout shows them.
 */
#include "libs/screens/report_screen.h"
#include "progs/upkeep/expense_reports.h"

/// The year's vehicle expenses, by voucher, by line or summed.
class veh_exp_reports : public ReportScreen {
public:
    veh_exp_reports() : ReportScreen("Vehicle Expense Reports") {}

private:
    // build relies on ledgers being filled: a combo box may ask for its rows while it is being
    // constructed, and ledgerChoices uses ledgers without testing it. A failed query therefore
    // keeps the screen from opening.
    bool mayOpen() override
    {
        ledgers = RunOnSql("select ac_desc, veh_exp from " + FinTable("mast") + " order by ac_desc", "mast");
        return ledgers.has_value();
    }

    void build() override
    {
        AddUserDet("Vehicle Expense Reports");
        group("Vouchers", 2);
        dates = addPeriod("From Date", "To Date");
        branch = addBranch("Branch")->wide();
        // Ledgers flagged veh_exp are offered for debit, the rest for credit, so no ledger appears
        // in both lists.
        head = addCombo("Dr. A/c", {}, ledgerChoices(true))->wide();
        creditor = addCombo("Cr. A/c", {}, ledgerChoices(false))->wide();
        bill = addText("Bill No.");
        challan = addText("Challan No.");

        group("Lines", 2);
        vehicle = addVehicle("Truck No.");
        category = addCombo("Category", {}, namesFrom("item_g", "item_g"))->onNewLine();
        item = addCombo("Item", {}, namesFrom(FinTable("item"), "item_code"));
        // The condition reads the chosen kind when it is called, which is why it can be set up
        // before the kinds are added.
        for (const Field* ofLines : {vehicle, category, item})
            leaveUnnamed(ofLines, [this] { return kindIndex() == int(ExpenseReport::DateWise); });

        // In the order of ExpenseReport.
        addKinds({{"Date Wise", "trk_exp_dt"},
                  {"Item Wise", "trk_exp_item"},
                  {"Vehicle Wise", "trk_exp_trk"},
                  {"Item/Vehicle Wise", "trk_exp_item_trk_sl"},
                  {"Vehicle/Item Wise", "trk_exp_trk_item_sl"}},
                 3);
    }

    Choices ledgerChoices(bool expenseHeads) const
    {
        // The flag is captured by value because the filter outlives this call.
        const auto wanted = [expenseHeads](const Row& ledger) { return ledger["veh_exp"].flag() == expenseHeads; };
        return {[this, wanted] { return ledgers->filtered(wanted); }, "ac_desc"};
    }

    std::optional<Report> report() override
    {
        // The position of the kind is cast to ExpenseReport, so a kind inserted in the list needs
        // the same place in the enumeration.
        auto rows = expenseReportRows(static_cast<ExpenseReport>(kindIndex()), {.from = dates.from->date(),
                                                                                .to = dates.to->date(),
                                                                                .br_code = branch->whole(),
                                                                                .ac_desc = head->text(),
                                                                                .ref_desc = creditor->text(),
                                                                                .bill_no = bill->text(),
                                                                                .cha_no = challan->text(),
                                                                                .veh_no = vehicle->text(),
                                                                                .item_g = category->text(),
                                                                                .item_code = item->text()});
        // No rows object means that fetching failed, and no report is made.
        if (!rows)
            return std::nullopt;
        // The period title comes from the date fields as they stand when the report is made.
        return Report{kind().layout, std::move(*rows), {{"period", dates.title()}}};
    }

    std::optional<ResultSet> ledgers;
    DateRange dates;
    Field* branch = nullptr;
    Field* head = nullptr;
    Field* creditor = nullptr;
    Field* bill = nullptr;
    Field* challan = nullptr;
    Field* vehicle = nullptr;
    Field* category = nullptr;
    Field* item = nullptr;
};

template std::unique_ptr<Screen> makeScreen<veh_exp_reports>();
