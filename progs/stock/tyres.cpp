#include "progs/stock/tyres.h"

#include "progs/funcpr/row_builders.h"

namespace {

Sql boughtOn(const Row& bill)
{
    return {"tyre_no in (select tyre_no from " + FinTable("tyre_p1") + " where sl_no = ?)", {bill["sl_no"]}};
}

} // namespace

bool isAnothersTyre(const QString& tyre_no, const Row* editedBill)
{
    return anyRow("tyre", Sql::all({keyIs("tyre_no", tyre_no), editedBill ? "not" + boughtOn(*editedBill) : Sql()}));
}

bool anyTyreIssued(const Row& bill)
{
    return anyRow("tyre", Sql::all({boughtOn(bill), "i_dt is not null"}));
}

bool recordBoughtTyres(const Row& bill, const ResultSet& lines)
{
    ResultSet added = CreateCursor("tyre");
    for (const Row& line : lines) {
        const Row bought{{"tyre_no", line["tyre_no"]},     {"pur_dt", bill["dt"]},
                         {"ac_desc", bill["ac_desc"]},     {"br_code", bill["br_code"]},
                         {"tyre_make", line["tyre_make"]}, {"tyre_type", line["tyre_type"]},
                         {"pattern", line["pattern"]},     {"pur_value", line["amount"]}};
        const auto updated = Update_On_Sql("tyre", bought, keyIs("tyre_no", line["tyre_no"].text().trimmed()));
        if (!updated)
            return false;
        if (*updated > 0)
            continue;
        added.clear();
        added.appendFrom(bought)["cur_value"] = line["amount"];
        if (!AddInSubRecord("tyre", added))
            return false;
    }
    return true;
}

bool deleteBoughtTyres(const Row& bill)
{
    return deleteRows("tyre", boughtOn(bill));
}

ResultSet boughtTyreNames(const QString& column)
{
    return requireRows("select distinct " + column + " from " + FinTable("tyre_p1") + where(column + " <> ''") +
                       orderBy(column));
}
