/*
 * Checks a tyre's history, fills in the values that follow from it and reduces it to the state
 * kept with the tyre. A non-empty `ref_desc` marks a row as a retread trip, and the checks and
 * values treat it differently from a fitting. Values run down the rows, each new one starting
 * where the row above ended, so the order of the rows matters throughout. The last functions judge
 * whether that state can be charged and carry a new tyre number into the bills of each year.
 */
#include "progs/stock/tyre_history.h"

#include "progs/funcpr/row_builders.h"

namespace {

bool isRetread(const Row& row)
{
    return !row["ref_desc"].isEmpty();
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
    // Only a fitting moves the limit. After a fitting on 10 March, a row issued on 5 March is
    // refused; after a trip on 20 March, a fitting on 15 March still passes.
    if (!isRetread(row))
        m_earliest = issued;
    return std::nullopt;
}

QDate firstIssued(const ResultSet& history)
{
    // The rows are not taken to be in order of date, so all are compared.
    QDate first;
    for (const Row& row : history) {
        const QDate issued = row["i_dt"].date();
        if (issued.isValid() && (!first.isValid() || issued < first))
            first = issued;
    }
    return first;
}

std::optional<HistoryFault> retreadBillFault(const Row& line, const ResultSet& storedHistory)
{
    const qint64 bill = line["tr_no"].whole();
    if (bill == 0)
        return std::nullopt;
    const QString refusal = "Retread bill " + QString::number(bill) + " closed this line. Access Denied";
    // The bill's number starts again each year, and its date is the row's return date.
    const auto closed = std::ranges::find_if(storedHistory, [&](const Row& row) {
        return row["tr_no"].whole() == bill && row["ret_dt"].date() == line["ret_dt"].date();
    });
    if (closed == storedHistory.end()) // its return date has been changed, which only a line without a party takes
        return HistoryFault{refusal, line["ref_desc"].isEmpty() ? "ret_dt" : "ref_desc"};
    if ((*closed)["ref_desc"].text() != line["ref_desc"].text())
        return HistoryFault{refusal, "ref_desc"};
    if ((*closed)["cur_value"].money() != line["cur_value"].money())
        return HistoryFault{refusal, "cur_value"};
    return std::nullopt;
}

Money usedValue(const Row& row)
{
    // A fitting that began at 5000 and ended at 3200 has used 1800. A retread trip, or a row
    // without a current value, has used nothing.
    return isRetread(row) || row["cur_value"].isEmpty() ? Money()
                                                        : row["last_value"].money() - row["cur_value"].money();
}

void chainNewRows(ResultSet& history, Money purchaseValue)
{
    Money above = purchaseValue;
    for (Row& row : history) {
        // Rows that already have a `tyre_no` keep their stored `last_value`, but still hand their
        // `cur_value` down. With a purchase value of 8000 and a first row that ended at 5000, a
        // new second row starts at 5000.
        if (row["tyre_no"].isEmpty() && row["last_value"] != above) {
            row["last_value"] = above;
            row["used_value"] = usedValue(row);
        }
        // A removed row or one without an issue date passes nothing on, so the row below starts
        // from the last one that counts.
        if (!row["removed"].flag() && !row["i_dt"].isEmpty())
            above = row["cur_value"].money();
    }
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
        // Comes last, because it reads the `cur_value` that is cleared above for an open row.
        row["used_value"] = usedValue(row);
    }
}

Row tyreState(const ResultSet& history, Money purchaseValue)
{
    // These values stand when no row has an issue date: the tyre is nowhere and worth its purchase
    // value.
    Row state{{"ref_desc", ""}, {"veh_no", ""}, {"i_dt", Value()}, {"ret_dt", Value()}, {"cur_value", purchaseValue}};
    for (const Row& row : history) {
        if (row["i_dt"].isEmpty())
            continue;
        state.copyFrom(row);
        // A row without a current value leaves the tyre at the value it started with: one fitted
        // at 5000 and still running is worth 5000.
        if (row["cur_value"].isEmpty())
            state["cur_value"] = row["last_value"];
    }
    return state;
}

std::optional<HistoryFault> chargeFault(const Row& state, QDate booksBegin)
{
    if (state["i_dt"].isEmpty())
        return HistoryFault{"Issue Date cant't be left blank.", "i_dt"};
    if (state["i_dt"].date() < booksBegin)
        return HistoryFault{"Date should be greater then " + dateText(booksBegin), "i_dt"};
    if (state["veh_no"].isEmpty())
        return HistoryFault{"Vehicle No cant't be left blank.", "veh_no"};
    if (state["cur_value"].isEmpty())
        return HistoryFault{"Current Value cant't be left blank.", "cur_value"};
    if (state["cur_value"].money().isNegative())
        return HistoryFault{"Invalid Amount.", "cur_value"};
    return std::nullopt;
}

// `storedTyre` must still have the old number, since the bill lines are searched for it. A failure
// stops the loop with earlier years already rewritten, so the caller has to be able to roll back.
bool followTyreNumber(const Row& storedTyre, const QString& to)
{
    for (const Row& year : UseTable("fin_year")) {
        const QString code = year["fin_code"].text();
        // A bill from before the tyre was bought means an earlier tyre of that number.
        const Sql sinceBought("tr_no not in (select tr_no from " + yearTable("tyre_r", code) + " where dt < ?)",
                              {storedTyre["pur_dt"].date()});
        if (!replaceValue(yearTable("tyre_r1", code), "tyre_no", storedTyre["tyre_no"], to, sinceBought))
            return false;
    }
    return true;
}
