#include "progs/reports/book_debts.h"

#include "progs/accounts/posting_lines.h"
#include "progs/funcpr/balances.h"
#include "progs/reports/ledger_sums.h"
#include "progs/reports/line_lists.h"

#include <array>
#include <span>

namespace {

constexpr int slabDays = 30;
constexpr int oldestSlab = 5;
constexpr std::array<int, oldestSlab> slabs{1, 2, 3, 4, 5};

QString numbered(const char* name, int slab)
{
    return name + QString::number(slab);
}

QStringList perSlab(const char* name)
{
    QStringList names;
    for (const int slab : slabs)
        names << numbered(name, slab);
    return names;
}

ResultSet listWith(const QStringList& amounts)
{
    Columns columns{{"ac_desc", Kind::Text, 80}};
    for (const QString& name : amounts)
        columns.push_back({name, Kind::Amount, 12});
    return ResultSet(std::move(columns));
}

/// Lines of earlier years are in the opening balance, and so in no slab.
Sql inSlab(int slab, QDate onDate)
{
    const QDate yearStart = state()._fi_st_dt;
    const QDate first = slab == oldestSlab ? yearStart : std::max(yearStart, onDate.addDays(-slab * slabDays));
    const QDate last = slab == 1 ? onDate : onDate.addDays(-(slab - 1) * slabDays - 1);
    return onDays(R"(line."date")", first, last);
}

/// The first letter of the sub-group's code: "A" for assets, "L" for liabilities.
std::optional<QString> classOf(const QString& subGroup)
{
    const auto found = RunOnSql("select code1 from group_sh" + where(keyIs("grsubdesc", subGroup)), {});
    if (!found)
        return std::nullopt;
    return found->firstOrBlank()["code1"].text().trimmed().left(1).toUpper();
}

/// Each ledger of the sub-group with `op_bal`, positive on the bill side, and the amount summed by slab over its bills
/// (`day1` ...) and over its payments (`paid1` ...).
std::optional<ResultSet> slabSums(const QString& subGroup, QDate onDate, const QString& billSide, const QString& amount)
{
    // Each sum is one range of an index, which is far quicker than sorting a year's lines into their slabs.
    std::vector<Sql> columns{"mast.ac_desc, mast.y_obal, mast.drcr"};
    for (const int slab : slabs) {
        for (const auto& [name, side] : {std::pair{"day", billSide}, {"paid", otherSide(billSide)}}) {
            const Sql lines = Sql::all({keyIs("line.grsubdesc", subGroup), "line.ac_desc = mast.ac_desc",
                                        keyIs("line.drcr", side), inSlab(slab, onDate)});
            columns.push_back("(select sum(" + amount + ") from fatrns as line" + where(lines) +
                              (") as " + numbered(name, slab)));
        }
    }
    auto sums = RunOnSql("select" + Sql::join(columns, ", ") + ("from " + FinTable("mast", Alias::PlainName)) +
                             where(keyIs("mast.grsubdesc", subGroup)) + "order by mast.ac_desc",
                         {});
    if (sums) {
        sums->addColumn({"op_bal", Kind::Amount}, [&](const Row& ledger) {
            return billSide == "Dr" ? storedOpening(ledger) : -storedOpening(ledger);
        });
    }
    return sums;
}

/// A line's adjusted amount holds all of its links. Gives back those whose other line is in the opening balance or
/// lies after the On date: that line is in no slab, so the link would be taken off one side alone.
bool reopenOuterLinks(ResultSet& sums, const QString& subGroup, QDate onDate, const QString& billSide)
{
    const QDate yearStart = state()._fi_st_dt;
    const Sql outer = Sql::all({onDays("link.no1_dt", yearStart, onDate),
                                {"(link.no2_dt < ? or link.no2_dt >= ?)", {yearStart, onDate.addDays(1)}},
                                isSide("line", 1, "link"),
                                ofSubGroup("line.grsubdesc", subGroup)});
    const auto links = RunOnSql(R"(select line.ac_desc, line.drcr, line."date", link.amount)"
                                " from fatrns1 as link cross join fatrns as line" +
                                    where(outer),
                                {});
    if (!links)
        return false;

    std::map<Value, Row*> parties;
    for (Row& party : sums)
        parties[party["ac_desc"]] = &party;
    for (const Row& link : *links) {
        const auto party = parties.find(link["ac_desc"]);
        if (party == parties.end())
            continue;
        const int slab = std::clamp(int(link["date"].date().daysTo(onDate) - 1) / slabDays + 1, 1, oldestSlab);
        Value& sum = (*party->second)[numbered(link["drcr"] == billSide ? "day" : "paid", slab)];
        sum = sum.money() + link["amount"].money();
    }
    return true;
}

Money sumOfSlabs(const Row& row, const char* name)
{
    Money sum;
    for (const int slab : slabs)
        sum += row[numbered(name, slab)].money();
    return sum;
}

/// Names each line that was posted under the sub-group to a ledger that has left it, since it counts nowhere.
bool reportStrayLines(const QString& subGroup, QDate onDate, const ResultSet& ledgers)
{
    const Sql lines = Sql::all({keyIs("grsubdesc", subGroup), onDays(R"("date")", state()._fi_st_dt, onDate)});
    const auto posted = RunOnSql(
        "select ac_desc, count(*) as line_count from fatrns" + where(lines) + "group by ac_desc order by ac_desc", {});
    if (!posted)
        return false;
    const auto known = ledgers.indexedBy("ac_desc");
    for (const Row& ledger : *posted) {
        const qint64 strays = known.contains(ledger["ac_desc"]) ? 0 : ledger["line_count"].whole();
        for (qint64 line = 0; line < strays; ++line)
            DispMess(ledger["ac_desc"].text().trimmed() + " not found.");
    }
    return true;
}

void knockOff(Row& party, Money payments)
{
    // The opening balance is the oldest bill, or else a payment.
    const Money opening = party["op_bal"].money();
    party["day5"] = party["day5"].money() + opening.debitPart();
    Money left = payments + opening.creditPart();
    party["tot_pmt"] = left;
    for (int slab = oldestSlab; slab >= 1; --slab) {
        Value& bills = party[numbered("day", slab)];
        const Money settled = std::min(left, bills.money());
        bills = bills.money() - settled;
        left -= settled;
    }
    party["on_ac"] = left;
}

BookDebts withoutSettledParties(const QString& subGroup, QDate onDate, ResultSet rows)
{
    const auto isSettled = [](const Row& party) { return party["total"].isEmpty(); };
    std::vector<int> places;
    for (int place = 0; place < rows.size(); ++place) {
        if (!isSettled(rows[place]))
            places.push_back(place);
    }
    rows.removeIf(isSettled);
    return {subGroup, onDate, std::move(rows), std::move(places)};
}

} // namespace

Row BookDebts::totals() const
{
    ResultSet totals = listWith(perSlab("day") << "total"
                                               << "on_ac");
    Row& row = totals.append({{"ac_desc", "Total"}});
    for (const Column& column : std::span(totals.columns()).subspan(1))
        row[column.name] = rows.sum(column.name);
    return row;
}

BookDebts noBookDebts()
{
    return {.rows = listWith(QStringList{"op_bal"} + perSlab("day") + QStringList{"on_ac", "total"})};
}

std::optional<BookDebts> bookDebtsByAdjustment(const QString& subGroup, QDate onDate)
{
    const auto letter = classOf(subGroup);
    if (!letter)
        return std::nullopt;
    // Here a creditor's Dr lines are aged too, so that what is owed to it shows below 0.
    const QString billSide = letter == "A" || letter == "L" ? "Dr" : "Cr";
    auto sums = slabSums(subGroup, onDate, billSide, "line.amount - coalesce(line.amt_adj, 0)");
    if (!sums || !reopenOuterLinks(*sums, subGroup, onDate, billSide))
        return std::nullopt;

    ResultSet rows = noBookDebts().rows;
    for (const Row& ledger : *sums) {
        Row& party = appendConverted(rows, ledger);
        party["on_ac"] = sumOfSlabs(ledger, "paid");
        party["total"] = party["op_bal"].money() + sumOfSlabs(party, "day") - party["on_ac"].money();
    }
    return withoutSettledParties(subGroup, onDate, std::move(rows));
}

std::optional<BookDebts> bookDebtsOldestFirst(const QString& subGroup, QDate onDate)
{
    const auto letter = classOf(subGroup);
    if (!letter)
        return std::nullopt;
    const auto sums = slabSums(subGroup, onDate, letter == "A" ? "Dr" : "Cr", "line.amount");
    if (!sums || !reportStrayLines(subGroup, onDate, *sums))
        return std::nullopt;

    ResultSet rows = listWith(QStringList{"op_bal"} + perSlab("bal") + perSlab("day") +
                              QStringList{"on_ac", "total", "tot_pmt", "bal_amt"});
    for (const Row& ledger : *sums) {
        Row& party = appendConverted(rows, ledger);
        Money running = party["op_bal"].money();
        for (const int slab : slabs) {
            running += ledger[numbered("day", slab)].money() - ledger[numbered("paid", slab)].money();
            party[numbered("bal", slab)] = running;
        }
        knockOff(party, sumOfSlabs(ledger, "paid"));
        party["total"] = party["bal_amt"] = sumOfSlabs(party, "day") - party["on_ac"].money();
    }
    return withoutSettledParties(subGroup, onDate, std::move(rows));
}
