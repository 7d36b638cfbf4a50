/*
 * Times the start of the program, one ledger balance, a long preview and a spreadsheet export.
 * longLog turns the year's cash receipts into report rows, which the preview and the export fetch
 * before their timing begins. The start is timed on a separate process, this same executable run
 * with untilLoginOption.
 */
#include "benchmarks/bench.h"
#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/preview.h"
#include "libs/report_output.h"
#include "progs/funcpr/balances.h"

#include <QProcess>

namespace {

const Benchmark start("From start to the login screen", 2.5, [](Bench& bench) {
    bench.time([] {
        require(QProcess::execute(QCoreApplication::applicationFilePath(), {untilLoginOption}) == EXIT_SUCCESS,
                "the program to start");
    });
});

const Benchmark balance("Balance of a ledger of 150,000 lines", 0.5, [](Bench& bench) {
    Money opening;
    bench.time([&] { opening = GiveOpBal(state()._fi_ed_dt, "Cash"); });
    require(opening.isPositive(), "cash in hand");
});

/// A line of the user log for each cash receipt.
ResultSet longLog(const Bench& bench)
{
    ResultSet log = requireRows("select user_id, voucher_dt as dt, 'Payment Receipt Added : ' || voucher_no || ' of '"
                                " || driver || ' for ' || veh_no as notes, voucher_no, veh_no, driver, amount from " +
                                FinTable("payment_receipt") + " where payment_mode = 'Cash' order by voucher_no");
    // Receipts come at 300 to a cab and three turns in six are cash, hence 150, or 150,000 rows
    // for 1,000 cabs.
    require(log.size() == bench.cabs() * 150, "150 rows for each cab");
    return log;
}

const Benchmark preview("First page of a preview of 150,000 rows", 5, [](Bench& bench) {
    Report report{"user_det", longLog(bench), {{"_report_title", "All users"}}};
    bench.time(
        [&] {
            // The report is moved away here, so the action can run once only.
            outputReport(std::move(report));
            paintScreens();
        },
        1);
    const auto* shown = dynamic_cast<Preview*>(goapp().mainWindow().activeScreen());
    require(shown && shown->document().pageCount() > bench.cabs(), "a long preview");
});

const Benchmark exporting("Export of 150,000 rows", 10, [](Bench& bench) {
    const ResultSet rows = longLog(bench);
    bench.time([&] { require(writeSpreadsheet("rows.xls", rows, spreadsheet::Format::XLS), "a file"); });
});

} // namespace
