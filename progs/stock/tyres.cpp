#include "progs/stock/tyres.h"

#include "progs/funcpr/row_builders.h"
#include "progs/stock/tyre_history.h"

#include <set>

namespace {

Sql listedOn(const Row& bill)
{
    return {"tyre_no in (select tyre_no from " + FinTable("tyre_p1") + " where sl_no = ?)", {bill["sl_no"]}};
}

/// The lines of every year that carry a number of this bill's, with their bills, from the earliest bill on.
ResultSet linesSharingNumbers(const Row& bill)
{
    ResultSet all(Columns{{"fin_code"}, {"sl_no"}, {"dt"}, {"ac_desc"}, {"tyre_no"}, {"amount"}});
    for (const Row& year : UseTable("fin_year", {}, "fin_year")) {
        const QString code = year["fin_code"].text();
        const QString query = "select b.sl_no, dt, ac_desc, tyre_no, amount from " + yearTable("tyre_p", code) +
                              " b join " + yearTable("tyre_p1", code) + " l on l.sl_no = b.sl_no";
        for (const Row& line : requireRows(query + where(listedOn(bill)) + orderBy("b.sl_no")))
            all.appendFrom(line)["fin_code"] = code;
    }
    return all;
}

/// The line that bought the tyre: the one that agrees best with it, and of equals the latest. Null for a tyre that was
/// entered in the tyre master. The supplier counts most, since it cannot be corrected there.
const Row* buyerOf(const Row& tyre, const ResultSet& lines)
{
    const Row* buyer = nullptr;
    std::array<bool, 3> best{};
    for (const Row& line : lines) {
        if (tyre["ac_desc"].isEmpty() || line["tyre_no"] != tyre["tyre_no"])
            continue;
        const std::array agreement{line["ac_desc"] == tyre["ac_desc"], line["dt"].date() == tyre["pur_dt"].date(),
                                   line["amount"] == tyre["pur_value"]};
        if (agreement >= best) {
            buyer = &line;
            best = agreement;
        }
    }
    return buyer;
}

ResultSet ownTyres(const Row& bill)
{
    const ResultSet lines = linesSharingNumbers(bill);
    return UseTable("tyre", listedOn(bill)).filtered([&](const Row& tyre) {
        const Row* buyer = buyerOf(tyre, lines);
        return buyer && (*buyer)["sl_no"] == bill["sl_no"] && (*buyer)["fin_code"] == state()._comp_path;
    });
}

/// The columns of TYRE that a bill's line fills.
Row purchaseDetails(const Row& bill, const Row& line)
{
    return {{"tyre_no", line["tyre_no"]}, {"pur_dt", bill["dt"].date()},    {"ac_desc", bill["ac_desc"]},
            {"br_code", bill["br_code"]}, {"tyre_make", line["tyre_make"]}, {"tyre_type", line["tyre_type"]},
            {"pattern", line["pattern"]}, {"pur_value", line["amount"]}};
}

bool createTyre(const Row& details)
{
    ResultSet added = CreateCursor("tyre");
    added.appendFrom(details)["cur_value"] = details["pur_value"];
    return AddInSubRecord("tyre", added);
}

/// In one statement, since the number may be among the changes. Until the tyre is issued its value is its price.
bool writeChanges(const Row& before, const Row& now, bool isIssued)
{
    Columns changed;
    std::ranges::copy_if(now.columns(), std::back_inserter(changed),
                         [&](const Column& column) { return now[column.name] != before[column.name]; });
    const bool isRepriced = now["pur_value"] != before["pur_value"];
    if (!isIssued && isRepriced)
        changed.push_back({"cur_value"});
    if (changed.empty())
        return true;
    ResultSet written(std::move(changed));
    Row& row = written.append();
    row.copyFrom(now);
    if (!isIssued && isRepriced)
        row["cur_value"] = now["pur_value"];
    return Update_On_Sql("tyre", row, keyIs("tyre_no", before["tyre_no"])).has_value();
}

/// The stored line that an entered one stands for: the one with its number, or else the one whose number it
/// corrects, which no other entered line keeps.
const Row* storedLineOf(const Row& line, const ResultSet& storedLines, const ResultSet& lines)
{
    if (const Row* same = storedLines.find("tyre_no", line["tyre_no"]))
        return same;
    const Row* corrected =
        line.has("row_no") && !line["row_no"].isEmpty() ? storedLines.find("row_no", line["row_no"]) : nullptr;
    return corrected && !lines.find("tyre_no", (*corrected)["tyre_no"]) ? corrected : nullptr;
}

} // namespace

bool isAnothersTyre(const QString& tyre_no, const Row* storedBill)
{
    return anyRow("tyre", Sql::all({keyIs("tyre_no", tyre_no), storedBill ? "not" + listedOn(*storedBill) : Sql()}));
}

QStringList issuedTyres(const Row& storedBill)
{
    return ownTyres(storedBill).filtered([](const Row& tyre) { return !tyre["i_dt"].isEmpty(); }).texts("tyre_no");
}

ResultSet issuedLines(const Row& storedBill)
{
    const QStringList issued = issuedTyres(storedBill);
    return UseTable(FinTable("tyre_p1"), keyIs("sl_no", storedBill["sl_no"])).filtered([&](const Row& line) {
        return issued.contains(line["tyre_no"].text());
    });
}

std::optional<std::pair<QString, QDate>> issuedBefore(const Row& storedBill, QDate day)
{
    for (const Row& tyre : ownTyres(storedBill)) {
        const QDate issued = firstIssued(UseTable("tyre1", keyIs("tyre_no", tyre["tyre_no"])));
        if (issued.isValid() && issued < day)
            return std::pair(tyre["tyre_no"].text(), issued);
    }
    return std::nullopt;
}

bool recordBoughtTyres(const Row& bill, const ResultSet& lines, const Row* storedBill)
{
    const ResultSet own = storedBill ? ownTyres(*storedBill) : ResultSet();
    const ResultSet storedLines =
        storedBill ? UseTable(FinTable("tyre_p1"), keyIs("sl_no", (*storedBill)["sl_no"])) : ResultSet();
    std::set<Value> kept;
    const bool recorded = std::ranges::all_of(lines, [&](const Row& line) {
        const Row* before = storedBill ? storedLineOf(line, storedLines, lines) : nullptr;
        const Row* tyre = before ? own.find("tyre_no", (*before)["tyre_no"]) : nullptr;
        // A line whose number is corrected while another bill has the tyre of the old number has no tyre yet.
        if (!before || (!tyre && (*before)["tyre_no"] != line["tyre_no"]))
            return createTyre(purchaseDetails(bill, line));
        kept.insert((*before)["tyre_no"]);
        return !tyre || writeChanges(purchaseDetails(*storedBill, *before), purchaseDetails(bill, line),
                                     !(*tyre)["i_dt"].isEmpty());
    });
    // A line that the bill has lost takes its tyre with it.
    return recorded && std::ranges::all_of(own, [&](const Row& tyre) {
               return kept.contains(tyre["tyre_no"]) || deleteRows("tyre", keyIs("tyre_no", tyre["tyre_no"]));
           });
}

bool deleteBoughtTyres(const Row& storedBill)
{
    return std::ranges::all_of(ownTyres(storedBill),
                               [](const Row& tyre) { return deleteRows("tyre", keyIs("tyre_no", tyre["tyre_no"])); });
}

ResultSet boughtTyreNames(const QString& column)
{
    return requireRows("select distinct " + column + " from " + FinTable("tyre_p1") + where(column + " <> ''") +
                       orderBy(column));
}
