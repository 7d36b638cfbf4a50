/*
 * Settles how drivers and ledgers, which are matched by name, stay together across financial
 * years. One function tells whether a rename would break that match, the other pairs older names
 * in the chosen year's books with the newest.
 */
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
    // A driver who has a ledger may not move to a name without one, even when nothing is booked
    // yet.
    return (isLedger(driver) && !isLedger(newName)) || anyRow("veh_issue", named) || anyRow("fatrns", ledger) ||
           anyRowOfAnyYear("mast", Sql::all({ledger, "y_obal <> 0"})) || anyRowOfAnyYear("rent_entry1", named) ||
           anyRowOfAnyYear("payment_receipt", named) || anyRowOfAnyYear("security_refund", named);
}

std::map<QString, QString> newestNamesOfDrivers()
{
    std::map<QString, QString> newest;
    if (laterYears().empty())
        return newest;
    // Only drivers whose present name is missing from the chosen year's ledgers can have been
    // renamed later.
    const Sql unknown = "not exists (select 1 from " + FinTable("mast") + " m where m.ac_desc = d.driver)";
    const auto drivers = RunOnSql("select d.driver from driver d" + where(unknown), "driver");
    // A failed query counts as no drivers, so the map stays empty.
    for (const Row& driver : drivers.value_or(ResultSet())) {
        const QString name = driver["driver"].text();
        if (const QString inBooks = nameBeforeLaterRename(name); !inBooks.isEmpty())
            newest[inBooks] = name;
    }
    return newest;
}
