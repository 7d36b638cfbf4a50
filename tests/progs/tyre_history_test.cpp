/*
 * Checks the rules for one tyre's fittings on rows built in memory, with no database. HistoryCheck
 * judges the dates row by row, while normaliseHistory and then tyreState derive what the tyre is
 * worth and chargeFault says why it cannot be charged.
 */
#include "progs/stock/tyre_history.h"

#include "tests/support/books.h"

namespace {

/// The days are those of May; 0 is none.
Row historyRow(int issued, const char* vehicle, const char* party = "", int returned = 0, int value = 0)
{
    return {{"i_dt", QDate(2024, 5, issued)},
            {"veh_no", vehicle},
            {"ref_desc", party},
            {"ret_dt", QDate(2024, 5, returned)},
            {"last_value", 900},
            {"cur_value", value},
            {"used_value", 1}};
}

} // namespace

TEST(TyreHistory, DatesRunFromThePurchaseAndFromEachFitting)
{
    // The purchase is on 5 May: a fitting on the 4th is refused, one on the 5th gets past the
    // date. A later row counts from the earlier fitting's issue, not its return, so the 9th passes
    // although the first return is on the 20th.
    const std::pair<std::vector<Row>, QString> cases[] = {
        {{historyRow(4, "V")}, "Invalid Date."},
        {{historyRow(5, "")}, "Please enter Vehicle No."},
        {{historyRow(6, "V", "", 5)}, "Invalid Return Date."},
        {{historyRow(9, "V"), historyRow(8, "", "P")}, "Invalid Date."},
        {{historyRow(6, "V", "", 20), historyRow(9, "V", "P"), historyRow(0, ""), historyRow(6, "V")}, ""}};
    for (const auto& [history, message] : cases) {
        HistoryCheck check("05/05/2024"_day);
        QString said;
        for (const Row& row : history)
            said += check.next(row).value_or(HistoryFault()).message;
        EXPECT_EQ(said, message);
    }
}

TEST(TyreHistory, TheTyreRepeatsItsLatestDatedRow)
{
    // A returned tyre passes on its cur_value: 700 against a last_value of 900 gives a use of 200.
    // Without a return, or with 0, it keeps 900; 1200 gives a use of 0, not -300. The blank row
    // appended below is passed over.
    const struct {
        Row latest;
        int value;
        int used;
        QString chargeRefused;
        QDate booksBegin = "01/04/2024"_day;
    } cases[] = {{historyRow(0, "V"), 1000, 0, "Issue Date cant't be left blank."},
                 {historyRow(6, "V", "", 0, 700), 900, 0, ""},
                 {historyRow(6, "V", "", 7, 700), 700, 200, ""},
                 {historyRow(6, "V", "", 7, 0), 900, 0, ""},
                 {historyRow(6, "V", "", 7, 0), 900, 0, "Date should be greater then 07/05/2024", "07/05/2024"_day},
                 {historyRow(6, "V", "", 7, -1), -1, 901, "Invalid Amount."},
                 {historyRow(6, "V", "P", 7, 1200), 1200, 0, "Vehicle No cant't be left blank."}};
    for (const auto& each : cases) {
        ResultSet history(each.latest.columns());
        history.appendFrom(each.latest);
        history.append();
        normaliseHistory(history);
        const Row state = tyreState(history, "1000"_rs);
        EXPECT_EQ(state["cur_value"], each.value);
        EXPECT_EQ(history[0]["used_value"], each.used);
        EXPECT_EQ(chargeFault(state, each.booksBegin).value_or(HistoryFault()).message, each.chargeRefused);
    }
}
