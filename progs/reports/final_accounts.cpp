/*
 * Builds the two final accounts from signed sums, Dr positive and Cr negative, and turns the
 * closings into the next year's stored openings. The sums come from the queries of ledger_sums;
 * underHeads gathers them by head, and the sign of a head's balance then decides its side.
 * balanceSheet and transferOpeningBalances both go through sheetSums and closingsOf, so what is
 * carried forward is worked out as the sheet works it out. The chosen year's limits are read from
 * state(), and a query that fails passes up as an empty optional.
 */
#include "progs/reports/final_accounts.h"

#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/funcpr/amount_texts.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/funcpr/row_builders.h"
#include "progs/reports/statement_rows.h"
#include "progs/reports/trial_balances.h"

namespace {

// `showsLedgers` comes from `pl_bs_det` and matters to the balance sheet only; profit and loss
// does not read it.
struct SubGroupTotal {
    QString name;
    Money balance;
    bool showsLedgers;
};

// `balance` is the sum of the sub-groups as gathered, and it stays valid when `subGroups` is
// cleared for a sheet without details.
struct HeadTotal {
    QString name;
    Money balance;
    std::vector<SubGroupTotal> subGroups;
};

/// Gathers the sub-groups' balances under their heads, in order. What the grouping does not know is left out.
std::vector<HeadTotal> underHeads(const Balances& bySubGroup, const Grouping& grouping)
{
    // The outer loop fixes the order of the heads and the inner one that of the sub-groups, so
    // both follow the sorting done by readGrouping.
    std::vector<HeadTotal> heads;
    for (const Row& headRow : grouping.heads) {
        HeadTotal head{headRow["grdesc"].text()};
        for (const Row& subGroup : grouping.subGroups) {
            const auto found = bySubGroup.find(subGroup["grsubdesc"]);
            // A sub-group without an entry in the balances is passed over, while one whose balance
            // is zero is kept.
            if (found == bySubGroup.end() || subGroup["grdesc"] != headRow["grdesc"])
                continue;
            head.subGroups.push_back({subGroup["grsubdesc"].text(), found->second, subGroup["pl_bs_det"].flag()});
            head.balance += found->second;
        }
        // A head under which nothing was found is not shown at all.
        if (!head.subGroups.empty())
            heads.push_back(std::move(head));
    }
    return heads;
}

/// Goes by the sub-group on each line. Opening entries count like any other line here, and earlier years never do.
std::optional<Balances> revenueBySubGroup(const Period& period, qint64 branch = 0)
{
    // The start is never before `_soft_dt`, whatever the period says. Branch 0 adds no condition,
    // while branch 3 takes the lines with `br_code` 0 or 3.
    return balancesBy("grsubdesc",
                      Sql::all({"grsubdesc in (select grsubdesc from group_sh" + where(hasRevenueCode("code1")) + ")",
                                onDays(R"("date")", std::max(period.from, state()._soft_dt), period.to),
                                branch == 0 ? Sql() : oneOf("br_code", {0, branch})}));
}

void appendTotals(TwoSides& sides)
{
    // One more than the longer side, so at least one blank row stands before each total. With 4
    // and 7 rows both sides are filled to 8, and "Total" is the ninth row of each.
    const int length = std::max(sides.left.size(), sides.right.size()) + 1;
    for (ResultSet* side : {&sides.left, &sides.right}) {
        while (side->size() < length)
            side->append();
        // The sum is taken before the row is appended, so the total does not include itself. Only
        // `amount` is added up, because `sg_amt` and `ac_amt` repeat the same money at lower
        // levels.
        side->append({{"desc", "Total"}, {"amount", side->sum("amount")}});
    }
}

void reportStrangers(const SumsByLedger& sums, const ResultSet& ledgers)
{
    const auto known = ledgers.indexedBy("ac_desc");
    // Names with opening lines are gone through first, then those with lines in the period.
    for (const auto hasLines : {&LedgerSums::hasOpeningLines, &LedgerSums::hasPeriodLines}) {
        for (const auto& [name, figures] : sums) {
            if (figures.*hasLines && !known.contains(name))
                DispMess(name.text().trimmed() + " not found in master.");
        }
    }
}

/// The trial balances take a stored opening without a side for a credit; the balance sheet does not count it.
Money sidedOpening(const Row& ledger)
{
    return ledger["drcr"] == "Dr" || ledger["drcr"] == "Cr" ? storedOpening(ledger) : Money();
}

/// A credit head is a liability and any other an asset. What stands under a head takes the sign of its side.
void appendSheetHead(TwoSides& sides, const HeadTotal& head, const std::map<Value, Balances>& ledgersBySubGroup)
{
    // A head that balances to zero is not negative and so stands among the assets.
    const bool isLiability = head.balance.isNegative();
    ResultSet& side = isLiability ? sides.left : sides.right;
    // A head of -500 with sub-groups of -700 and 200 is shown on the left as 500, 700 and -200, so
    // the lower levels still add up to the head.
    const auto shown = [&](Money balance) { return isLiability ? -balance : balance; };

    side.append({{"desc", head.name}, {"amount", shown(head.balance)}});
    for (const SubGroupTotal& subGroup : head.subGroups) {
        side.append({{"desc", subGroupIndent + subGroup.name}, {"sg_amt", shown(subGroup.balance)}});
        if (!subGroup.showsLedgers)
            continue;
        // `at` throws for an unknown name. It relies on appendSheetHeads filling this map and the
        // sub-group balances together; a head without sub-groups does not get here, so it may come
        // with an empty map.
        for (const auto& [ledger, closing] : ledgersBySubGroup.at(subGroup.name))
            side.append({{"desc", ledgerIndent + ledger.text()}, {"ac_amt", shown(closing)}});
    }
}

void appendSheetHeads(BalanceSheet& sheet, const ResultSet& ledgers, const Grouping& grouping, bool detailed)
{
    std::map<Value, Balances> ledgersBySubGroup;
    Balances bySubGroup;
    for (const Row& ledger : ledgers) {
        // Goes by the sub-group on the ledger's row and not by the one on its lines. A ledger that
        // closingsOf left out adds nothing.
        if (const auto closing = sheet.closings.find(ledger["ac_desc"]); closing != sheet.closings.end()) {
            ledgersBySubGroup[ledger["grsubdesc"]].insert(*closing);
            bySubGroup[ledger["grsubdesc"]] += closing->second;
        }
    }
    for (HeadTotal& head : underHeads(bySubGroup, grouping)) {
        // Done only after underHeads has summed the head, so the sheet's totals are the same with
        // and without details.
        if (!detailed)
            head.subGroups.clear();
        appendSheetHead(sheet.sides, head, ledgersBySubGroup);
    }
}

void appendSheetResult(TwoSides& sides, Money profit)
{
    // A profit is owed to the owners and goes to the liabilities, a loss to the assets. A result
    // of zero also goes to the right, as the caption alone with an amount of zero.
    ResultSet& side = profit.isPositive() ? sides.left : sides.right;
    side.append({{"desc", carriedForwardCaption}, {"amount", profit.abs()}});
    if (!profit.isZero()) {
        side.append(
            {{"desc", subGroupIndent + (profit.isPositive() ? "Net Profit" : "Net Loss")}, {"sg_amt", profit.abs()}});
    }
}

std::optional<SumsByLedger> sheetSums(const Period& period)
{
    // The code tested is the one on the line itself, not the one of its ledger. Together with
    // sumsOfEveryName this also brings in names missing from MAST, which reportStrangers needs.
    const Sql coded = hasBalanceSheetCode("aac_no");
    return sumsOfEveryName(Sql::all({period.openingLines(), coded}), Sql::all({period.periodLines(), coded}));
}

/// What the stored openings lack to balance goes to "OPENING BALANCE" where that is listed, and else stands alone.
struct Closings {
    Balances byLedger;
    Money difference;
};

// Adds the stored opening of each ledger to its summed lines. Names in the sums that are not among
// the ledgers are ignored here.
Closings closingsOf(const ResultSet& ledgers, const SumsByLedger& sums)
{
    Closings closings;
    for (const Row& ledger : ledgers) {
        LedgerSums figures = sumsOf(sums, ledger["ac_desc"]);
        figures.opening += sidedOpening(ledger);
        // Stored openings of 1000 Dr and 900 Cr leave a difference of -100, a credit that makes
        // the two sides equal again.
        closings.difference -= sidedOpening(ledger);
        // A ledger that opens and closes at zero is left out even if it moved in between, as with
        // 50 Dr and 50 Cr.
        if (!figures.opening.isZero() || !figures.closing().isZero())
            closings.byLedger[ledger["ac_desc"]] = figures.closing();
    }
    // `std::exchange` sets the difference to zero as it is moved, so that it is not counted a
    // second time on its own.
    if (const auto listed = closings.byLedger.find(fixedLedger::openingBalance); listed != closings.byLedger.end())
        listed->second += std::exchange(closings.difference, {});
    return closings;
}

/// Refuses while the year holds money that neither final statement counts, since the transfer would leave it behind.
/// The balance sheet goes by the codes of a line and of its ledger, profit and loss by the code of its sub-group.
bool isEverythingCounted()
{
    const auto subGroups = [](const Sql& codes) { return "(select grsubdesc from group_sh" + where(codes) + ")"; };
    const Sql inSheet = Sql::all({hasBalanceSheetCode("aac_no"), ofLedgers(hasBalanceSheetCode("code1"))});
    const Sql inResult = "grsubdesc in" + subGroups(hasRevenueCode("code1"));
    // The "case" turns an unknown result into 0. With a plain "not", a line whose code is NULL
    // would compare as unknown and slip through the check.
    const Sql inNeither = "case when" + Sql::any({inSheet, inResult}) + "then 1 else 0 end = 0";
    // Stored openings need their own test, since they are on no posting line: here the ledger's
    // code is one of revenue, but its sub-group's is not.
    const Sql openedAsRevenue =
        Sql::all({"y_obal <> 0", hasRevenueCode("code1"), "grsubdesc in" + subGroups(hasBalanceSheetCode("code1"))});
    // "union" drops duplicates, so a ledger found both ways is named once.
    auto uncounted = RunOnSql("select ac_desc from fatrns" + where(Sql::all({inChosenYear(R"("date")"), inNeither})) +
                                  ("union select ac_desc from " + FinTable("mast")) + where(openedAsRevenue),
                              "fatrns");
    // No result means the query failed, and the answer is false; an empty one means that nothing
    // is left out, and the answer is true.
    if (!uncounted || uncounted->empty())
        return uncounted.has_value();

    uncounted->sortBy("ac_desc");
    const ResultSet ledgers = requireRows("select ac_desc from " + FinTable("mast"));
    // One name that the chosen year's MAST does have is enough to choose the advice about updating
    // the numbers.
    const auto hasOldCode = [&](const Row& name) { return ledgers.find("ac_desc", name["ac_desc"]) != nullptr; };
    return refuse("Nothing was transferred: these ledgers have amounts that are neither in the balance sheet nor in "
                  "profit and loss. " +
                  QString(std::ranges::any_of(*uncounted, hasOldCode) ? "Run System > Update Accounts Nos first.\n"
                                                                      : "This year has no ledgers of these names.\n") +
                  uncounted->texts("ac_desc").join(u'\n'));
}

// The amount is stored without a sign and the side beside it: -250 becomes 250 with "Cr", and zero
// gets a blank side.
Row openingOf(Money balance)
{
    return {{"y_obal", balance.abs()}, {"drcr", balance.isZero() ? "" : balance.isPositive() ? "Dr" : "Cr"}};
}

} // namespace

Grouping readGrouping()
{
    Grouping grouping{UseTable("group_h"), UseTable("group_sh")};
    // The name decides between equal `order_no` values, so the order is the same at each reading.
    grouping.heads.sortBy("order_no, grdesc");
    grouping.subGroups.sortBy("order_no, grsubdesc");
    return grouping;
}

// `right` copies the still empty `left`, which is declared first and therefore built first.
// Swapping the declarations would break this.
TwoSides::TwoSides() : left(withAmounts({{"desc", Kind::Text, 80}}, {"ac_amt", "sg_amt", "amount"})), right(left) {}

ResultSet TwoSides::sideBySide() const
{
    constexpr int captionWidth = 50;
    ResultSet both = withAmounts({{"parti1", Kind::Text, captionWidth}}, {"cr_ac_amt", "cr_sg_amt", "cr_amount"});
    both.addColumn({"parti2", Kind::Text, captionWidth});
    // The columns are rebuilt from those so far, which puts the right side's amounts after its
    // caption.
    both = withAmounts(both.columns(), {"dr_ac_amt", "dr_sg_amt", "dr_amount"});
    // Counts by the left side but reads both, so it depends on appendTotals having made them
    // equally long.
    for (int line = 0; line < left.size(); ++line) {
        both.append({{"parti1", left[line]["desc"].text().left(captionWidth)},
                     {"cr_ac_amt", left[line]["ac_amt"]},
                     {"cr_sg_amt", left[line]["sg_amt"]},
                     {"cr_amount", left[line]["amount"]},
                     {"parti2", right[line]["desc"].text().left(captionWidth)},
                     {"dr_ac_amt", right[line]["ac_amt"]},
                     {"dr_sg_amt", right[line]["sg_amt"]},
                     {"dr_amount", right[line]["amount"]}});
    }
    return both;
}

std::optional<TwoSides> profitAndLoss(const Grouping& grouping, const Period& period, qint64 branch)
{
    const auto revenue = revenueBySubGroup(period, branch);
    if (!revenue)
        return std::nullopt;

    TwoSides sides;
    for (const HeadTotal& head : underHeads(*revenue, grouping)) {
        // A head whose sub-groups cancel out is skipped together with them; the totals do not
        // change.
        if (head.balance.isZero())
            continue;
        // Revenue is signed like any balance, so a credit, which is negative, is income.
        const bool isIncome = head.balance.isNegative();
        ResultSet& side = isIncome ? sides.right : sides.left;
        side.append({{"desc", head.name}, {"amount", head.balance.abs()}});
        for (const SubGroupTotal& subGroup : head.subGroups)
            side.append({{"desc", subGroup.name}, {"sg_amt", isIncome ? -subGroup.balance : subGroup.balance}});
    }

    // Incomes of 1000 and expenses of 700 put a "Net Profit" of 300 on the left, and both sides
    // total 1000. At zero the line is still written.
    const Money profit = sides.right.sum("amount") - sides.left.sum("amount");
    if (profit.isNegative())
        sides.right.append({{"desc", "Net Loss"}, {"amount", -profit}});
    else
        sides.left.append({{"desc", "Net Profit"}, {"amount", profit}});
    appendTotals(sides);
    return sides;
}

std::optional<ResultSet> balanceSheetLedgers()
{
    return statementLedgers(hasBalanceSheetCode("code1"));
}

std::optional<BalanceSheet> balanceSheet(const ResultSet& ledgers, const Grouping& grouping, const Period& period,
                                         bool detailed)
{
    // The stored opening already holds the earlier years, and their lines would count twice.
    const auto sums = sheetSums(period.withoutEarlierYears());
    // Revenue is asked for only if the sums were read, so the one test below covers both queries.
    const auto revenue = sums ? revenueBySubGroup(period) : std::nullopt;
    if (!revenue)
        return std::nullopt;
    reportStrangers(*sums, ledgers);

    auto [closings, difference] = closingsOf(ledgers, *sums);
    // appendSheetHeads reads the closings out of the sheet, so they have to be moved in before it
    // is called.
    BalanceSheet sheet{.closings = std::move(closings)};
    appendSheetHeads(sheet, ledgers, grouping, detailed);
    if (!difference.isZero())
        appendSheetHead(sheet.sides, {openingDifferenceCaption, difference}, {});
    // Revenue with a credit excess of 300 totals -300, which the minus sign turns into a profit of
    // 300.
    appendSheetResult(sheet.sides, -totalOf(*revenue));
    appendTotals(sheet.sides);
    return sheet;
}

void transferOpeningBalances(const Period& asked)
{
    // A line after the year's end is the next year's own, and must not be in its opening as well.
    const QDate lastDay = state()._fi_ed_dt;
    // With a year ending on 31/03/2025, a To of 30/04/2025 becomes 31/03/2025.
    const Period period = Period{std::min(asked.from, lastDay), std::min(asked.to, lastDay)}.withoutEarlierYears();
    QStringList leftBehind;
    QStringList carriedToOtherName;
    const bool transferred = unitOfWork([&] {
        const QString nextYear = codeOfYearBeginning(state()._fi_st_dt.year() + 1);
        if (nextYear.isEmpty())
            return refuse("Next Fin .Year not found.");
        // Each step runs only if the one before succeeded, and nothing has been written up to
        // here.
        const auto ledgers = isEverythingCounted() ? balanceSheetLedgers() : std::nullopt;
        const auto sums = ledgers ? sheetSums(period) : std::nullopt;
        if (!sums)
            return false;

        const Closings closings = closingsOf(*ledgers, *sums);
        const QString nextLedgers = yearTable("mast", nextYear);
        // Clears the opening of every ledger of the next year first. Otherwise a ledger without a
        // closing now would keep what an earlier transfer gave it. It has to come before the loop,
        // whose amounts it would wipe out.
        if (!Update_On_Sql(nextLedgers, openingOf({})))
            return false;
        for (const auto& [ledger, closing] : closings.byLedger) {
            // The next year's copy of the ledger, which a rename there may have given another name.
            const QString there = nameInYear(ledger.text(), nextYear);
            if (there.isEmpty()) {
                // A missing ledger does not stop the transfer, and one with nothing to carry is
                // not worth reporting.
                if (!closing.isZero())
                    leftBehind << ledger.text() + " : " + ReturnInDrCR(closing);
                continue;
            }
            if (!Update_On_Sql(nextLedgers, openingOf(closing), keyIs("ac_desc", there)))
                return false;
            if (!sameName(there, ledger.text()) && !closing.isZero())
                carriedToOtherName << ledger.text() + " : " + ReturnInDrCR(closing) + " to " + there;
        }
        return true;
    });
    if (!transferred)
        return;
    QString said = leftBehind.isEmpty() ? "Opening Balance Transfered"
                                        : "The next year lacks these ledgers, so their balances were not transferred. "
                                          "All the others were.\n" +
                                              leftBehind.join(u'\n');
    if (!carriedToOtherName.isEmpty())
        said += "\n\nThe next year calls these ledgers by other names, and their balances were transferred there:\n" +
                carriedToOtherName.join(u'\n');
    DispMess(said);
}
