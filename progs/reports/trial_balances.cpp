/*
 * Builds the three statements that list balances: the trial balance by ledger, the summary of one
 * sub-group and the trial balance by head. Posting lines are first summed by ledger name, then the
 * opening stored in MAST is added to each sum, and the result is laid out as rows. Both trial
 * balances carry the earlier revenue result forward in a row of its own and end with what the
 * openings lack, while the summary has neither row. A failed read ends the statement at once with
 * no value, so that an empty result set always means that there was nothing to list.
 */
#include "progs/reports/trial_balances.h"

#include "progs/funcpr/posting_engine.h"

namespace {

ResultSet noBalances(const Columns& afterName)
{
    // The name comes first, then the caller's own columns, then the amounts. Rows are filled by
    // column name, so the order matters to a reader by position only.
    Columns columns{{"ac_desc", Kind::Text, 80}};
    columns.insert(columns.end(), afterName.begin(), afterName.end());
    return withAmounts(columns,
                       {"op_bal", "o_dr_amt", "o_cr_amt", "dr_amt", "cr_amt", "cl_bal", "dr_amount", "cr_amount"});
}

LedgerSums withStoredOpening(const SumsByLedger& sums, const Row& ledger)
{
    // The figures are a copy, so the stored opening is added once for each row built and the
    // shared sums stay as they were read.
    LedgerSums figures = sumsOf(sums, ledger["ac_desc"]);
    figures.opening += storedOpening(ledger);
    return figures;
}

Row& appendBalances(ResultSet& rows, const Value& name, const LedgerSums& figures)
{
    // Opening and closing each go in twice, signed and split into a debit and a credit column. The
    // new row is answered because trialBalance() clears some signed figures in it afterwards.
    return appendFilled(rows, {{"ac_desc", name},
                               {"op_bal", figures.opening},
                               {"o_dr_amt", figures.opening.debitPart()},
                               {"o_cr_amt", figures.opening.creditPart()},
                               {"dr_amt", figures.debits},
                               {"cr_amt", figures.credits},
                               {"cl_bal", figures.closing()},
                               {"dr_amount", figures.closing().debitPart()},
                               {"cr_amount", figures.closing().creditPart()}});
}

/// The signed result of the revenue ledgers from the year's first day up to the day before From.
std::optional<Money> resultCarriedForward(const Period& period)
{
    // Revenue ledgers are chosen here by `code1`, while balanceSheetOpenings() chooses the lines
    // to open by `aac_no`. The two conditions have to divide the accounts between them: an account
    // that met both would be counted in the carried row and again in its own opening.
    const auto balances = balancesBy("ac_desc", Sql::all({ofLedgers(hasRevenueCode("code1")), period.earlierLines()}));
    return balances ? std::optional(totalOf(*balances)) : std::nullopt;
}

/// A trial balance opens the balance-sheet accounts alone, since it carries the others forward in one row.
Sql balanceSheetOpenings(const Period& period)
{
    return Sql::all({period.openingLines(), hasBalanceSheetCode("aac_no")});
}

/// Closing balances by head, sub-group and ledger.
using Tree = std::map<Value, std::map<Value, Balances>>;

/// Names that are no ledger's stand under a head and a sub-group without a name.
Tree treeOf(const SumsByLedger& sums, const ResultSet& ledgers, const ResultSet& subGroups)
{
    // A ledger whose sub-group is not among `subGroups` keeps that sub-group's name but stands
    // under the head without a name, so its balance still enters the totals.
    const auto ledgerRows = ledgers.indexedBy("ac_desc");
    Tree tree;
    for (const auto& [name, figures] : sums) {
        const auto ledger = ledgerRows.find(name);
        if (ledger == ledgerRows.end()) {
            tree[""][""][name] = figures.closing();
            continue;
        }
        const Value& subGroup = (*ledger->second)["grsubdesc"];
        const Row* listed = subGroups.find("grsubdesc", subGroup);
        tree[listed ? (*listed)["grdesc"] : ""][subGroup][ledger->first] = figures.closing();
    }
    return tree;
}

void appendGroupRow(ResultSet& rows, RowKind kind, const QString& name = {}, Money balance = {})
{
    // Each level has its own pair of amount columns. The last pair, `dr_amount` and `cr_amount`,
    // takes heads and computed rows only, so adding it up does not count a ledger again through
    // its sub-group and head.
    const bool isSubGroup = kind == RowKind::SubGroup;
    const bool isLedger = kind == RowKind::Ledger;
    appendFilled(rows, {{"desc", (isLedger     ? ledgerIndent
                                  : isSubGroup ? subGroupIndent
                                               : QString()) +
                                     name},
                        {isLedger     ? "ac_dr_amt"
                         : isSubGroup ? "sg_dr_amt"
                                      : "dr_amount",
                         balance.debitPart()},
                        {isLedger     ? "ac_cr_amt"
                         : isSubGroup ? "sg_cr_amt"
                                      : "cr_amount",
                         balance.creditPart()},
                        {"kind", static_cast<int>(kind)}});
}

void appendTree(ResultSet& rows, const Tree& tree, const ResultSet& detailedSubGroups)
{
    // The head's row stands above its sub-groups, so its total is added up in a pass of its own
    // first. Totals are net: sub-groups of 300 and -100 give the head 200 on one side, not 300 and
    // 100 on both.
    for (const auto& [head, subGroups] : tree) {
        Money total;
        for (const auto& [subGroup, ledgers] : subGroups)
            total += totalOf(ledgers);
        appendGroupRow(rows, RowKind::Blank);
        appendGroupRow(rows, RowKind::Head, head.text(), total);

        for (const auto& [subGroup, ledgers] : subGroups) {
            appendGroupRow(rows, RowKind::SubGroup, subGroup.text(), totalOf(ledgers));
            // The sub-group's own row is already in place, so this leaves out its ledgers alone.
            // `detailedSubGroups` is empty when no detail is wanted, and then no ledger is listed.
            if (!detailedSubGroups.find("grsubdesc", subGroup))
                continue;
            for (const auto& [ledger, closing] : ledgers)
                appendGroupRow(rows, RowKind::Ledger, ledger.text(), closing);
        }
    }
}

} // namespace

std::optional<ResultSet> statementLedgers(const Sql& which)
{
    // FinTable() picks the chosen year's MAST. `y_obal` and `drcr` are read for the stored opening
    // and `grsubdesc` for the tree, so none of these columns can be dropped.
    auto ledgers = RunOnSql("select ac_desc, grsubdesc, y_obal, drcr from " + FinTable("mast") + where(which), "mast");
    if (ledgers)
        ledgers->sortBy("ac_desc"); // here, so that the order is the same on every engine
    return ledgers;
}

std::optional<ResultSet> trialBalance(const ResultSet& ledgers, const Period& period, TrialBalanceOptions options)
{
    // Without the opening balance this is a zero and not an absent value, so the check below stops
    // on a failed read alone and no carried row appears.
    const auto carried = options.withOpeningBalance ? resultCarriedForward(period) : Money();
    if (!carried)
        return std::nullopt;
    // The condition "1 = 0" matches no line, which leaves the stored openings as the only ones.
    const Sql openingLines =
        options.withOpeningBalance ? Sql::all({ofLedgers(), balanceSheetOpenings(period)}) : "1 = 0";
    const auto sums = ledgerSums(openingLines, Sql::all({ofLedgers(), period.periodLines()}));
    if (!sums)
        return std::nullopt;

    // `op_bal` stays in the carried row because the difference below is worked out from that
    // column. Only the signed closing is cleared; the split columns keep the amount.
    ResultSet rows = emptyTrialBalance();
    if (!carried->isZero())
        appendBalances(rows, carriedForwardCaption, {.opening = *carried})["cl_bal"] = Money();

    for (const Row& ledger : ledgers) {
        const LedgerSums figures = withStoredOpening(*sums, ledger);
        // A ledger with debits and credits of 500 each closes at 0 but has moved, so it stays. One
        // with an opening of 500 and no movement stays for its closing balance. The
        // opening-balance ledger is left out whatever the options say.
        const bool isIdle = !figures.debits.isPositive() && !figures.credits.isPositive() && figures.closing().isZero();
        if (!(isIdle && options.withBalanceOnly) && !sameName(ledger["ac_desc"].text(), fixedLedger::openingBalance))
            appendBalances(rows, ledger["ac_desc"], figures);
    }

    // If the carried result is -400 and the ledgers open at 1000 together, the column adds up to
    // 600 and the row shows -600, on the opposite side. Its signed columns are then cleared, while
    // the split ones keep the 600. This has to follow the last ledger, or the sum would be
    // incomplete.
    if (const Money lacking = -rows.sum("op_bal"); !lacking.isZero()) {
        Row& difference = appendBalances(rows, openingDifferenceCaption, {.opening = lacking});
        difference["op_bal"] = difference["cl_bal"] = Money();
    }
    return rows;
}

std::optional<ResultSet> groupSummary(const QString& subGroup, const ResultSet& ledgers, const Period& period,
                                      bool withBalanceOnly)
{
    // The ledgers passed in are not checked against `subGroup`. One from elsewhere would find no
    // lines here and be listed with its stored opening alone.
    const Sql own = Sql::all({ofLedgers(keyIs("grsubdesc", subGroup)), ofSubGroup("grsubdesc", subGroup)});
    // Revenue ledgers open with their earlier lines too: no row carries those forward here.
    const auto sums = ledgerSums(Sql::all({own, period.openingLines()}), Sql::all({own, period.periodLines()}));
    if (!sums)
        return std::nullopt;

    ResultSet rows = emptyGroupSummary();
    for (const Row& ledger : ledgers) {
        // Unlike in trialBalance(), movement does not save a ledger here: with 500 on both sides
        // and a closing of 0 it is left out under `withBalanceOnly`.
        const LedgerSums figures = withStoredOpening(*sums, ledger);
        if (!withBalanceOnly || !figures.closing().isZero())
            appendBalances(rows, ledger["ac_desc"], figures);
    }
    return rows;
}

Row balanceTotals(const ResultSet& rows)
{
    // `op_bal` and `cl_bal` get no total, since a trial balance clears them in some of its
    // computed rows.
    const auto total = [&](const char* column) { return std::pair<QString, Value>(column, rows.sum(column)); };
    return {{"ac_desc", "Total"}, total("o_dr_amt"),  total("o_cr_amt"), total("dr_amt"),
            total("cr_amt"),      total("dr_amount"), total("cr_amount")};
}

RowKind kindOf(const Row& row)
{
    // Reads back the number that appendGroupRow() stored, so it suits rows of the trial balance by
    // group alone.
    return static_cast<RowKind>(row["kind"].whole());
}

std::optional<ResultSet> trialBalanceByGroup(const ResultSet& ledgers, const ResultSet& subGroups, const Period& period,
                                             bool detailed)
{
    const auto carried = resultCarriedForward(period);
    // A failure of either read leaves `sums` empty, so the one check below also covers the use of
    // `carried` further down.
    auto sums = carried ? sumsOfEveryName(balanceSheetOpenings(period), period.periodLines()) : std::nullopt;
    if (!sums)
        return std::nullopt;

    // Its lines never count, but unlike in the plain trial balance its stored opening does.
    sums->erase(fixedLedger::openingBalance);
    // Looking a name up with [] adds it to the sums. The test for an empty `y_obal` therefore
    // keeps ledgers with neither lines nor a stored opening out of the tree, while a stored 0
    // brings one in.
    for (const Row& ledger : ledgers) {
        if (!ledger["y_obal"].isEmpty())
            (*sums)[ledger["ac_desc"]].opening += storedOpening(ledger);
    }
    // Every name counts here, including those that are no ledger's, so the difference agrees with
    // the tree, which lists them too.
    Money openings = *carried;
    for (const auto& [name, figures] : *sums)
        openings += figures.opening;

    ResultSet rows = emptyTrialBalanceByGroup();
    if (!carried->isZero())
        appendGroupRow(rows, RowKind::Computed, carriedForwardCaption, *carried);
    appendTree(rows, treeOf(*sums, ledgers, subGroups),
               subGroups.filtered([&](const Row& subGroup) { return detailed && subGroup["pl_bs_det"].flag(); }));
    if (!openings.isZero()) {
        appendGroupRow(rows, RowKind::Blank);
        appendGroupRow(rows, RowKind::Computed, openingDifferenceCaption, -openings);
    }
    return rows;
}

ResultSet emptyTrialBalance()
{
    // `trans_e` gets no value from the rows built here, so it holds the blank that appendFilled()
    // puts in.
    return noBalances({{"trans_e", Kind::Flag}});
}

ResultSet emptyGroupSummary()
{
    return noBalances({{"trans_e", Kind::Flag}, {"m_no", Kind::Whole, 2}});
}

ResultSet emptyTrialBalanceByGroup()
{
    ResultSet rows = withAmounts({{"desc", Kind::Text, 80}},
                                 {"sg_dr_amt", "sg_cr_amt", "ac_dr_amt", "ac_cr_amt", "dr_amount", "cr_amount"});
    // `kind` is no amount, so it is added after the amount columns instead of being listed with
    // them.
    rows.addColumn({"kind", Kind::Whole});
    return rows;
}
