/*
 * Lists or sums the posting lines that pass a filter chosen by the user. Both queries take their
 * joins and conditions from fromLines, so the same filter covers the same lines in either form.
 * The sums are grouped by ledger together with either the counter-ledger or its sub-group.
 */
#include "progs/reports/data_filter.h"

namespace {

/// Rent lines have no branch, and a counter "ledger" may be a plain text: neither join may lose a line.
Sql fromLines(const DataFilter& filter, const QString& moreJoins = {})
{
    // The extra joins have to stand between the first join and the conditions. A condition on the
    // counter sub-group is tested after the join, so once it is set, lines without a matching
    // ledger do drop out.
    return "from fatrns as line left join " + FinTable("mast", Alias::PlainName) + " on mast.ac_desc = line.ref_desc " +
           moreJoins +
           where(Sql::all({userBranches("line.br_code"), onSides("line.drcr", filter.sides),
                           onDays(R"(line."date")", filter.period.from, filter.period.to),
                           inRange("line.ref_no", filter.firstNumber, filter.lastNumber),
                           equals("line.grsubdesc", filter.subGroup), equals("line.ac_desc", filter.ledger),
                           equals("mast.grsubdesc", filter.counterSubGroup),
                           equals("line.ref_desc", filter.counterLedger), equals("line.br_code", filter.br_code),
                           equals(R"(line."user")", filter.user), contains("line.particular", filter.particular),
                           equals("line.trk_no", filter.vehicle), equals("line.book_type", filter.book_type)}));
}

const QString debitAmount = "case when line.drcr = 'Dr' then line.amount else 0 end";
// Whatever is not 'Dr' counts as credit, so the two amounts of a line always add up to its own.
const QString creditAmount = "case when line.drcr = 'Dr' then 0 else line.amount end";

} // namespace

std::optional<ResultSet> filteredLines(const DataFilter& filter)
{
    // The entry number comes last in the order, to settle lines of the same date, book and number.
    return RunOnSql(
        R"(select line.ref_no, line."date", line.book_type, branch.branch, line.ac_desc, line.grsubdesc,)"
        " line.ref_desc, mast.grsubdesc as ref_grsubdesc, line.particular, line.drcr, line.amount,"
        R"( line.amt_adj, line.chq_no, line.chq_dt, line.bill_no, line.reco_dt, line.trk_no, line."user", )" +
            debitAmount + " as dramount, " + creditAmount + " as cramount" +
            fromLines(filter, "left join branch on branch.br_code = line.br_code") +
            R"(order by line."date", line.book_type, line.ref_no, line.auto_e_no)",
        "repo_cur");
}

std::optional<ResultSet> filteredSums(const DataFilter& filter, SumBy by)
{
    // The grouping uses the source column, while the result carries the name that filteredLines
    // gives the same value.
    const QString source = by == SumBy::CounterLedger ? "line.ref_desc" : "mast.grsubdesc";
    const QString name = by == SumBy::CounterLedger ? "ref_desc" : "ref_grsubdesc";
    const auto sums =
        RunOnSql("select line.ac_desc, " + source + " as " + name + ", sum(line.amount) as amount, sum(" + debitAmount +
                     ") as dramount" + fromLines(filter) + ("group by line.ac_desc, " + source),
                 "repo_cur");
    if (!sums)
        return std::nullopt;

    ResultSet rows({{"ac_desc", Kind::Text, 80},
                    {name, Kind::Text, 80},
                    {"amount", Kind::Amount, 14},
                    {"dramount", Kind::Amount, 14},
                    {"cramount", Kind::Amount, 14}});
    // The credit side is what the debits leave of the whole: an amount of 900 with 600 in
    // `dramount` gives 300.
    for (const Row& sum : *sums)
        appendConverted(rows, sum)["cramount"] = sum["amount"].money() - sum["dramount"].money();
    rows.sortBy("ac_desc, " + name); // here, since the engines disagree on where a missing sub-group goes
    return rows;
}
