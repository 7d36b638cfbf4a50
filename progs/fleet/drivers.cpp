#include "progs/fleet/drivers.h"

#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"

#include "progs/funcpr/statements.h"

namespace {

bool anyRowOfAnyYear(const QString& table, const Sql& condition)
{
    return std::ranges::any_of(tablesOfEveryYear(table), [&](const QString& name) { return anyRow(name, condition); });
}

bool isLedger(const QString& name)
{
    return anyRow(FinTable("mast"), keyIs("ac_desc", name));
}

} // namespace

bool isBoundToName(const QString& driver, const QString& newName)
{
    const Sql named = keyIs("driver", driver);
    const Sql ledger = keyIs("ac_desc", driver);
    return (isLedger(driver) && !isLedger(newName)) || anyRow("veh_issue", named) || anyRow("fatrns", ledger) ||
           anyRowOfAnyYear("mast", Sql::all({ledger, "y_obal <> 0"})) || anyRowOfAnyYear("rent_entry1", named) ||
           anyRowOfAnyYear("payment_receipt", named) || anyRowOfAnyYear("security_refund", named);
}

std::map<QString, QString> newestNamesOfDrivers()
{
    std::map<QString, QString> newest;
    if (laterYears().empty())
        return newest;
    for (const Row& driver : UseTable("driver")) {
        const QString name = driver["driver"].text();
        if (const QString inBooks = ledgerOfDay(name, state()._fi_st_dt); !sameName(inBooks, name))
            newest[inBooks] = name;
    }
    return newest;
}
