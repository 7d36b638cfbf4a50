#pragma once

#include "progs/funcpr/statements.h"

enum class ExpenseReport { DateWise, ItemWise, VehicleWise, ItemVehicleWise, VehicleItemWise };

/// Whatever is left empty does not narrow the report.
struct ExpenseFilter {
    QDate from;
    QDate to;
    qint64 br_code = 0;
    QString ac_desc;
    QString ref_desc;
    QString bill_no;
    QString cha_no;
    // These narrow the lines, and so not the list of whole vouchers by date.
    QString veh_no;
    QString item_g;
    QString item_code;
};

/// The chosen year's vehicle expenses in the user's branches.
std::optional<ResultSet> expenseReportRows(ExpenseReport report, const ExpenseFilter& filter);
