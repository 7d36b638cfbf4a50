/*
 * Builds and runs the one select behind each vehicle expense report. The filter first becomes a
 * from-and-where part that the reports share; the kind of report then decides the columns,
 * grouping and order set around it. Two kinds list single lines, two add lines up, and one lists
 * whole vouchers without reading the lines table.
 */
#include "progs/upkeep/expense_reports.h"

namespace {

const QString voucherColumns = "v.vm_no, v.dt, b.branch, v.ac_desc, v.ref_desc, v.bill_no, v.cha_no";

Sql vouchersOrLines(const ExpenseFilter& filter, bool withLines)
{
    QString tables = "from " + FinTable("veh_exp") + " as v join branch as b on b.br_code = v.br_code";
    std::vector<Sql> conditions{userBranches("v.br_code"),
                                onDays("v.dt", filter.from, filter.to),
                                equals("v.br_code", filter.br_code),
                                equals("v.ac_desc", filter.ac_desc),
                                equals("v.ref_desc", filter.ref_desc),
                                equals("v.bill_no", filter.bill_no),
                                equals("v.cha_no", filter.cha_no)};
    // The join repeats a voucher for each of its lines, so three lines would show its tot_amt
    // three times; the list by date goes without it. Conditions on l can stand only where l is
    // joined.
    if (withLines) {
        tables += " join " + FinTable("veh_exp1") + " as l on l.vm_no = v.vm_no";
        conditions.insert(conditions.end(), {equals("l.veh_no", filter.veh_no), equals("l.item_g", filter.item_g),
                                             equals("l.item_code", filter.item_code)});
    }
    return tables + where(Sql::all(conditions));
}

Sql query(ExpenseReport report, const ExpenseFilter& filter)
{
    const Sql source = vouchersOrLines(filter, report != ExpenseReport::DateWise);
    const auto linesBy = [&](const QString& column) {
        return "select " + voucherColumns + ", l.veh_no, l.item_code, l.item_desc, l.qty, l.rate, l.amt" + source +
               orderBy(column + ", v.dt, v.vm_no");
    };
    const auto sumsBy = [&](const QString& columns) {
        // One text serves as select list, grouping and order, so the three cannot drift apart.
        // Lines of 2 and 3 for the same item, branch and vehicle become one row with qty 5.
        return "select " + columns + ", sum(l.qty) as qty, sum(l.amt) as amt" + source + ("group by " + columns) +
               orderBy(columns);
    };

    switch (report) {
    case ExpenseReport::ItemWise:
        return linesBy("l.item_code");
    case ExpenseReport::VehicleWise:
        return linesBy("l.veh_no");
    case ExpenseReport::ItemVehicleWise:
        return sumsBy("l.item_code, b.branch, l.veh_no");
    case ExpenseReport::VehicleItemWise:
        return sumsBy("l.veh_no, b.branch, l.item_code");
    // Leaves the switch for the select below, which names no column of l.
    case ExpenseReport::DateWise:
        break;
    }
    return "select " + voucherColumns + ", v.tot_amt" + source + orderBy("v.dt, v.vm_no");
}

} // namespace

std::optional<ResultSet> expenseReportRows(ExpenseReport report, const ExpenseFilter& filter)
{
    return RunOnSql(query(report, filter), "repo_cur");
}
