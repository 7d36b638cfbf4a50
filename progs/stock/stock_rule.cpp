/*
 * Keeps the `qoh` of each item and branch in `item1` in step with the lines of stock documents.
 * Lines are first summed by item, so an item entered twice is moved once and compared with the
 * stock as one quantity. Changes are added to the stored figure, and `carryStockOver` keeps those
 * movements when an item's opening balances or branches are edited.
 */
#include "progs/stock/stock_rule.h"

#include "progs/funcpr/row_builders.h"

namespace {

using Quantities = std::map<Value, Money>;

Quantities byItem(const ResultSet& lines)
{
    Quantities sums;
    for (const Row& line : lines)
        sums[line["item_code"]] += line["qty"].money();
    return sums;
}

Sql stockRow(const Value& item_code, qint64 br_code)
{
    return Sql::all({keyIs("item_code", item_code), keyIs("br_code", br_code)});
}

bool addStock(const Value& item_code, qint64 br_code, Money qty)
{
    const QString table = FinTable("item1");
    const Sql row = stockRow(item_code, br_code);
    // Only a positive quantity creates a missing row, which then starts with that quantity as its
    // whole stock.
    if (qty.isPositive() && !anyRow(table, row)) {
        ResultSet first = CreateCursor(table);
        first.append({{"item_code", item_code}, {"br_code", br_code}, {"qoh", qty}});
        return AddInSubRecord(table, first);
    }
    return RunOnSql(Sql("update " + table + " set qoh = round(coalesce(qoh, 0) + ?, 2)", {qty}) + where(row));
}

} // namespace

bool moveStock(qint64 br_code, const ResultSet& lines, Flow flow)
{
    for (const auto& [item_code, qty] : byItem(lines)) {
        if (!addStock(item_code, br_code, flow == Flow::In ? qty : -qty))
            return false;
    }
    return true;
}

std::optional<Shortage> firstShortage(qint64 br_code, const ResultSet& lines, const ResultSet& givenBack)
{
    Quantities own = byItem(givenBack);
    for (const auto& [item_code, wanted] : byItem(lines)) {
        const Sql query = "select qoh from " + FinTable("item1") + where(stockRow(item_code, br_code));
        // An item that is not given back adds zero. With 5 in stock and 3 given back, 8 are
        // available: lines that take 8 pass, and lines that take 9 report a shortage with 8
        // available.
        const Money available = ExecuteScaller(query).money() + own[item_code];
        if (wanted > available)
            return Shortage{item_code.text(), available};
    }
    return std::nullopt;
}

bool hasMovements(const QString& item_code, qint64 br_code)
{
    const auto anyIn = [&](const QString& vouchers) {
        // The lines do not give the branch here, so it is looked up in their voucher by
        // `vouch_no`.
        return anyRow(FinTable(vouchers + "1"), Sql("item_code = ? and vouch_no in (select vouch_no from " +
                                                        FinTable(vouchers) + " where br_code = ?)",
                                                    {item_code, br_code}));
    };
    return anyIn("purchase") || anyIn("sales");
}

bool followItemCode(const QString& from, const QString& to)
{
    return std::ranges::all_of(std::array{"purchase1", "po1", "sales1", "veh_exp1"},
                               [&](const char* lines) { return replaceValue(FinTable(lines), "item_code", from, to); });
}

void carryStockOver(ResultSet& edited, const ResultSet& stored)
{
    const auto keptRow = [&](const char* column, const Value& br_code) {
        const auto found = std::find_if(edited.begin(), edited.end(), [&](const Row& row) {
            return !row["removed"].flag() && !row["br_code"].isEmpty() && row[column] == br_code;
        });
        return found == edited.end() ? nullptr : &*found;
    };

    // Every row is set to its opening before the loop below adds movements; a later reset would
    // wipe them out. A stored opening of 10 with a stock of 7 means a movement of -3, so an
    // opening edited to 12 gives a stock of 9.
    for (Row& row : edited)
        row["qoh"] = row["op_bal"].money();
    for (const Row& old : stored) {
        // The row that was read under the old branch comes first, so the movements follow it to a
        // new branch. Failing that, they go to a kept row that now names the old branch, such as
        // one removed and entered again.
        Row* heir = keptRow("stored_br", old["br_code"]);
        if (!heir)
            heir = keptRow("br_code", old["br_code"]);
        if (heir)
            (*heir)["qoh"] = (*heir)["qoh"].money() + old["qoh"].money() - old["op_bal"].money();
        else if (!edited.find("stored_br", old["br_code"]))
            edited.appendFrom(old);
    }
}
