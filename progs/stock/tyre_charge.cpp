#include "progs/stock/tyre_charge.h"

#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/funcpr/posting_engine.h"

namespace {

Posted chargeOf(const Row& tyre)
{
    return {tyre["sl_no"].whole(), "TI", tyre["i_dt"].dateTime()};
}

/// The year in which the tyre was last fitted; the chosen one when no books are kept for that day.
QString yearOf(const Row& tyre)
{
    const QString code = codeOfYearBeginning(yearBeginning(tyre["i_dt"].date()));
    return code.isEmpty() ? state()._comp_path : code;
}

/// The name under which the year of the stored charge knows the transporter, whose ledger a later year may have
/// renamed.
QString chargedLedger(const Row& storedTyre)
{
    const ResultSet lines = postedLines(chargeOf(storedTyre));
    if (const Row* debit = lines.find("drcr", "Dr"))
        return (*debit)["ac_desc"].text();

    // With that line lost, the year of the charge tells, which may know the transporter by a name that a later
    // year has changed.
    const QString transporter = storedTyre["tran_name"].text();
    const QString year = yearOf(storedTyre);
    if (anyRow(yearTable("mast", year), keyIs("ac_desc", transporter)))
        return transporter;
    const QString then = nameInYear(transporter, year);
    return then.isEmpty() ? transporter : then;
}

Postings postings(const Row& tyre, const QString& ledger)
{
    if (ledger.isEmpty())
        return {};
    const auto [number, book_type, date] = chargeOf(tyre);
    return {{.date = date,
             .book_type = book_type,
             .ledger = ledger,
             .counterLedger = fixedLedger::purchaseTyre,
             .particular = "Against " + tyre["veh_no"].text(),
             .debit = tyre["cur_value"].money(),
             .ref_no = number,
             .br_code = tyre["br_code"].whole(),
             .yearCode = yearOf(tyre)}};
}

/// The name under which the year in which the tyre was fitted knows the transporter, whom the tyre names as the latest
/// year does; "" when that year lacks him.
QString inItsYear(const Row& tyre, const QString& ledger)
{
    const QString year = yearOf(tyre);
    if (!ledger.isEmpty() && year == state()._comp_path)
        return ledgerOfDay(ledger, tyre["i_dt"].date());
    if (ledger.isEmpty() || anyRow(yearTable("mast", year), keyIs("ac_desc", ledger)))
        return ledger;
    return nameInYear(ledger, year);
}

} // namespace

bool chargeTyre(const Row& tyre, const Row* storedTyre)
{
    const QString transporter = tyre["tran_name"].text();
    const bool isCharged = storedTyre && !(*storedTyre)["tran_name"].isEmpty();
    const bool sameLedger =
        isCharged && (*storedTyre)["tran_name"] == transporter && yearOf(tyre) == yearOf(*storedTyre);
    const QString charged = isCharged ? chargedLedger(*storedTyre) : QString();
    const QString ledger = sameLedger ? charged : inItsYear(tyre, transporter);
    // The clerk sees the chosen year's ledgers, and would not understand that one of them is "Not Found".
    if (ledger.isEmpty() && !transporter.isEmpty())
        return refuse(transporter + " is not a ledger of the year in which the tyre was fitted.");
    if (!isCharged)
        return postAll(postings(tyre, ledger));
    return postEdit(chargeOf(*storedTyre), postings(*storedTyre, charged), postings(tyre, ledger));
}

bool removeTyreCharge(const Row& storedTyre)
{
    const auto [number, book_type, date] = chargeOf(storedTyre);
    return storedTyre["tran_name"].isEmpty() || DelTrans(number, book_type, date);
}
