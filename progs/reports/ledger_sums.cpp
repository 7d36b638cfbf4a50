/*
 * Turns a period into conditions on posting lines and has the database add up those lines by
 * ledger or by another column. The conditions of Period are passed to ledgerSums, or to
 * sumsOfEveryName when names without a ledger matter too, and the result is a map to which callers
 * add the stored openings themselves. Each query's failure ends the work with an empty optional,
 * so partial sums are not returned.
 */
#include "progs/reports/ledger_sums.h"

#include "progs/funcpr/posting_engine.h"

#include <set>

namespace {

// Quoted because "date" is also the name of an SQL type.
const QString lineDate = R"("date")";

std::optional<ResultSet> groupedBy(const QString& column, const QString& sums, const Sql& lines)
{
    return RunOnSql("select " + column + ", " + sums + " from fatrns" + where(lines) + "group by" + column, "fatrns");
}

/// The names on posting lines that the chosen year has no ledger for. They lie in the gaps between the ledgers' names,
/// so a few steps through the index find them without reading the lines.
std::optional<std::set<Value>> namesWithoutLedger()
{
    // For each ledger, the first name on a line that sorts after it. With ledgers A and D and
    // lines of A, B, C and D, ledger A gives B.
    const auto ledgers = RunOnSql("select ac_desc, (select min(f.ac_desc) from fatrns f where f.ac_desc > mast.ac_desc)"
                                  " as next_name from " +
                                      FinTable("mast", Alias::PlainName),
                                  "mast");
    // The smallest name of all covers the gap before the first ledger.
    const auto first = ledgers ? RunOnSql("select min(ac_desc) as next_name from fatrns", {}) : std::nullopt;
    if (!first)
        return std::nullopt;

    const auto known = ledgers->indexedBy("ac_desc");
    std::set<Value> found;
    QStringList candidates = ledgers->texts("next_name") + first->texts("next_name");
    while (!candidates.isEmpty()) {
        const QString name = candidates.takeLast();
        // Stops at a ledger's name, where the next gap has its own candidate, or at a name already
        // followed. In the example B leads to C, and C to D, which is known.
        if (known.contains(name) || !found.insert(name).second)
            continue;
        const auto next = RunOnSql({"select min(ac_desc) as next_name from fatrns where ac_desc > ?", {name}}, {});
        if (!next)
            return std::nullopt;
        candidates += next->texts("next_name");
    }
    return found;
}

} // namespace

QString Period::title() const
{
    return "From " + dateText(from) + " To " + dateText(to);
}

Period Period::orChosenYear() const
{
    return {from.isValid() ? from : state()._fi_st_dt, to.isValid() ? to : state()._fi_ed_dt};
}

Period Period::withoutEarlierYears() const
{
    // Only From is moved; a To before the year's start stays as it is.
    return {std::max(from, state()._fi_st_dt), to};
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
    // A line dated on From belongs here unless it is an opening entry, which openingLines takes,
    // so no line is in both. The test for NULL is needed because "<>" is unknown for a NULL
    // `ref_desc` and would drop the line.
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
    // Over a million lines, comparing is much quicker than "like".
    return QString("(%1 >= 'A' and %1 < 'B' or %1 >= 'L' and %1 < 'M')").arg(column);
}

Sql hasRevenueCode(const QString& column)
{
    // Negating a comparison with NULL gives unknown, so codes that are NULL have to be let in by
    // name.
    return Sql::any({column + " is null", "not" + hasBalanceSheetCode(column)});
}

Sql ofLedgers(const Sql& which)
{
    return "ac_desc in (select ac_desc from " + FinTable("mast") + where(which) + ")";
}

Sql ofSubGroup(const QString& column, const QString& subGroup)
{
    const Sql named(dialect().withoutIndex(column) + " = ?", {subGroup});
    return subGroup.isEmpty() ? Sql::any({named, column + " is null"}) : named;
}

std::optional<SumsByLedger> ledgerSums(const Sql& openingLines, const Sql& periodLines)
{
    const auto openings = balancesBy("ac_desc", openingLines);
    if (!openings)
        return std::nullopt;
    // Only the debits are summed apart. With 700 on both sides and 500 of debits, the credits are
    // 200, and whatever is not marked "Dr" counts as a credit.
    const auto movements = groupedBy(
        "ac_desc", "sum(case when drcr = 'Dr' then amount end) as debits, sum(amount) as both_sides", periodLines);
    if (!movements)
        return std::nullopt;

    SumsByLedger sums;
    for (const auto& [name, opening] : *openings)
        sums[name] = {.opening = opening, .hasOpeningLines = true};
    for (const Row& row : *movements) {
        // Creates the entry, with an opening of zero, for a ledger that has only movement.
        LedgerSums& ledger = sums[row["ac_desc"]];
        ledger.debits += row["debits"].money();
        ledger.credits += row["both_sides"].money() - row["debits"].money();
        ledger.hasPeriodLines = true;
    }
    return sums;
}

std::optional<SumsByLedger> sumsOfEveryName(const Sql& openingLines, const Sql& periodLines)
{
    const auto strangers = namesWithoutLedger();
    if (!strangers)
        return std::nullopt;
    // All the ledgers form one owner and each stranger another, so every query can go by name.
    std::vector<Sql> owners{ofLedgers()};
    for (const Value& name : *strangers)
        owners.push_back(keyIs("ac_desc", name));

    SumsByLedger all;
    for (const Sql& owner : owners) {
        auto sums = ledgerSums(Sql::all({owner, openingLines}), Sql::all({owner, periodLines}));
        if (!sums)
            return std::nullopt;
        // `merge` does not add up equal names, but none occur: a stranger is by definition not
        // among the ledgers.
        all.merge(*sums);
    }
    return all;
}

LedgerSums sumsOf(const SumsByLedger& sums, const Value& ledger)
{
    const auto found = sums.find(ledger);
    return found == sums.end() ? LedgerSums() : found->second;
}

std::optional<Balances> balancesBy(const QString& column, const Sql& lines)
{
    const auto rows = groupedBy(column, "sum(" + signedAmount() + ") as balance", lines);
    if (!rows)
        return std::nullopt;
    Balances balances;
    for (const Row& row : *rows)
        balances[row[column]] += row["balance"].money();
    return balances;
}

Money totalOf(const Balances& balances)
{
    Money total;
    for (const auto& [name, balance] : balances)
        total += balance;
    return total;
}
