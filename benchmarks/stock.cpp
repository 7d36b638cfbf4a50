/*
 * Fills the stock and tyre tables in bulk, then times saving vouchers and previewing reports over
 * them. saving() and previewing() are factories: each returns a benchmark body for the screen it
 * is given, and both ask for addStock before they open that screen. Saving types a voucher through
 * the screen's own fields and times the press of Save, while previewing times from Ok until the
 * screens are painted. Checks on posted rows and page counts stand outside the timers.
 */
#include "benchmarks/screens.h"
#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/preview.h"

namespace {

constexpr int itemsPerCab = 5;
constexpr int issuesPerCab = 5;
constexpr int linesPerVoucher = 10;

/// For 1,000 cabs: 5,000 items held at five branches, 50,000 issue lines, 10,000 purchase lines, and 5,000 tyres that
/// have each been fitted three times.
void addStock(Bench& bench)
{
    // All the row counts below derive from the number of cabs, so headings and lines stay in step
    // at any fleet size.
    const int items = bench.cabs() * itemsPerCab;
    const int issues = bench.cabs() * issuesPerCab;
    const auto into = [](const QString& table, const QString& columns, const QString& values, int rows) {
        RunOnSql("insert into " + table + " (" + columns + ") select " + values + " from " + numbersUpTo(rows));
    };
    // Steps through the items by sevens: with 5,000 items, row 1 names ITEM 8 and row 5,000 names
    // ITEM 1. As 7 does not divide 5,000, every item comes up once before any repeats.
    const QString item = QString("'ITEM ' || ((n * 7) % %1 + 1)").arg(items);
    // Adding 10001 and cutting off the first digit pads the number to four places. With 1,000
    // cabs, row 1 gives 10002 and so DL1RY0002, and row 1,000 gives DL1RY0001. Joining to '' first
    // turns the number into text for substr.
    const QString cab = QString("'DL1RY' || substr('' || (n % %1 + 10001), 2)").arg(bench.cabs());
    // Relies on whole-number division: rows 1 to 10 belong to voucher 1, row 11 begins voucher 2.
    const QString voucher = QString("(n - 1) / %1 + 1").arg(linesPerVoucher);
    const QString day = "'2024-06-10 00:00:00'";

    into(FinTable("item"), "item_code, item_desc, item_g, price, unit", "'ITEM ' || n, 'A part', 'Spares', 45.5, 'No'",
         items);
    // Rows 1 to 5 all name ITEM 1, at branches 2, 3, 4, 5 and 1, so each pair of item and branch
    // occurs once.
    into(FinTable("item1"), "item_code, br_code, op_bal, qoh", "'ITEM ' || ((n - 1) / 5 + 1), n % 5 + 1, 100, 100",
         items * 5);
    // The total of 910 is ten lines of 2 at 45.5, that is 91 each; it must change together with
    // the lines below.
    into(FinTable("sales"), R"(vouch_no, "date", br_code, tran_name, total)", "n, " + day + ", n % 5 + 1, '', 910",
         issues);
    into(FinTable("sales1"), "vouch_no, veh_no, item_g, item_code, km, remarks, qty, rate, amount",
         voucher + ", " + cab + ", 'Spares', " + item + ", n, 'Worn out', 2, 45.5, 91", issues * linesPerVoucher);
    // Likewise 4550 is ten lines of 10 at 45.5.
    into(FinTable("purchase"), R"(vouch_no, "date", br_code, ac_desc, invo_no, total)",
         "n, " + day + ", n % 5 + 1, 'Supplier 01', 'B' || n, 4550", bench.cabs());
    into(FinTable("purchase1"), "vouch_no, item_g, item_code, qty, rate, tax_p, tax, amount",
         voucher + ", 'Spares', " + item + ", 10, 45.5, 0, 0, 455", bench.cabs() * linesPerVoucher);
    into("tyre", "tyre_no, pur_dt, pur_value, br_code, tyre_make, veh_no, i_dt, cur_value",
         "'T' || n, " + day + ", 4000, 1, 'MRF', " + cab + ", " + day + ", 3000", items);
    // Rows 1 to 3 are the fittings of T1, each on a different cab. Each takes 1000 off 4000 and
    // leaves 3000, which agrees with cur_value in tyre.
    into("tyre1", R"(tyre_no, i_dt, veh_no, "last_value", cur_value, used_value)",
         "'T' || ((n - 1) / 3 + 1), " + day + ", " + cab + ", 4000, 3000, 1000", items * 3);
}

auto saving(const QString& screenName, const QString& book_type, const Row& heading)
{
    // Captures by value, because the returned lambda is kept by a benchmark and runs after the
    // arguments are gone.
    return [=](Bench& bench) {
        bench.once(addStock);
        const Screen& screen = *doform(screenName);
        ResultSet lines(Columns{{"veh_no"}, {"item_code"}, {"qty"}, {"rate"}});
        // Names ITEM 20 to ITEM 400, which exist once the fleet has at least 80 cabs.
        for (int n = 1; n <= 20; ++n) {
            lines.append(
                {{"veh_no", cabNumber(n)}, {"item_code", QString("ITEM %1").arg(n * 20)}, {"qty", 2}, {"rate", 45}});
        }
        for (int run = 0; run < 5; ++run) {
            press(screen, "Add");
            // The heading's column names double as the captions of the fields, and are filled in
            // the order they are listed.
            for (const Column& field : heading.columns())
                fill(screen, field.name, heading[field.name]);
            control<LineGrid>(screen, "Items").setLines(lines);
            bench.time([&] { press(screen, "Save"); }, 1);
        }
        // Two lines in fatrns for each of the five vouchers. The count takes in the whole book
        // type, so the fleet must start with none of it.
        require(UseTable("fatrns", keyIs("book_type", book_type)).size() == 10, "five posted vouchers");
    };
}

const Benchmark purchase("Saving a purchase of 20 lines", 0.25,
                         saving("purchase_f", "PU",
                                {{"Date", QDate(2024, 7, 1)},
                                 {"Branch", 1},
                                 {"Party Name", "Supplier 01"},
                                 {"Purchase Account", "Purchase Stock"},
                                 {"Invo. No.", "NEW"}}));
const Benchmark issue("Saving an issue of 20 lines", 0.25, [](Bench& bench) {
    // An issue is charged to the transporter whose cabs it names.
    bench.once([](Bench&) {
        QStringList cabs;
        for (int n = 1; n <= 20; ++n)
            cabs << "'" + cabNumber(n) + "'";
        RunOnSql("update vehicle set tran_name = 'Supplier 01' where veh_no in (" + cabs.join(", ") + ")");
    });
    // Builds the body and runs it at once, after the cabs it will name have been given to this
    // transporter.
    saving("sales_f", "SI", {{"Branch", 1}, {"Transporter", "Supplier 01"}})(bench);
});

/// From Ok to the first page of the preview.
auto previewing(const QString& screenName, const QString& kind = {})
{
    return [=](Bench& bench) {
        bench.once(addStock);
        const Screen& screen = *doform(screenName);
        // An empty kind leaves the report type as the screen opens with it.
        if (!kind.isEmpty())
            fill(screen, "Report Type", kind);
        for (int run = 0; run < 3; ++run) {
            bench.time([&] { press(screen, "Ok"); }, 1);
            auto* shown = dynamic_cast<Preview*>(goapp().mainWindow().activeScreen());
            // With 1,000 cabs the preview must run to more than 50 pages; below 20 cabs the
            // division gives 0 and one page is enough.
            require(shown && shown->document().pageCount() > bench.cabs() / 20, "a long preview");
            shown->dismiss();
        }
    };
}

const Benchmark purchasesByDate("Purchases by date", 2, previewing("purchase_repo_f"));
const Benchmark purchasesByItem("Purchases by item", 2, previewing("purchase_repo_f", "Item Wise"));
const Benchmark issuesByDate("50,000 issue lines by date", 2, previewing("sales_repo_f"));
const Benchmark issuesByItem("50,000 issue lines by item", 2, previewing("sales_repo_f", "Item Wise"));
const Benchmark issuesByVehicle("50,000 issue lines by vehicle", 2, previewing("sales_repo_f", "Vehicle Wise"));
const Benchmark itemSums("Issues summed by item and vehicle", 2, previewing("sales_repo_f", "Item/Vehicle Wise"));
const Benchmark vehicleSums("Issues summed by vehicle and item", 2, previewing("sales_repo_f", "Vehicle/Item Wise"));
const Benchmark itemList("List of 5,000 items", 2, previewing("item_list_f"));
const Benchmark tyres("Current tyres", 2, previewing("tyre_report_f"));
const Benchmark fittings("Tyres by vehicle", 2, previewing("tyre_report_f", "Truck Wise Tyre Report"));

} // namespace
