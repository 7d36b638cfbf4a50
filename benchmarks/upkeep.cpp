#include "benchmarks/bench.h"

#include "progs/upkeep/fleet_status.h"

namespace {

constexpr int pendingPerCab = 20;

/// Ten check types at each 10,000 km up to 200,000. Every cab has run 120,000 km and had the first hundred checks.
void addMaintenance(Bench&)
{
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
    std::optional<Alerts> alerts;
    bench.time([&] { alerts = readAlerts(); });
    require(alerts && alerts->veh_ms.size() == pendingPerCab * bench.cabs(), "twenty checks due on each cab");
});

const Benchmark pendingMaintenance("Pending maintenance report", 3, [](Bench& bench) {
    bench.once(addMaintenance);
    std::optional<ResultSet> rows;
    bench.time([&] { rows = scheduleReportRows({.status = CheckStatus::Pending}); });
    require(rows && rows->size() == pendingPerCab * bench.cabs(), "twenty checks pending on each cab");
});

} // namespace
