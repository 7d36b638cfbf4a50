/*
 * Gathers the lists, filters and listings that the driver voucher reports have in common.
 * mayOpen() loads ledgers, drivers and current issues; the add functions create the filter fields,
 * filter() turns them into one condition, listing() runs it, and linkedReport() ties the driver's
 * details to the rows. The conditions name their columns through the alias r, so a query that uses
 * them must give the voucher table that alias.
 */
#include "forms/fleet/driver_voucher_reports.h"

#include "progs/fleet/issue_in_force.h"
#include "progs/fleet/voucher_reports.h"

DriverVoucherReports::DriverVoucherReports(const QString& caption, QString table)
    : ReportScreen(caption), m_table(std::move(table))
{
}

bool DriverVoucherReports::mayOpen()
{
    // Each query runs only if the one before it succeeded, and a single failure makes the whole
    // answer false.
    return keepRows(m_ledgers, RunOnSql("select ac_desc from " + FinTable("mast") +
                                            " where grsubdesc = 'Cash in Hand' or bank_acc = 1 order by ac_desc",
                                        "mast")) &&
           keepRows(
               m_drivers,
               RunOnSql("select driver, driver_id, fath_name, dob, mobile_no from driver order by driver", "driver")) &&
           keepRows(currentIssues, RunOnSql(issuesInForceQuery(InForce::current()), "curr_driver"));
}

bool DriverVoucherReports::start()
{
    AddUserDet(windowTitle());
    return true;
}

std::vector<ReportScreen::ReportKind> DriverVoucherReports::listingKinds() const
{
    const QString byDate = "r.voucher_dt, r.voucher_no";
    // Layout names are built from the table, so payment_receipt gives payment_receipt_dt for the
    // first kind. payment_receipt_reports numbers its own kinds from 4, so adding or removing a
    // listing here would shift them.
    return {{"Date Wise", m_table + "_dt", byDate},
            {"Branch Wise", m_table + "_branch", "b.branch, " + byDate},
            {"Driver Wise", m_table + "_driver", "r.driver, " + byDate},
            {"Vehicle Wise", m_table + "_veh_no", "r.veh_no, " + byDate}};
}

void DriverVoucherReports::addRanges()
{
    group("Filters", 2);
    dates = addPeriod("From Date", "To");
    m_numbers = addNumberRange("Voucher No. From", "To");
}

void DriverVoucherReports::addParties()
{
    m_choices.emplace_back("r.br_code", addBranch("Branch"));
    m_vehicle = addVehicle("Vehicle No.");
    addChoice("Driver", "r.driver", choicesAmong(m_drivers, "driver"));
}

void DriverVoucherReports::addPaymentMode()
{
    addChoice("Payment Mode", "r.payment_mode", fixedChoices({"Cash", "Cheque", "Credit Card"}));
}

void DriverVoucherReports::addAccount()
{
    addChoice("Account", "r.ac_desc", choicesAmong(m_ledgers, "ac_desc"));
}

// The column is stored beside its field, and filter() walks these pairs. Another filter by
// equality therefore needs no change there.
void DriverVoucherReports::addChoice(const QString& caption, const QString& column, Choices choices)
{
    m_choices.emplace_back(column, addCombo(caption, {}, std::move(choices)));
}

Sql DriverVoucherReports::filter() const
{
    std::vector<Sql> conditions{dates.on("r.voucher_dt"), m_numbers.on("r.voucher_no"),
                                contains("r.veh_no", m_vehicle->text())};
    // A driver is matched through isOfDriver() instead of plain equality. The choice goes by the
    // text of the column, so it must stay spelled exactly as in addParties().
    for (const auto& [column, field] : m_choices)
        conditions.push_back(column == "r.driver" ? isOfDriver(column, field->value())
                                                  : equals(column, field->value()));
    return Sql::all(conditions);
}

std::optional<ResultSet> DriverVoucherReports::listing(const Sql& condition) const
{
    return voucherListing(m_table, condition, kind().order);
}

std::optional<Report> DriverVoucherReports::linkedReport(std::optional<ResultSet> rows) const
{
    if (!rows)
        return std::nullopt;
    // The rows are moved into the report here, so the links that follow have to be made on
    // report.rows. Both links match by the driver's name.
    Report report{kind().layout, std::move(*rows), {{"_report_title", dates.title()}}};
    report.layoutOnly << report.rows.addLinked("driver", m_drivers, "driver");
    report.layoutOnly << report.rows.addLinked("driver", currentIssues, "curr_driver");
    return report;
}
