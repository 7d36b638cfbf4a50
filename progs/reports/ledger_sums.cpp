#include "progs/reports/ledger_sums.h"

#include "progs/funcpr/posting_engine.h"

namespace {

const QString lineDate = R"("date")";

} // namespace

QString Period::title() const
{
    return "From " + dateText(from) + " To " + dateText(to);
}

Sql Period::earlierLines() const
{
    return onDays(lineDate, state()._soft_dt, from.addDays(-1));
}

Sql Period::openingLines() const
{
    return Sql::all({onDays(lineDate, state()._soft_dt, from),
                     Sql::any({{lineDate + " < ?", {from}}, keyIs("ref_desc", fixedLedger::openingBalance)})});
}

Sql Period::periodLines() const
{
    return Sql::all({onDays(lineDate, from, to), Sql::any({onDays(lineDate, from.addDays(1), {}),
                                                           {"ref_desc <> ?", {fixedLedger::openingBalance}},
                                                           "ref_desc is null"})});
}

bool isBalanceSheetCode(const QString& code)
{
    return code.startsWith(u'A', Qt::CaseInsensitive) || code.startsWith(u'L', Qt::CaseInsensitive);
}

Sql hasBalanceSheetCode(const QString& column)
{
    return Sql::any({column + " like 'A%'", column + " like 'L%'"});
}

std::optional<SumsByLedger> ledgerSums(const Sql& openingLines, const Sql& periodLines)
{
    const auto byLedger = [](const QString& sums, const Sql& lines) {
        return RunOnSql("select ac_desc, " + sums + " from fatrns" + where(lines) + "group by ac_desc", "fatrns");
    };
    const QString net = "sum(" + signedAmount() + ") as net";
    const auto openings = byLedger(net, openingLines);
    if (!openings)
        return std::nullopt;
    const auto movements = byLedger("sum(" + SqlIIF("drcr = 'Dr'", "amount", "0") + ") as debits, " + net, periodLines);
    if (!movements)
        return std::nullopt;

    SumsByLedger sums;
    for (const Row& row : *openings)
        sums[row["ac_desc"]].opening += row["net"].money();
    for (const Row& row : *movements) {
        LedgerSums& ledger = sums[row["ac_desc"]];
        ledger.debits += row["debits"].money();
        ledger.credits += row["debits"].money() - row["net"].money();
    }
    return sums;
}
