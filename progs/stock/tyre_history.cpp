#include "progs/stock/tyre_history.h"

#include "progs/funcpr/row_builders.h"

namespace {

bool isRetread(const Row& row)
{
    return !row["ref_desc"].isEmpty();
}

/// Bill numbers start again each year while the history runs on, so the number alone does not tell a bill's rows.
Sql closedBy(const Row& bill)
{
    const QDate day = bill["dt"].date();
    return Sql::all(
        {keyIs("tr_no", bill["tr_no"]), keyIs("ref_desc", bill["ac_desc"]), onDays("ret_dt", day, day),
         Sql("tyre_no in (select tyre_no from " + FinTable("tyre_r1") + " where tr_no = ?)", {bill["tr_no"]})});
}

} // namespace

std::optional<HistoryFault> HistoryCheck::next(const Row& row)
{
    const QDate issued = row["i_dt"].date();
    if (!issued.isValid())
        return std::nullopt;
    if (issued < m_earliest)
        return HistoryFault{"Invalid Date.", "i_dt"};
    if (!isRetread(row) && row["veh_no"].isEmpty())
        return HistoryFault{"Please enter Vehicle No.", "veh_no"};
    if (!row["ret_dt"].isEmpty() && row["ret_dt"].date() < issued)
        return HistoryFault{"Invalid Return Date.", "ret_dt"};
    if (!isRetread(row))
        m_earliest = issued;
    return std::nullopt;
}

Money usedValue(const Row& row)
{
    return isRetread(row) || row["cur_value"].isEmpty() ? Money()
                                                        : row["last_value"].money() - row["cur_value"].money();
}

void normaliseHistory(ResultSet& history)
{
    for (Row& row : history) {
        row["i_dt"] = row["i_dt"].date();
        row["ret_dt"] = row["ret_dt"].date();
        if (isRetread(row))
            row["veh_no"] = "";
        if (row["ret_dt"].isEmpty())
            row["cur_value"] = Money();
        row["used_value"] = usedValue(row);
    }
}

Row tyreState(const ResultSet& history, Money purchaseValue)
{
    Row state{{"ref_desc", ""}, {"veh_no", ""}, {"i_dt", Value()}, {"ret_dt", Value()}, {"cur_value", purchaseValue}};
    for (const Row& row : history) {
        if (row["i_dt"].isEmpty())
            continue;
        state.copyFrom(row);
        if (row["cur_value"].isEmpty())
            state["cur_value"] = row["last_value"];
    }
    return state;
}

std::optional<HistoryFault> chargeFault(const Row& state)
{
    if (state["i_dt"].isEmpty())
        return HistoryFault{"Issue Date cant't be left blank.", "i_dt"};
    if (state["veh_no"].isEmpty())
        return HistoryFault{"Vehicle No cant't be left blank.", "veh_no"};
    if (state["cur_value"].isEmpty())
        return HistoryFault{"Current Value cant't be left blank.", "cur_value"};
    if (state["cur_value"].money().isNegative())
        return HistoryFault{"Invalid Amount.", "cur_value"};
    return std::nullopt;
}

bool wasSentTo(const QString& party, const QString& tyre_no)
{
    return !party.isEmpty() && anyRow("tyre1", Sql::all({keyIs("tyre_no", tyre_no), keyIs("ref_desc", party)}));
}

ResultSet retreadsDueFrom(const QString& party, const Row* editedBill)
{
    const Sql due = Sql::any({"ret_dt is null", editedBill ? closedBy(*editedBill) : Sql()});
    return requireRows(R"(select tyre_no, "last_value" from tyre1)" +
                       where(Sql::all({"ref_desc <> ''", keyIs("ref_desc", party), due})) + orderBy("tyre_no"));
}

bool closeRetreads(const Row& bill, const ResultSet& lines)
{
    return std::all_of(lines.begin(), lines.end(), [&](const Row& line) {
        return RunOnSql(
            Sql(R"(update tyre1 set ret_dt = ?, tr_no = ?, cur_value = round(coalesce("last_value", 0) + ?, 2))"
                " where tyre_no = ? and ref_desc = ? and ret_dt is null",
                {bill["dt"].dateTime(), bill["tr_no"], line["amount"].money(), line["tyre_no"].text().trimmed(),
                 bill["ac_desc"]}));
    });
}

bool reopenRetreads(const Row& bill)
{
    return RunOnSql("update tyre1 set ret_dt = null, tr_no = 0, cur_value = 0" + where(closedBy(bill)));
}
