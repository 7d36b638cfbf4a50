/*
 * Prices purchase lines and ties a purchase order to the bill that takes it. An order is open
 * while its `vouch_no` is null or 0. Stamping writes the bill's numbers and date into the order
 * and reopening clears them, both through one helper that succeeds at once when the bill names no
 * order.
 */
#include "progs/stock/purchases.h"

#include "progs/funcpr/row_builders.h"

namespace {

bool writeToOrder(const Row& bill, const Row& stamp, const Sql& condition)
{
    return bill["po_no"].isEmpty() ||
           Update_On_Sql(FinTable("po"), stamp, Sql::all({keyIs("po_no", bill["po_no"]), condition}));
}

Sql notAnotherBills(const Row& bill)
{
    // A null `vouch_no` counts as 0, so bill 12 may write to an order that holds null, 0 or 12,
    // but not to one that holds 15.
    return {"coalesce(vouch_no, 0) in (0, ?)", {bill["vouch_no"]}};
}

} // namespace

void pricePurchaseLine(Row& line)
{
    // A `qty` of 4 at a `rate` of 250 with 18 percent tax gives 1000 before tax, a `tax` of 180
    // and an `amount` of 1180.
    const Money beforeTax = line["qty"].money().times(line["rate"].money());
    const Money tax = beforeTax.percent(line["tax_p"].money());
    line["tax"] = tax;
    line["amount"] = beforeTax + tax;
}

std::optional<ResultSet> openOrders(const QString& supplier)
{
    return RunOnSql("select po_no, po_dt from " + FinTable("po") +
                        where(Sql::all({keyIs("ac_desc", supplier), "coalesce(vouch_no, 0) = 0"})) + orderBy("po_no"),
                    "po");
}

bool isOrderOf(const QString& supplier, qint64 po_no)
{
    return anyRow(FinTable("po"), Sql::all({keyIs("ac_desc", supplier), keyIs("po_no", po_no)}));
}

std::optional<ResultSet> orderLines(qint64 po_no)
{
    ResultSet lines = CreateCursor(FinTable("po1"));
    if (!SubRecord(FinTable("po1"), lines, keyIs("po_no", po_no)))
        return std::nullopt;
    return lines;
}

bool stampOrder(const Row& bill, bool newlyNamed)
{
    return writeToOrder(bill,
                        {{"vouch_no", bill["vouch_no"]}, {"bill_no", bill["invo_no"]}, {"bill_dt", bill["invo_dt"]}},
                        newlyNamed ? Sql() : notAnotherBills(bill));
}

bool reopenOrder(const Row& bill)
{
    return writeToOrder(bill, {{"vouch_no", 0}, {"bill_no", ""}, {"bill_dt", Value()}}, notAnotherBills(bill));
}
