#include "progs/reports/account_ledger.h"

#include <QLocale>

namespace {

Row masterRowOf(const QString& ledger)
{
    return requireRows("select code1, y_obal, drcr from " + FinTable("mast") + where(keyIs("ac_desc", ledger)))
        .firstOrBlank();
}

Money movedBefore(const QString& ledger, const Period& period)
{
    const Sql lines = Sql::all({keyIs("ac_desc", ledger), period.openingLines()});
    return ExecuteScaller("select sum(" + signedAmount() + ") as net from fatrns" + where(lines)).money();
}

/// The columns that come from the database as they are. A long ledger is copied by place, not by name.
const Columns postedColumns{{"ref_no1", Kind::Text, 15},     {"ref_no", Kind::Whole, 12},  {"date", Kind::Date},
                            {"book_type", Kind::Text, 2},    {"ref_desc", Kind::Text, 80}, {"ac_desc", Kind::Text, 80},
                            {"particular", Kind::Text, 254}, {"veh_no", Kind::Text, 17},   {"chq_no", Kind::Text, 10},
                            {"chq_dt", Kind::Date}};

ResultSet noLedgerLines()
{
    Columns columns = postedColumns;
    columns.insert(columns.end(), {{"moment", Kind::DateTime},
                                   {"branch", Kind::Text, 20},
                                   {"dramount", Kind::Amount, 12},
                                   {"cramount", Kind::Amount, 12},
                                   {"bal_amt_a", Kind::Amount, 12}});
    return ResultSet(std::move(columns));
}

std::optional<ResultSet> readLines(const LedgerQuery& query)
{
    const Period ofLedger = query.period.withoutEarlierYears();
    const Sql condition =
        Sql::all({keyIs(query.isBook ? "book_type" : "ac_desc", query.name),
                  query.isBook ? onDays(R"("date")", query.period.from, query.period.to) : ofLedger.periodLines(),
                  userBranches(), equals("br_code", query.br_code), equals("ref_desc", query.counterLedger),
                  onSides("drcr", query.sides)});
    QString columns;
    for (const Column& column : postedColumns)
        columns += quoted(column.name) + ", ";
    return RunOnSql("select " + columns + "br_code, drcr, amount from fatrns" + where(condition) +
                        R"(order by "date", ref_no, auto_e_no)",
                    "ledger_cur");
}

bool hasRunningBalance(const LedgerQuery& query)
{
    const bool balancesItself = query.isBook && (sameName(query.name, u"JB") || sameName(query.name, u"BL"));
    return query.sides == Sides::Both && !balancesItself;
}

ResultSet noMonths()
{
    Columns columns{{"ac_desc", Kind::Text, 80}, {"m_no", Kind::Whole, 2}};
    for (const char* name :
         {"op_bal", "op_dr_amt", "op_cr_amt", "dr_amt", "cr_amt", "cl_bal", "dr_amount", "cr_amount"})
        columns.push_back({name, Kind::Amount, 12});
    return ResultSet(std::move(columns));
}

} // namespace

AccountLedger accountLedgerOf(const LedgerQuery& query)
{
    AccountLedger ledger{noLedgerLines()};
    if (!query.isBook) {
        const QDate day = std::clamp(query.period.from, state()._fi_st_dt, state()._fi_ed_dt);
        ledger.opening = storedOpening(masterRowOf(query.name)) + movedBefore(query.name, {day, day});
    }
    auto posted = readLines(query);
    if (!posted)
        return ledger;

    const ResultSet branchRows = requireRows("select br_code, branch from branch");
    const auto branches = branchRows.indexedBy("br_code");
    const bool runsBalance = hasRunningBalance(query);
    for (Row& read : *posted) {
        Row line = std::move(read); // let go of as soon as it is copied, so that the lines are never held twice
        Row& row = ledger.lines.append();
        row.at(postedColumns.size()) = line["date"];
        for (size_t i = 0; i < postedColumns.size(); ++i)
            row.at(i) = postedColumns[i].kind == Kind::Date ? Value(line.at(i).date()) : std::move(line.at(i));
        if (const auto branch = branches.find(line["br_code"]); branch != branches.end())
            row["branch"] = (*branch->second)["branch"];

        const bool isDebit = sameName(line["drcr"].text(), u"Dr");
        const Money amount = line["amount"].money();
        (isDebit ? ledger.debits : ledger.credits) += amount;
        row["dramount"] = isDebit ? amount : Money();
        row["cramount"] = isDebit ? Money() : amount;
        if (runsBalance)
            row["bal_amt_a"] = ledger.closing();
    }
    return ledger;
}

ResultSet sumsByCounterLedger(const ResultSet& lines)
{
    SumsByLedger sums;
    for (const Row& line : lines) {
        LedgerSums& sum = sums[line["ref_desc"]];
        sum.debits += line["dramount"].money();
        sum.credits += line["cramount"].money();
    }
    ResultSet rows({{"ref_desc", Kind::Text, 80}, {"dramount", Kind::Amount, 12}, {"cramount", Kind::Amount, 12}});
    for (const auto& [name, sum] : sums)
        rows.append({{"ref_desc", name}, {"dramount", sum.debits}, {"cramount", sum.credits}});
    return rows;
}

std::optional<ResultSet> monthWiseLedgerOf(const QString& ledger, const Period& asked)
{
    const Period period = asked.withoutEarlierYears();
    const auto moments = RunOnSql(R"(select "date", drcr, sum(amount) as amount from fatrns)" +
                                      where(Sql::all({keyIs("ac_desc", ledger), period.periodLines()})) +
                                      R"(group by "date", drcr order by "date")",
                                  "ledger_d");
    if (!moments)
        return std::nullopt;

    std::vector<int> order; // the months as they first occur; the same month of two years is one row
    std::map<int, LedgerSums> months;
    for (const Row& moment : *moments) {
        const auto [month, isNew] = months.try_emplace(moment["date"].date().month());
        if (isNew)
            order.push_back(month->first);
        (moment["drcr"] == "Dr" ? month->second.debits : month->second.credits) += moment["amount"].money();
    }

    // Unlike the day-wise ledger, income and expenses start from nothing wherever the period begins.
    const Row master = masterRowOf(ledger);
    Money balance =
        isBalanceSheetCode(master["code1"].text()) ? storedOpening(master) + movedBefore(ledger, period) : Money();
    ResultSet rows = noMonths();
    for (const int number : order) {
        LedgerSums& month = months[number];
        month.opening = balance;
        balance = month.closing();
        rows.append({{"ac_desc", QLocale::c().monthName(number)},
                     {"m_no", number},
                     {"op_bal", month.opening},
                     {"op_dr_amt", month.opening.debitPart()},
                     {"op_cr_amt", month.opening.creditPart()},
                     {"dr_amt", month.debits},
                     {"cr_amt", month.credits},
                     {"cl_bal", balance},
                     {"dr_amount", balance.debitPart()},
                     {"cr_amount", balance.creditPart()}});
    }
    return rows;
}

Period monthOfChosenYear(int month)
{
    const QDate first((month <= 3 ? state()._fi_ed_dt : state()._fi_st_dt).year(), month, 1);
    return {first, first.addMonths(1).addDays(-1)};
}

std::optional<ResultSet> cashFlowOf(const QString& ledger, const Period& period)
{
    const Sql lines = Sql::all({keyIs("ac_desc", ledger), onDays(R"("date")", period.from, period.to), userBranches()});
    const Sql byCounterLedger =
        "select ref_desc, sum(" + signedAmount() + ") as net from fatrns" + where(lines) + "group by ref_desc";
    const auto nets = RunOnSql("select mast.grsubdesc, sum(flow.net) as net from (" + byCounterLedger +
                                   (") as flow join " + FinTable("mast", Alias::PlainName)) +
                                   "on mast.ac_desc = flow.ref_desc group by mast.grsubdesc order by mast.grsubdesc",
                               "ledger");
    if (!nets)
        return std::nullopt;

    ResultSet rows({{"grsubdesc", Kind::Text, 50}, {"dramount", Kind::Amount, 12}, {"cramount", Kind::Amount, 12}});
    for (const Row& subGroup : *nets) {
        const Money net = subGroup["net"].money();
        rows.append(
            {{"grsubdesc", subGroup["grsubdesc"]}, {"dramount", net.debitPart()}, {"cramount", net.creditPart()}});
    }
    return rows;
}
