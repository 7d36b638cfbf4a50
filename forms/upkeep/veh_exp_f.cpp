/*
 * Enters vehicle expense vouchers whose lines name an item by category and may be priced from
 * quantity and rate. ExpenseScreen runs the voucher, and the overrides here add the reference
 * fields, the line columns and the line checks. A line counts as described once its remarks are
 * filled, which governs both the growth of the grid and the total taken on leaving the amount.
 */
#include "forms/upkeep/expense_screen.h"

/// What is spent on the operator's own vehicles. Items are named for the reports only; their stock does not change.
class veh_exp_f : public ExpenseScreen {
public:
    veh_exp_f()
        : ExpenseScreen({.caption = "Vehicle Expenses",
                         .book = vehicleExpenses,
                         .order = "dt, vm_no",
                         .numberDescription = "G.R. No."})
    {
    }

private:
    void build() override
    {
        ExpenseScreen::build();
        // Quantity and rate behave alike: a new value reprices the line, and leaving the field
        // refreshes the total.
        for (Field* factor : {qty, rate})
            factor->onFreshValue([this] { priceLine(); })->onLeave([this] {
                total->setValue(lines->lines().sum("amt"));
            });
        amount->onLeave([this] {
            if (!isDescribed(lines->line()))
                return;
            // A freshly typed amount gives way to the product. With a quantity of 4 and a rate of
            // 250, typing 900 ends as 1000.
            if (amount->isFresh())
                priceLine();
            total->setValue(lines->linesWith("veh_no").filtered(isDescribed).sum("amt"));
        });
        lines->growsWhen(isDescribed);
    }

    void addReference() override
    {
        addText("Challan No.", "cha_no");
        addDate("Date", "cha_dt");
    }

    void addLineColumns() override
    {
        items = readItems();
        category = lines->addCombo("Category", "item_g", namesFrom("item_g", "item_g"));
        // The filter runs when the list is asked for, so it sees the category of that moment.
        const auto itemsOfCategory = [this] {
            return items.filtered([chosen = category->value()](const Row& item) { return item["item_g"] == chosen; });
        };
        // Refreshing on entry is needed because the category can differ from line to line.
        lines->addCombo("Item", "item_code",
                        Choices{itemsOfCategory, "item_code"}.keptIn(FinTable("item")).refreshedOnEntry());
        remarks = lines->addText("Remarks", "item_desc")->sized(26);
        qty = lines->addAmount("Qty.", "qty")->sized(8);
        rate = lines->addAmount("Rate", "rate")->sized(10);
    }

    static ResultSet readItems()
    {
        return requireRows("select item_code, item_g from " + FinTable("item") + " order by item_code");
    }

    void reloadLists() override
    {
        // The items are read again first, since the Item list is filtered from this copy and not
        // from the table.
        items = readItems();
        ExpenseScreen::reloadLists();
    }

    static bool isDescribed(const Row& line) { return !line["item_desc"].isEmpty(); }

    /// A typed amount stands only on a line without both a quantity and a rate.
    void priceLine()
    {
        if (!qty->isEmpty() && !rate->isEmpty())
            amount->setValue(qty->money().times(rate->money()));
    }

    bool checkLine() override
    {
        if (category->isEmpty())
            return category->refuse("Item Category can't be left blank.");
        if (remarks->isEmpty())
            return remarks->refuse("Item can't be left blank.");
        return !amount->isEmpty() || amount->refuse("Amount can't be left blank.");
    }

    ResultSet items;
    Field* category = nullptr;
    Field* remarks = nullptr;
    Field* qty = nullptr;
    Field* rate = nullptr;
};

template std::unique_ptr<Screen> makeScreen<veh_exp_f>();
