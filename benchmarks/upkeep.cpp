/*
 * Times the alert board and the pending maintenance report over a fleet with a known number of
 * checks due. Both ask for addMaintenance first, which sets up the check types, the distance run
 * and the checks already done. The board is then checked by an exact row count, the report by a
 * least number of pages.
 */
#include "benchmarks/bench.h"

#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/preview.h"

namespace {

// Must agree with addMaintenance: 120,000 km makes 12 steps of ten checks due, 120 in all, and 100
// of them are done.
constexpr int pendingPerCab = 20;

/// Ten check types at each 10,000 km up to 200,000. Every cab has run 120,000 km and had the first hundred checks.
void addMaintenance(Bench&)
{
    // Rows 1 to 10 give the ten types at 10,000 km, and row 200 gives the last at 200,000.
    RunOnSql("insert into veh_ch_type_ms (ch_type, km) select 'CHECK ' || (n % 10), ((n - 1) / 10 + 1) * 10000 from " +
             numbersUpTo(200));
    RunOnSql("update vehicle set km = 120000, mdt_km = 120000");
    RunOnSql(
        "insert into vehicle_checks (veh_no, ch_type, km, chk, chk_dt, chk_on_km, job_card_no, job_amount, remarks)"
        " select v.veh_no, s.ch_type, s.km, 1, '2024-06-01 00:00:00', s.km + 50, 'JC', 450.5, 'Parts changed'"
        " from veh_ch_type_ms as s cross join vehicle as v where s.km <= 100000");
}

const Benchmark alertBoard("Alert board", 3, [](Bench& bench) {
    bench.once(addMaintenance);
    const Screen* board = nullptr;
    bench.time([&] {
        board = openDirectly("alert");
        paintScreens();
    });
    const auto isDueList = [&](const Control* control) {
        const auto* list = dynamic_cast<const DataGrid*>(control);
        // With 1,000 cabs, exactly 20,000 rows.
        return list && list->rows().size() == pendingPerCab * bench.cabs();
    };
    require(board && std::ranges::any_of(board->controls(), isDueList), "twenty checks due on each cab");
});

const Benchmark pendingMaintenance("Pending maintenance report", 3, [](Bench& bench) {
    bench.once(addMaintenance);
    const Screen* filters = openDirectly("veh_ch_type_ms_reports");
    const auto control = [&](const QString& caption) {
        const std::vector<Control*> all = filters->controls();
        return *std::ranges::find(all, caption, &Control::caption);
    };
    // Set before the timer starts, so the measured time runs from Ok to the painted preview.
    static_cast<Field*>(control("Option KM"))->setValue("Pending");
    bench.time([&] {
        static_cast<Button*>(control("Ok"))->click();
        paintScreens();
    });
    const auto* shown = dynamic_cast<Preview*>(goapp().mainWindow().activeScreen());
    // More than 250 pages for 1,000 cabs.
    require(shown && shown->document().pageCount() > bench.cabs() / 4, "a page for every few cabs");
});

} // namespace
