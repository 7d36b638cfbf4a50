/*
 * Times the fleet's reports by pressing Ok on their forms, once the dates and the kind have been
 * set. The vehicle due report is checked against the drivers' ledger in fatrns, while a receipt
 * report must open a Preview with enough pages. The receipt reports are rows made by one function,
 * and they share the changes that varyOctober makes to that month.
 */
#include "benchmarks/screens.h"
#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/preview.h"

namespace {

/// The whole year's figures stand in the period's columns or, from a late From date, in the old due.
void timeVehicleDue(Bench& bench, QDate from)
{
    const Screen& screen = *doform("vehicle_due_reports");
    control<Field>(screen, "From Date").setValue(from);
    control<Field>(screen, "To Date").setValue(state()._fi_ed_dt);
    bench.time([&] { press(screen, "Ok"); });
    const ResultSet& rows = control<DataGrid>(screen, "vehicle_due").rows();
    // No date limits this sum, yet it fits both From dates: the report runs to the year's end, and
    // the fleet's drivers have no opening balance.
    const Value owed = ExecuteScaller("select sum(case when drcr = 'Dr' then amount else -amount end) as owed"
                                      " from fatrns where grsubdesc = 'DRIVER'");
    require(rows.size() == bench.cabs() && rows.sum("amount_bal") == owed.money(), "the drivers' ledger balances");
}

const Benchmark dueForTheYear("Vehicle due report of the year", 4,
                              [](Bench& bench) { timeVehicleDue(bench, state()._fi_st_dt); });
const Benchmark dueForMarch("Vehicle due report of the last month", 4,
                            [](Bench& bench) { timeVehicleDue(bench, QDate(2025, 3, 1)); });

/// Gives October convenience charges, and deposits of drivers without a vehicle.
void varyOctober(Bench&)
{
    const Sql update = "update" + Sql(FinTable("payment_receipt"));
    const Sql october = onDays("voucher_dt", {2024, 10, 1}, {2024, 10, 31});
    RunOnSql(update + "set payment_type = 'Convenience'" + where(Sql::all({october, "voucher_no % 7 = 0"})));
    // A second pass would give New New Driver 0007, so this function must go through bench.once. A
    // voucher number divisible by 707 meets both conditions and ends as Security, because this
    // update comes second.
    RunOnSql(update + "set payment_type = 'Security', driver = 'New ' || driver" +
             where(Sql::all({october, "voucher_no % 101 = 0"})));
}

Benchmark monthOfReceipts(const QString& kind)
{
    // The constructor lists the address of the object it builds. Returned as a fresh value, each
    // row is built directly in its place in receiptReports, so the address holds; copying out a
    // named local would list the wrong one.
    return {"A month of receipts: " + kind, 2, [kind](Bench& bench) {
                bench.once(varyOctober);
                const Screen& screen = *doform("payment_receipt_reports");
                control<Field>(screen, "Report Type").setValue(kind);
                control<Field>(screen, "From Date").setValue(QDate(2024, 10, 1));
                control<Field>(screen, "To").setValue(QDate(2024, 10, 31));
                bench.time([&] { press(screen, "Ok"); });
                const auto* preview = dynamic_cast<const Preview*>(goapp().mainWindow().activeScreen());
                // 1,000 cabs need at least two pages, 100 cabs at least one.
                require(preview && preview->document().pageCount() > bench.cabs() / 1000, "pages of rows");
            }};
}

const Benchmark receiptReports[] = {monthOfReceipts("Date Wise"),
                                    monthOfReceipts("Branch Wise"),
                                    monthOfReceipts("Driver Wise"),
                                    monthOfReceipts("Vehicle Wise"),
                                    monthOfReceipts("Driver Summary"),
                                    monthOfReceipts("Vehicle Summary"),
                                    monthOfReceipts("Last 7 Day Payment"),
                                    monthOfReceipts("Vehicle Not Issued (Security Rcd)"),
                                    monthOfReceipts("Driver Convenience Summary")};

} // namespace
