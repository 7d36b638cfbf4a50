/*
 * Times work in the books done through their screens: saving a voucher, saving it again after a
 * change, listing bills and querying a bank reconciliation. enterVoucher leaves a filled voucher
 * unsaved, so that timeSave measures the save alone and then looks for its posting in fatrns. Each
 * Benchmark object lists itself when it is constructed, and its body runs later.
 */
#include "benchmarks/screens.h"

namespace {

void enterVoucher(Screen& screen)
{
    press(screen, "Add");
    fill(screen, "Branch", 1);
    fill(screen, "Voucher Date", QDate(2025, 3, 15));
    control<LineGrid>(screen, "Lines").changeLines([](ResultSet& lines) {
        for (int supplier = 1; supplier <= 10; ++supplier)
            lines.append({{"ac_desc", supplierName(supplier)}, {"drcr", "Dr"}, {"amount", 100 + supplier}});
    });
}

void timeSave(Bench& bench, Screen& screen)
{
    bench.time([&] { press(screen, "Save"); }, 1);
    // Two posting lines for each of the ten entered make 20, so voucher 3001 must have CP-3001/20.
    const QString lastLine = "CP-" + control<Field>(screen, "Refrence No.").text() + "/20";
    require(control<Button>(screen, "Add").isEnabled() && anyRow("fatrns", keyIs("e_no", lastLine)),
            "a posted voucher");
}

const Benchmark saving("Saving a voucher of ten lines", 0.25, [](Bench& bench) {
    Screen& screen = *doform("books");
    for (int run = 0; run < 5; ++run) {
        enterVoucher(screen);
        timeSave(bench, screen);
    }
});

const Benchmark savingAgain("Saving it again", 0.25, [](Bench& bench) {
    Screen& screen = *doform("books");
    enterVoucher(screen);
    press(screen, "Save");
    for (int run = 1; run <= 5; ++run) {
        press(screen, "Edit");
        // The date moves on from 1 to 5 March, so that each save has a change to post.
        fill(screen, "Voucher Date", QDate(2025, 3, run));
        timeSave(bench, screen);
    }
});

const Benchmark bills("Listing a party's bills", 0.5, [](Bench& bench) {
    Screen& screen = *doform("bill_adjustment_f");
    int driver = 0;
    // The counter gives each timing another party: drivers 1, 2 and 3 in the default three runs.
    bench.time([&] { fill(screen, "Party", driverName(++driver)); });
    require(control<mcombobox>(screen, "Bill No.").rows().size() >= 365, "a bill for each day's rent");
});

const Benchmark reconciliation("A month's reconciliation query", 2, [](Bench& bench) {
    Screen& screen = *doform("bank_reco_f");
    fill(screen, "Bank Name", "Bank");
    fill(screen, "Start Dt.", QDate(2025, 3, 1));
    fill(screen, "End Dt.", QDate(2025, 3, 31));
    bench.time([&] { press(screen, "Query"); });
    require(control<LineGrid>(screen, "Lines").allLines().size() > bench.cabs() * 3, "the month's bank lines");
});

} // namespace
