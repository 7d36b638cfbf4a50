/*
 * Holds what the purchase and issue screens share: the item lines, the price taken from an item
 * and the movement of stock. addItemLines() must run before addItemCells(), which adds its cells
 * to lines. A derived screen sets qty and rate itself and supplies calc_amt(), all of which the
 * handlers here use. Saving moves the stock by m_flow, and undoing moves it the opposite way.
 */
#include "forms/stock/stock_voucher.h"

StockVoucher::StockVoucher(const QString& caption, const QString& table, const QString& book_type, Flow flow)
    : DocumentScreen(caption, {.table = table, .order = "date", .number = "vouch_no", .book_type = book_type}),
      m_flow(flow)
{
    logAs(caption);
}

void StockVoucher::addVoucherDate(const QString& caption)
{
    date = addDate(caption, "date")->described({})->onLeave([this] { return withinYear(date); });
}

void StockVoucher::addItemLines()
{
    group("Items");
    lines = addLines("Items",
                     {.tablename = linesTable(), .tablenameinfy = true, .link = "vouch_no", .storedWith = "item_code"});
    // Removing a line changes the total without any figure being left, so it needs its own call.
    lines->onRemoval([this] { calc_amt(); });
    lines->growsWhen(
        [](const Row& line) {
            return !line["item_code"].isEmpty() && !line["qty"].isEmpty() && !line["rate"].isEmpty();
        },
        [](Row& added, const Row& above) {
            // Lines without a tax_p column are left alone; where there is one, a line added below
            // a tax of 12 starts with 12.
            if (added.has("tax_p"))
                added["tax_p"] = above["tax_p"];
        });
}

void StockVoucher::addItemCells(const QString& itemCaption)
{
    const Field* category = lines->addCombo("Category", "item_g", itemGroups())->sized(14);
    // The category is read when the query runs, so the items offered are those of the group chosen
    // in the line at that time.
    const auto itemsOfGroup = [category] {
        return requireRows("select item_code, item_desc, price from " + FinTable("item") +
                           where(keyIs("item_g", category->text())) + orderBy("item_code"));
    };
    item =
        lines->addCombo(itemCaption, "item_code",
                        {.rows = itemsOfGroup,
                         .shown = "item_code",
                         .columns = {{"Code", "item_code", 18}, {"Description", "item_desc", 30}, {"Price", "price"}},
                         .table = FinTable("item"),
                         .followsOtherFields = true});
    item->sized(16);
    // An edit takes the price only once the cell is left, since each letter typed chooses an item on the way.
    item->onChange([this] { isadding() ? takePrice() : void(); });
    // An edit fills in the price only where the rate is empty, so a rate already on the line
    // survives a new choice of item. While adding, the change handler above takes the price each
    // time.
    item->onFreshValue([this] {
        if (isediting() && rate->isEmpty())
            takePrice();
        calc_amt();
    });
}

void StockVoucher::takePrice()
{
    // As long as no item is chosen, the rate stays as it is.
    if (const Row* chosen = item->chosenRow())
        rate->setValue((*chosen)["price"]);
}

bool StockVoucher::hasQuantityAndRate()
{
    if (qty->isEmpty())
        return askFor(qty, "Qty can't be left blank.");
    return !rate->isEmpty() || askFor(qty, "Rate can't be left blank");
}

// The false result lets a check show its message, go to the cell and fail in one return statement.
bool StockVoucher::askFor(Field* cell, const QString& text)
{
    showStatus(text);
    cell->focus();
    return false;
}

bool StockVoucher::startAdd()
{
    row()["date"] = state()._sys_date;
    return DocumentScreen::startAdd();
}

bool StockVoucher::afterSave()
{
    // If the stock can't be moved, the base class's part is skipped and the failure is passed on.
    return moveStock(row()["br_code"].whole(), itemLines(), m_flow) && DocumentScreen::afterSave();
}

bool StockVoucher::undo()
{
    // What was moved is the stored version, so that is what goes back: an issue of 5 from branch 2
    // returns 5 to branch 2, even if the screen now shows branch 3.
    return moveStock(stored()["br_code"].whole(), storedLines(), m_flow == Flow::In ? Flow::Out : Flow::In);
}
