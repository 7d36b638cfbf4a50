#include "benchmarks/bench.h"
#include "progs/funcpr/balances.h"

namespace {

const Benchmark balance("Balance of a ledger of 150,000 lines", 0.5, [](Bench& bench) {
    Money opening;
    bench.time([&] { opening = GiveOpBal(state()._fi_ed_dt, "Cash"); });
    require(opening.isPositive(), "cash in hand");
});

} // namespace
