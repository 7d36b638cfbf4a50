/*
 * Times the opening of the financial statements and the drivers' group summary, and fails a run
 * whose screen shows too few rows. Each benchmark is a constant at namespace scope whose lambda
 * receives the Bench. Most go through show(), which opens a screen by name, paints it and checks
 * its grid, so painting and checking fall within the measured time. One goes through the menu's
 * own screen instead, and the last compares the same set of statements before and after extra
 * years are added.
 */
#include "benchmarks/screens.h"
#include "libs/application.h"
#include "libs/main_window.h"

namespace {

/// Opens a statement, and requires a grid of so many rows.
void show(const QString& name, const Arguments& arguments, int leastRows)
{
    // The pointer may be null here; it is tested in the require below, before its controls are
    // read.
    const Screen* screen = openDirectly(name, arguments);
    paintScreens();
    const auto isFilled = [&](const Control* control) {
        const auto* grid = dynamic_cast<const DataGrid*>(control);
        return grid && grid->rows().size() >= leastRows;
    };
    require(screen && std::ranges::any_of(screen->controls(), isFilled), "a filled grid in " + name);
}

void showYear(const QString& name, int leastRows)
{
    show(name, {state()._fi_st_dt, state()._fi_ed_dt}, leastRows);
}

void showDrivers(int cabs)
{
    show("group_summary", {"DRIVER", state()._fi_st_dt, state()._fi_ed_dt}, cabs);
}

const Benchmark trialBalance("Trial balance", 2,
                             [](Bench& bench) { bench.time([&] { showYear("trial_balance", bench.cabs()); }); });

/// As the clerk sees it: from Ok on the period's screen of the menu to the statement's filled grid.
const Benchmark fromOk("Trial balance, from Ok on the period's screen", 2, [](Bench& bench) {
    // The period's screen is opened once, outside the timer, and serves all three runs. Each
    // statement is dismissed after its run, also untimed, so that the next press starts from the
    // same state.
    const Screen& period = *doform("from_to_f", {"Trial Balance"});
    for (int run = 0; run < 3; ++run) {
        bench.time([&] { press(period, "Ok"); }, 1);
        Screen* shown = goapp().mainWindow().activeScreen();
        require(shown && control<DataGrid>(*shown, "Ledgers").rows().size() >= bench.cabs(), "a filled grid");
        shown->dismiss();
        paintScreens();
    }
});

const Benchmark lastMonth("Trial balance of the last month", 2, [](Bench& bench) {
    // With a year ending on 31 March, thirty days back gives 1 March, so both ends together span
    // 31 days.
    bench.time([&] { show("trial_balance", {state()._fi_ed_dt.addDays(-30), state()._fi_ed_dt}, bench.cabs()); });
});

const Benchmark byGroup("Trial balance by group", 2,
                        [](Bench& bench) { bench.time([] { showYear("trial_balance_group", 20); }); });

const Benchmark summary("Group summary of the drivers", 2,
                        [](Bench& bench) { bench.time([&] { showDrivers(bench.cabs()); }); });

const Benchmark profitAndLoss("Profit and loss", 2,
                              [](Bench& bench) { bench.time([] { showYear("profit_loss", 6); }); });

const Benchmark balanceSheet("Balance sheet", 2,
                             [](Bench& bench) { bench.time([] { showYear("balance_sheet", 8); }); });

/// Copies the year's lines into the two years before it.
void addEarlierYears()
{
    const QString columns =
        "ref_no, book_type, ref_no1, e_no, code1, grsubdesc, aac_no, ac_desc, ref_desc, drcr, amount,"
        " br_code";
    // A year from 1 April 2024 takes twelve passes. The first copies the lines of 1 to 30 April to
    // 1 April 2023 and again to 1 April 2022, so every copy lands on the first of its month. The
    // copies fall before the year, so later passes do not pick them up again.
    for (QDate month = state()._fi_st_dt; month < state()._fi_ed_dt; month = month.addMonths(1)) {
        for (const int yearsBack : {1, 2}) {
            RunOnSql(Sql(QString(R"(insert into fatrns ("date", %1) select ?, %1 from fatrns)").arg(columns),
                         {DateTime(month.addYears(-yearsBack))}) +
                     where(onDays(R"("date")", month, month.addMonths(1).addDays(-1))));
        }
    }
}

const Benchmark threeYears("All five with three years, against one year", 1.5, [](Bench& bench) {
    const auto showAll = [&] {
        for (const char* name : {"trial_balance", "trial_balance_group", "profit_loss", "balance_sheet"})
            showYear(name, 6);
        showDrivers(bench.cabs());
    };
    // Must stay ahead of addEarlierYears(), or the yardstick would already include the added
    // years.
    bench.budgetAgainst(showAll);
    addEarlierYears();
    bench.time(showAll);
});

} // namespace
