/*
 * Lists the posting lines of a ledger or a book with a running balance, and condenses such lines
 * by counter-ledger, by month or by sub-group. The lines are read packed, with amount and side
 * standing in the places of other columns, and accountLedgerOf turns them into their final form in
 * place. Its result is what counterLedgersOf and sumsByCounterLedger work on. The month-wise
 * ledger and the cash flow run their own grouped queries. All balances are signed, with Dr
 * positive, and are split into two sides only for output.
 */
#include "progs/reports/account_ledger.h"

#include "platform/database/packed_rows.h"

#include <QLocale>

#include <array>
#include <set>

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

const Columns lineColumns{
    {"ref_no1", Kind::Text, 15},     {"ref_no", Kind::Whole, 12},    {"date", Kind::DateTime},
    {"book_type", Kind::Text, 2},    {"ref_desc", Kind::Text, 80},   {"ac_desc", Kind::Text, 80},
    {"particular", Kind::Text, 254}, {"veh_no", Kind::Text, 17},     {"chq_no", Kind::Text, 30},
    {"chq_dt", Kind::DateTime},      {"branch", Kind::Text, 20},     {"dramount", Kind::Amount, 12},
    {"cramount", Kind::Amount, 12},  {"bal_amt_a", Kind::Amount, 12}};

/// The columns as they are read. The cash ledger has a line for nearly every receipt of the year, too many to hold
/// twice, so they are finished where they lie: each line comes with one amount, which `dramount` holds, and its side in
/// `cramount`; `bal_amt_a` is only the place, and `branch` comes as its code.
std::vector<PackedColumn> columnsAsRead()
{
    const std::map<QString, std::pair<QString, Kind>> asRead{
        {"date", {R"(fatrns."date")", Kind::DateTime}},
        {"branch", {"br_code", Kind::Whole}},
        {"dramount", {"amount", Kind::Amount}},
        {"cramount", {"drcr", Kind::Text}},
        {"bal_amt_a", {"cast(null as decimal(12, 2))", Kind::Amount}}};
    std::vector<PackedColumn> read;
    for (const Column& column : lineColumns) {
        // A column without an entry is read under its own name and kind. The others keep their
        // final name but take another source and kind, which accountLedgerOf must undo.
        const auto special = asRead.find(column.name);
        if (special == asRead.end())
            read.push_back({column.name, column});
        else
            read.push_back({special->second.first, {column.name, special->second.second, column.width}});
    }
    return read;
}

std::optional<ResultSet> readLines(const LedgerQuery& query)
{
    // A ledger's lines go through the period's own rules about earlier years, whereas a book is
    // listed for exactly the days asked.
    const Period ofLedger = query.period.withoutEarlierYears();
    const Sql condition =
        Sql::all({keyIs(query.isBook ? "book_type" : "ac_desc", query.name),
                  query.isBook ? onDays(R"("date")", query.period.from, query.period.to) : ofLedger.periodLines(),
                  userBranches(), equals("br_code", query.br_code), equals("ref_desc", query.counterLedger),
                  onSides("drcr", query.sides)});
    const std::vector<PackedColumn> read = columnsAsRead();
    auto lines = RunOnSql("select " + packedSelectList(dialect(), read) + " from fatrns" + where(condition) +
                              R"(order by fatrns."date", ref_no, auto_e_no)",
                          "ledger_cur");
    if (!lines)
        return std::nullopt;
    return unpacked(std::move(*lines), read);
}

bool hasRunningBalance(const LedgerQuery& query)
{
    // A running balance means something only when both sides are listed, because one side alone
    // would drift away from the real balance. The books "JB" and "BL" have none either.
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
    AccountLedger ledger{ResultSet(lineColumns)};
    if (!query.isBook) {
        // The opening is that of a day within the chosen year, because the stored opening comes
        // from that year's ledgers. For a year from 1 April, a period that begins on 10 March
        // opens as on 1 April.
        const QDate day = std::clamp(query.period.from, state()._fi_st_dt, state()._fi_ed_dt);
        ledger.opening = storedOpening(masterRowOf(query.name)) + movedBefore(query.name, {day, day});
    }
    // The opening is set before the lines are read, so that a failed read still returns it.
    auto posted = readLines(query);
    if (!posted)
        return ledger;

    ledger.lines = std::move(*posted);
    // The places are worked out once, as indexes into a copy of the columns, which saves a search
    // by name for each cell of a long ledger.
    const Columns read = ledger.lines.columns();
    const auto placeOf = [&](const char* name) { return findColumn(read, name) - read.data(); };
    const auto [branch, debit, credit, balance] =
        std::array{placeOf("branch"), placeOf("dramount"), placeOf("cramount"), placeOf("bal_amt_a")};
    const ResultSet branchRows = requireRows("select br_code, branch from branch");
    // A line whose code is not among the branches gets an empty name.
    QHash<qint64, Value> branchNames;
    for (const Row& row : branchRows)
        branchNames.insert(row["br_code"].whole(), row["branch"]);

    const bool runsBalance = hasRunningBalance(query);
    for (Row& line : ledger.lines) {
        line.at(branch) = branchNames.value(line.at(branch).whole());
        // Amount and side must both be taken out before either cell is written, since `dramount`
        // still holds the amount and `cramount` the side. A line read as 500 and "Cr" ends with
        // nothing in `dramount` and 500 in `cramount`.
        const Money amount = line.at(debit).money();
        const bool isDebit = line.at(credit) == "Dr";
        line.at(debit) = isDebit ? amount : Money();
        line.at(credit) = isDebit ? Money() : amount;
        (isDebit ? ledger.debits : ledger.credits) += amount;
        // The totals already include this line, so the balance is the one after it. With an
        // opening of 1000, a Dr of 200 and then a Cr of 50 show 1200 and 1150.
        line.at(balance) = runsBalance ? ledger.closing() : Value();
    }
    // The declared kinds can change only now that every cell holds its final value; until here
    // `cramount` was declared as text and `branch` as a whole number.
    for (const char* name : {"dramount", "cramount", "branch"})
        ledger.lines.convertColumn(*findColumn(lineColumns, name));
    if (runsBalance) // else it stays empty
        ledger.lines.convertColumn(*findColumn(lineColumns, "bal_amt_a"));
    return ledger;
}

ResultSet counterLedgersOf(const ResultSet& lines)
{
    // Exact spellings are collected first, so the ordered set compares only a few values instead
    // of one for each line. It then sorts them and merges those that compare equal as values.
    QSet<QString> spellings;
    for (const Row& line : lines)
        spellings.insert(line["ref_desc"].text());
    std::set<Value> distinct(spellings.begin(), spellings.end());
    // Lines without a counter-ledger give no entry to choose.
    distinct.erase(Value());
    ResultSet names(Columns{{"ref_desc"}});
    for (const Value& name : distinct)
        names.append({{"ref_desc", name}});
    return names;
}

ResultSet sumsByCounterLedger(const ResultSet& lines)
{
    SumsByLedger sums;
    for (const Row& line : lines) {
        // The first use of a name creates its sums. Unlike in counterLedgersOf, lines with a blank
        // name are kept and get a row of their own.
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

    // The map sorts by month number, which would put January before April; this list keeps the
    // order of the dates.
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
        // Each month opens with what the one before it closed with. A month without lines has no
        // row, yet the chain holds, since nothing moved in it.
        month.opening = balance;
        balance = month.closing();
        // The C locale gives English month names whatever the workstation's language.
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
    // January to March belong to the calendar year in which the chosen year ends, the other months
    // to the one in which it begins. For April 2023 to March 2024, month 2 gives 1 to 29 February
    // 2024 and month 4 gives April 2023. The number must be from 1 to 12, or the dates are
    // invalid.
    const QDate first((month <= 3 ? state()._fi_ed_dt : state()._fi_st_dt).year(), month, 1);
    return {first, first.addMonths(1).addDays(-1)};
}

std::optional<ResultSet> cashFlowOf(const QString& ledger, const Period& period)
{
    // A counter-ledger is looked up among the ledgers of its line's year, which keeps the name that a later rename has
    // left on the line. The chosen year's ledgers take the days of no other year.
    std::vector<std::pair<QString, Sql>> yearsLedgers;
    std::vector<Sql> otherYears;
    for (const Row& year : UseTable("fin_year", {"fin_code <> ?", {state()._comp_path.toLongLong()}})) {
        // Only the first four characters count: a year whose text begins with 2022 runs from 1
        // April 2022 to 31 March 2023.
        const int beginning = year["fin_year"].text().left(4).toInt();
        const Sql days = onDays(R"("date")", QDate(beginning, 4, 1), QDate(beginning + 1, 3, 31));
        yearsLedgers.emplace_back(yearTable("mast", year["fin_code"].text()), days);
        otherYears.push_back(days);
    }
    // The chosen year takes every day that no other year claims, including days outside all the
    // years. Without other years there is nothing to exclude, and the condition stays empty.
    yearsLedgers.emplace_back(FinTable("mast"), otherYears.empty() ? Sql() : "not" + Sql::any(otherYears));

    Balances bySubGroup;
    for (const auto& [ledgers, days] : yearsLedgers) {
        const Sql lines =
            Sql::all({keyIs("ac_desc", ledger), onDays(R"("date")", period.from, period.to), days, userBranches()});
        // Summing by counter-ledger before the join leaves one row for each name to match. The
        // join is an inner one, so a `ref_desc` that is no ledger of that year adds to no
        // sub-group.
        const Sql byCounterLedger =
            "select ref_desc, sum(" + signedAmount() + ") as net from fatrns" + where(lines) + "group by ref_desc";
        const auto nets = RunOnSql("select mast.grsubdesc, sum(flow.net) as net from (" + byCounterLedger +
                                       (") as flow join " + ledgers + " as mast") +
                                       "on mast.ac_desc = flow.ref_desc group by mast.grsubdesc",
                                   "ledger");
        if (!nets)
            return std::nullopt;
        // A sub-group that occurs in several years is added up into one net.
        for (const Row& subGroup : *nets)
            bySubGroup[subGroup["grsubdesc"]] += subGroup["net"].money();
    }

    ResultSet rows({{"grsubdesc", Kind::Text, 50}, {"dramount", Kind::Amount, 12}, {"cramount", Kind::Amount, 12}});
    // A net stands on one side only: 900 received and 200 paid give 700 in `dramount`.
    for (const auto& [subGroup, net] : bySubGroup)
        rows.append({{"grsubdesc", subGroup}, {"dramount", net.debitPart()}, {"cramount", net.creditPart()}});
    return rows;
}
