/*
 * Reads the items once in build(), with their stock summed over the branches, and serves each
 * report from those rows. report() filters m_items by code, group and stock and runs no query, so
 * later movements don't show until the screen is opened again.
 */
#include "forms/stock/stock_lists.h"
#include "libs/screens/report_screen.h"

/// The year's items with their stock at all branches together, as it stood when the screen was opened.
class item_list_f : public ReportScreen {
public:
    item_list_f() : ReportScreen("Item List", "&Cancel") {}

private:
    // The order has to match the options in build(), because report() casts the chosen index to
    // this type.
    enum class Stock { All, Some, Nil, Negative };

    void build() override
    {
        // Summing in a subquery keeps one row for each item, and the left join keeps the items
        // that have no branch line, whose sum is null.
        m_items =
            requireRows("select i.item_code, i.item_desc, i.item_g, i.price, i.unit, s.qoh from " + FinTable("item") +
                        " i left join (select item_code, sum(qoh) as qoh from " + FinTable("item1") +
                        " group by item_code) s on s.item_code = i.item_code" + orderBy("i.item_code"));
        for (Row& item : m_items)
            item["qoh"] = item["qoh"].money();

        group("Filters");
        code = addCombo("Item Code", {}, itemCodes().orTyped());
        category = addCombo("Group", {}, itemGroups().orTyped());
        group();
        stock = addOptions("Stock Option", {"All", "With Stock", "Nil Stock", "Negitive Stock"});
        leaveUnnamed(stock);
    }

    std::optional<Report> report() override
    {
        const auto matches = [](const Field* filter, const Value& value) {
            return filter->isEmpty() || sameName(filter->text(), value.text());
        };
        const auto wanted = static_cast<Stock>(stock->index());
        ResultSet rows = m_items.filtered([&](const Row& item) {
            const Money qoh = item["qoh"].money();
            // A stock of 10 counts as Some, 0 as Nil and -2 as Negative; All skips the comparison.
            const Stock held = qoh.isPositive() ? Stock::Some : qoh.isZero() ? Stock::Nil : Stock::Negative;
            return matches(code, item["item_code"]) && matches(category, item["item_g"]) &&
                   (wanted == Stock::All || wanted == held);
        });
        return Report{"item_list", std::move(rows), {{"stock_option", stock->value()}}};
    }

    ResultSet m_items;
    Field* code = nullptr;
    Field* category = nullptr;
    OptionGroup* stock = nullptr;
};

template std::unique_ptr<Screen> makeScreen<item_list_f>();
