/*
 * Times ledger and debt screens over a year of postings. showYearOf opens a screen with its dates
 * and ledger given, paints it and counts the rows of its grid, all within the timing;
 * timeBookDebts prepares its screen beforehand and times the query alone. The last row also limits
 * the memory of the whole process.
 */
#include "benchmarks/screens.h"

#include <QFile>

namespace {

void showYearOf(const QString& screen, const QString& ledger, const QString& grid, int leastRows)
{
    const Screen* shown = openDirectly(screen, {state()._fi_st_dt, state()._fi_ed_dt, "ac_desc", ledger});
    paintScreens();
    require(control<DataGrid>(*shown, grid).rows().size() >= leastRows, "a filled grid in " + screen);
}

void timeBookDebts(Bench& bench, const QString& name)
{
    const Screen* screen = openDirectly(name);
    fill(*screen, "Group", "DRIVER");
    fill(*screen, "On Date", state()._fi_ed_dt);
    bench.time([&] { press(*screen, "Query"); });
    require(control<DataGrid>(*screen, "Debts").rows().size() > bench.cabs() / 2, "most drivers to owe something");
}

/// 0 on a system that does not tell.
qint64 residentMegabytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The text after the label begins with a number of kB: 204800 gives 200.
    return Value(QString(status.readAll()).section("VmRSS:", 1).trimmed()).whole() / 1024;
}

const Benchmark cashFlow("Cash flow", 2,
                         [](Bench& bench) { bench.time([] { showYearOf("cash_bank_flow_f", "Cash", "Flow", 1); }); });

const Benchmark debts("Book debts of the drivers", 4, [](Bench& bench) { timeBookDebts(bench, "book_debts"); });

const Benchmark debtsOldestFirst("Book debts of the drivers, oldest first", 4,
                                 [](Bench& bench) { timeBookDebts(bench, "book_debts_auto"); });

const Benchmark driversLedger("A driver's ledger", 0.25, [](Bench& bench) {
    // Rent alone gives the driver 365 lines, one a day.
    bench.time([] { showYearOf("ledger_dwise_f", driverName(7), "Lines", 365); });
});

const Benchmark longLedger("The cash ledger, in under 250 MB", 4, [](Bench& bench) {
    bench.time([&] { showYearOf("ledger_dwise_f", "Cash", "Lines", bench.cabs() * 150); }, 1);
    // Read while the ledger is still open, since screens are closed after the body returns.
    require(residentMegabytes() < 250, QString("under 250 MB, not %1").arg(residentMegabytes()));
});

} // namespace
