/*
 * Links the bills of a party to the lines that settle them. One call splits the party's lines into
 * bills and the rest, another reads the links of a bill, and the save replaces those links as a
 * whole. Each link is stored as two rows of fatrns1, one from either end, and amt_adj in fatrns
 * keeps the linked total of each line, so links and totals have to change together.
 */
#include "progs/accounts/bill_adjustment.h"

#include "progs/accounts/chart.h"
#include "progs/accounts/posting_lines.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/funcpr/row_builders.h"

namespace {

Sql lineIs(const Row& line)
{
    return postingLineIs(line["e_no"], line["date"]);
}

Sql sideIs(int side, const Row& line)
{
    // The number picks the end of the link: side 1 gives "(ref_no1 = ? and no1_dt = ?)".
    return {QString("(ref_no%1 = ? and no%1_dt = ?)").arg(side), {line["e_no"], line["date"]}};
}

// A negative amount takes an adjustment off again. A NULL total counts as 0, as the sum would
// otherwise stay NULL.
void adjust(const Row& line, Money by)
{
    RunOnSql(Sql("update fatrns set amt_adj = round(coalesce(amt_adj, 0) + ?, 2)", {by}) + where(lineIs(line)));
}

/// Read under the write lock: the lists on the screen may be older than another workstation's save.
bool hasLeft(const Row& line, Money amount)
{
    // A line of 1000 with 600 adjusted has room for 400. One that is no longer there reads as
    // zeros and has no room for a positive amount.
    const Row stored = requireRows("select amount, amt_adj from fatrns" + where(lineIs(line))).firstOrBlank();
    return amount <= stored["amount"].money() - stored["amt_adj"].money();
}

// Writes one of the two rows of a link and raises the total of `first` alone, so it has to be
// called once more with the ends exchanged.
void insertLink(const Row& first, const Row& second, Money amount)
{
    Insert_On_Sql("fatrns1", {{"ref_no1", first["e_no"]},
                              {"no1_dt", first["date"]},
                              {"ref_no2", second["e_no"]},
                              {"no2_dt", second["date"]},
                              {"amount", amount}});
    adjust(first, amount);
}

bool areSameLinks(const ResultSet& some, const ResultSet& others)
{
    // The order does not matter, but each link must have its own partner, so a repeated one has to
    // be repeated in both lists.
    return std::ranges::is_permutation(some, others, [](const Row& one, const Row& other) {
        return isSameLine(one, other) && one["amount"].money() == other["amount"].money();
    });
}

bool isAsListed(const Row& line)
{
    // Uses line_amount, because "amount" in an entered link is the part to be adjusted and not the
    // amount of the line.
    return anyRow("fatrns", lineAsListed(line, line["line_amount"]));
}

} // namespace

bool isSameLine(const Row& one, const Row& other)
{
    return one["e_no"] == other["e_no"] && one["date"] == other["date"];
}

const Row* findLine(const ResultSet& lines, const Row& line)
{
    const auto found = std::ranges::find_if(lines, [&](const Row& each) { return isSameLine(each, line); });
    return found == lines.end() ? nullptr : &*found;
}

std::optional<PartyLines> partyLines(const QString& party, bool withBalanceOnly)
{
    const Sql itsGroup =
        "grsubdesc in (select m.grsubdesc from " + FinTable("mast") + " m" + where(keyIs("m.ac_desc", party)) + ")";
    // The party is a supplier when its group has a code1 that begins with L; this decides below
    // whether its Cr or its Dr lines are the bills.
    const bool isSupplier = anyRow("group_sh", Sql::all({partySubGroups(), "code1 like 'L%'", itsGroup}));

    // NULL is asked for by name, since a comparison with it is never true in SQL and would drop
    // lines not yet adjusted.
    const Sql open = withBalanceOnly ? "amount > amt_adj or amt_adj is null" : Sql();
    auto lines = RunOnSql(
        R"(select ref_no, e_no, "date", ac_desc, chq_no, amount, amount as line_amount, drcr, amt_adj, bill_no,)"
        " particular from fatrns" +
            where(Sql::all({linesOfEveryYear(party), open})) + R"(order by "date", ref_no, book_type)",
        "fatrns");
    if (!lines)
        return std::nullopt;
    lines->addColumn({"balance", Kind::Amount},
                     [](const Row& line) { return line["amount"].money() - line["amt_adj"].money(); });
    const auto isBill = [&](const Row& line) { return line["drcr"] == (isSupplier ? "Cr" : "Dr"); };
    return PartyLines{lines->filtered(isBill), lines->filtered(std::not_fn(isBill))};
}

std::optional<ResultSet> linksOf(const Row& bill)
{
    // Reading from side 1 alone gives each link once, though it is stored from both ends. The
    // columns are renamed so that a link can be compared with a posting line.
    return RunOnSql(R"(select ref_no2 as e_no, no2_dt as "date", amount from fatrns1)" + where(sideIs(1, bill)) +
                        "order by no2_dt, ref_no2",
                    {});
}

bool saveLinks(const Row& bill, const ResultSet& entered, const ResultSet& linksAsRead)
{
    // An amount of zero means no link, so setting a link to zero removes it.
    const ResultSet links = entered.filtered([](const Row& link) { return !link["amount"].money().isZero(); });
    // A line that changes loses its links, so one that is still linked needs no looking at.
    const auto hasItsLine = [&](const Row& link) { return findLine(linksAsRead, link) || isAsListed(link); };
    return unitOfWork([&] {
        const auto stored = linksOf(bill);
        if (!stored)
            return false;
        // Nothing is written unless the bill is as listed, its links are those that were read, and
        // each newly linked line is as listed too.
        if (!isAsListed(bill) || !areSameLinks(*stored, linksAsRead) || !std::ranges::all_of(links, hasItsLine))
            return reportLostRow();
        if (areSameLinks(*stored, links))
            return true;

        for (const Row& old : *stored) {
            // The old amounts come off both ends before any room is measured. A bill of 1000 that
            // is fully linked could otherwise not be divided anew into 700 and 300.
            adjust(bill, -old["amount"].money());
            adjust(old, -old["amount"].money());
        }
        // Both sides are named so that the rows written from the other end go as well.
        deleteRows("fatrns1", Sql::any({sideIs(1, bill), sideIs(2, bill)}));

        for (const Row& link : links) {
            const Money amount = link["amount"].money();
            // The room is read afresh for each link, after the earlier ones have been added: with
            // 700 linked to a bill of 1000, a further 400 is refused.
            if (!hasLeft(link, amount))
                return refuse(beyondBalance);
            if (!hasLeft(bill, amount))
                return refuse("Amount adjust can't be greater then Voucher Amount");
            insertLink(bill, link, amount);
            insertLink(link, bill, amount);
        }
        return true;
    });
}
