/*
 * Times the receipt screen and the daily rent charge. Saving is timed once for each of five cabs,
 * with the form filled outside the timing. The moves among receipts differ only in the buttons
 * pressed, so moving() builds the body of each such row from two captions.
 */
#include "benchmarks/screens.h"
#include "progs/fleet/default_year_jobs.h"

namespace {

const Benchmark saving("Saving a receipt", 0.25, [](Bench& bench) {
    Screen& screen = *doform("payment_receipt_f");
    const Value receiptType = ExecuteScaller("select max(rec_type) as busiest from " + FinTable("payment_receipt"));
    for (int cab = 1; cab <= 5; ++cab) {
        press(screen, "Add");
        const std::pair<QString, Value> entries[] = {{"Date", DateTime(QDate(2025, 3, 15), QTime(12, cab))},
                                                     {"Receipt Type", receiptType},
                                                     {"Man.Rec.No.", QString("NEW%1").arg(cab)},
                                                     {"Branch", 1},
                                                     {"Payment Mode", "Cash"},
                                                     {"Vehicle No.", cabNumber(cab)},
                                                     {"Amount", 500},
                                                     {"Discount", 20}};
        for (const auto& [caption, value] : entries)
            fill(screen, caption, value);
        bench.time([&] { press(screen, "Save"); }, 1);
        require(anyRow("fatrns", keyIs("e_no", "DR-" + control<Field>(screen, "Voucher No.").text() + "/4")),
                "a posted receipt");
    }
});

/// Times one move, each time starting from where another leads.
auto moving(const QString& from, const QString& move)
{
    // Captures by value, because the body runs long after the caller's strings have gone.
    return [=](Bench& bench) {
        Screen& screen = *doform("payment_receipt_f");
        const Field& number = control<Field>(screen, "Voucher No.");
        for (int run = 0; run < 5; ++run) {
            // Untimed, this goes back to the same end of the list, so that each run makes the same
            // move.
            press(screen, from);
            const Value before = number.value();
            bench.time([&] { press(screen, move); }, 1);
            require(!number.isEmpty() && number.value() != before, "another receipt");
        }
    };
}

const Benchmark first("First among 300,000 receipts", 0.25, moving("Last", "First"));
const Benchmark last("Last among 300,000 receipts", 0.25, moving("First", "Last"));
const Benchmark next("Next among 300,000 receipts", 0.25, moving("First", "Next"));
const Benchmark previous("Previous among 300,000 receipts", 0.25, moving("Last", "Previous"));

const Benchmark rent("One day's rent", 1.5, [](Bench& bench) {
    QDate day = state()._fi_ed_dt;
    // Charging begins on the day after the fleet's last rent entry and moves on by one with each
    // run, so no run meets a day already charged. The count below is of the last one, 3 April 2025
    // after three runs.
    bench.time([&] { chargeRentOf(day = day.addDays(1)); });
    const Value lines = ExecuteScaller("select count(*) as posted from fatrns" + where(onDays(R"("date")", day, day)));
    require(lines.whole() == bench.cabs() + 1, "a line for each cab, and the total");
});

} // namespace
