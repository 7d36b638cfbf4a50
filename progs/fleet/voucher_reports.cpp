/*
 * Builds the rows of the driver receipt and refund reports from voucher tables. The grouped
 * reports hand their keys, figures and condition to summary, which lets the database group and
 * add, then puts in the newest driver names and merges the rows that have become alike. The plain
 * listing replaces names in the same way but merges nothing. Two reports go on to combine such
 * rows with the vehicles that are out now, which the caller supplies: one adds issue dates, the
 * other adds trips from the booking service.
 */
#include "progs/fleet/voucher_reports.h"

#include "progs/fleet/card_number.h"
#include "progs/fleet/drivers.h"
#include "progs/fleet/fleet_service.h"

namespace {

constexpr int daysShown = 7;

// The inner join leaves out a voucher whose br_code has no row in branch. Filters and orderings
// have to use the aliases r and b that are set here.
Sql vouchers(const QString& table, const Sql& filter)
{
    return "from " + FinTable(table) + " r join branch b on b.br_code = r.br_code" +
           where(Sql::all({userBranches("r.br_code"), filter}));
}

/// A figure of a summary.
struct Figure {
    // Serves both as the SQL alias and as the column name by which mergedRows finds the figure.
    QString name;
    Sql expression;
    // Decides how two rows merge: an Amount is added up, while for another kind the smaller value
    // stays.
    Kind kind = Kind::Amount;
};

const Figure amount{"amount", "sum(r.amount)"};
const Figure discount{"discount", "sum(r.discount)"};

/// Whether a voucher names any driver under a name that a later year has since replaced.
bool withNewestNames(ResultSet& vouchers, const std::map<QString, QString>& newest)
{
    // Each voucher gets a single lookup, so an entry of the map has to lead straight to the newest
    // name, not to another former one.
    bool renamed = false;
    for (Row& voucher : vouchers) {
        if (const auto name = newest.find(voucher["driver"].text()); name != newest.end()) {
            voucher["driver"] = name->second;
            renamed = true;
        }
    }
    // Tells the caller whether the order and grouping that the database made may no longer hold.
    return renamed;
}

/// The figures of the rows that the newest names of their drivers have made alike, in the first of them.
ResultSet mergedRows(const ResultSet& rows, const QStringList& keys, const std::vector<Figure>& figures)
{
    ResultSet merged(rows.columns());
    // Index in merged of the first row with each key. That row keeps its place and later ones are
    // folded into it.
    std::map<std::vector<Value>, int> placeOf;
    for (const Row& row : rows) {
        std::vector<Value> key;
        for (const QString& column : keys)
            key.push_back(row[column]);
        const auto [place, isNew] = placeOf.emplace(std::move(key), merged.size());
        if (isNew) {
            merged.appendFrom(row);
            continue;
        }
        // If driver A is now called B, a row of 300 for A and one of 200 for B arrive here as two
        // rows of B, and the first becomes 500.
        for (const Figure& figure : figures) {
            Value& into = merged[place->second][figure.name];
            const Value& more = row[figure.name];
            // An empty figure takes whatever the other row has, so two empty ones stay empty
            // instead of turning into 0.
            if (into.isEmpty() || (!more.isEmpty() && figure.kind != Kind::Amount && more < into))
                into = more; // a date is the earliest
            else if (!more.isEmpty() && figure.kind == Kind::Amount)
                into = Value(into.money() + more.money()).as(Kind::Amount);
        }
    }
    return merged;
}

/// A row for each value of the keys, in their order. A driver is known by his newest name.
std::optional<ResultSet> summary(const QString& keys, const std::vector<Figure>& figures, const Sql& filter)
{
    std::vector<Sql> columns{keys};
    for (const Figure& figure : figures)
        columns.push_back(figure.expression + ("as " + figure.name));
    auto rows = RunOnSql("select" + Sql::join(columns, ", ") + vouchers("payment_receipt", filter) +
                             ("group by " + keys) + orderBy(keys),
                         "repo_cur");
    if (!rows)
        return rows;
    for (const Figure& figure : figures)
        rows->convertColumn({figure.name, figure.kind, 12});
    if (withNewestNames(*rows, newestNamesOfDrivers())) {
        // Result columns carry no alias, so "r.veh_no, r.driver" has to become "veh_no, driver"
        // before it can serve as merge key and sort order.
        const QString columns = QString(keys).remove("r.");
        *rows = mergedRows(*rows, columns.split(", "), figures);
        rows->sortBy(columns);
    }
    return rows;
}

Sql ofType(const char* payment_type)
{
    return keyIs("r.payment_type", payment_type);
}

} // namespace

std::optional<ResultSet> voucherListing(const QString& table, const Sql& filter, const QString& order)
{
    auto rows = RunOnSql("select r.*, b.branch" + vouchers(table, filter) + orderBy(order), "repo_cur");
    // The database sorted by the names stored in the vouchers, so a replaced name may stand in the
    // wrong place until the rows are sorted again.
    if (rows && withNewestNames(*rows, newestNamesOfDrivers()))
        rows->sortBy(QString(order).remove("r.").remove("b."));
    if (rows && rows->has("credit_card_no")) {
        for (Row& row : *rows) { // a receipt of earlier days has the whole number
            if (Value& card = row["credit_card_no"]; !card.isEmpty())
                card = maskedCardNumber(card.text());
        }
    }
    return rows;
}

std::optional<ResultSet> receiptsByDriver(const Sql& filter)
{
    return summary("r.driver", {amount, discount}, filter);
}

std::optional<ResultSet> receiptsByVehicle(const Sql& filter)
{
    return summary("r.veh_no, r.driver", {amount, discount}, filter);
}

std::optional<ResultSet> lastSevenDays(const Sql& filter, QDate day, const ResultSet& currentIssues)
{
    // For 8 June this is 1 June: day1 is 1 June, day7 is 7 June, and the 8th itself is not
    // counted.
    const QDate first = day.addDays(-daysShown);
    std::vector<Figure> figures;
    for (int place = 0; place < daysShown; ++place) {
        // The case has no else, so a day without payments comes out as null and not as 0.
        const Sql thatDay = onDays("r.voucher_dt", first.addDays(place), first.addDays(place));
        figures.push_back({"day" + QString::number(place + 1), "sum(case when" + thatDay + "then r.amount end)"});
    }
    figures.push_back({"total", amount.expression});
    const auto paid =
        summary("r.veh_no, r.driver", figures,
                Sql::all({onDays("r.voucher_dt", first, day.addDays(-1)), filter, ofType("Scheme"), "r.amount <> 0"}));
    if (!paid)
        return {};

    Columns columns = paid->columns();
    columns.insert(columns.begin() + 2, {"iss_dt", Kind::Date});
    ResultSet matrix(std::move(columns));
    // emplace leaves an existing entry alone, so the index stays at a vehicle's first row when
    // several drivers paid for it. These row numbers hold only until the matrix is sorted, which
    // therefore comes last.
    std::map<Value, int> firstRowOf;
    for (const Row& row : *paid) {
        firstRowOf.emplace(row["veh_no"], matrix.size());
        matrix.appendFrom(row);
    }
    for (const Row& issue : currentIssues) {
        const auto [place, isNew] = firstRowOf.emplace(issue["veh_no"], matrix.size());
        if (isNew)
            NullToVar(matrix.append({{"veh_no", issue["veh_no"]}, {"driver", issue["driver"]}}));
        matrix[place->second]["iss_dt"] = issue["iss_dt"].date();
    }
    matrix.sortBy("total, veh_no");
    return matrix;
}

std::optional<ResultSet> depositsWithoutVehicle(const Sql& filter)
{
    // Without the null check, one issue with no driver would make the negated "in" unknown for
    // every unmatched name, and the report would lose those rows.
    std::vector<Sql> issued{"r.driver in (select i.driver from veh_issue i where i.driver is not null)"};
    // A deposit may stand under a former name and the issue under the newest, so such a pair also
    // counts as issued.
    for (const auto& [former, newest] : newestNamesOfDrivers())
        issued.push_back(
            Sql("r.driver = ? and exists (select 1 from veh_issue i where i.driver = ?)", {former, newest}));
    return summary("r.driver", {amount, {"voucher_dt", "min(r.voucher_dt)", Kind::DateTime}},
                   Sql::all({filter, ofType("Security"), "not" + Sql::any(issued)}));
}

Sql isOfDriver(const QString& column, const Value& driver)
{
    // The given name is matched as it is; former names are added only when a driver is given.
    std::vector<Sql> names{equals(column, driver)};
    for (const auto& [former, newest] : newestNamesOfDrivers()) {
        if (!driver.isEmpty() && sameName(newest, driver.text()))
            names.push_back(keyIs(column, former));
    }
    return Sql::any(names);
}

std::optional<ResultSet> convenienceCharges(const Sql& filter)
{
    return summary("r.veh_no, r.driver", {amount}, Sql::all({filter, ofType("Convenience")}));
}

ResultSet withTrips(ResultSet charges, const ResultSet& currentIssues, const QString& address, QDate from, QDate to)
{
    const auto holding = currentIssues.indexedBy("driver");
    // The test is on the driver alone, so a holder's charges for other vehicles stay in as well.
    charges.removeIf([&](const Row& row) { return !holding.contains(row["driver"]); });

    // Adds up the duties of all bookings of a vehicle. After a failed call the map is empty, and
    // looking up an absent vehicle yields 0.
    std::map<Value, qint64> duties;
    for (const Row& booking : FleetService(address).bookings(from, to).value_or(ResultSet()))
        duties["DL1RY" + booking["vehicleno"].text()] += booking["total_day_duties"].whole();
    // A vehicle that several drivers paid for has its duties on its first row alone.
    charges.addColumn({"trips", Kind::Whole, 10},
                      [&](const Row& row) { return std::exchange(duties[row["veh_no"]], 0); });
    return charges;
}
