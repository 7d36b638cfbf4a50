/*
 * Reconciles the book balances of banks with what the banks themselves will state on a day.
 * statementOfAllBanks starts from each bank's closing balance in the books, takes back the lines
 * the bank has not yet cleared, and lists what remains with its sign turned round. bankStatementOf
 * runs the same calculation for one bank and keeps only the uncleared lines as rows, while the
 * totals still come from the whole.
 */
#include "progs/reports/bank_statement.h"

#include "progs/accounts/chart.h"
#include "progs/funcpr/balances.h"
#include "progs/reports/line_lists.h"

namespace {

ResultSet noRows()
{
    return ResultSet({{"type", Kind::Whole, 1},
                      {"ref_no1", Kind::Text, 12},
                      {"book_type", Kind::Text, 2},
                      {"date", Kind::Date},
                      {"chq_no", Kind::Text, 30},
                      {"ac_desc", Kind::Text, 80},
                      {"ref_desc", Kind::Text, 80},
                      {"particular", Kind::Text, 254},
                      {"amount", Kind::Amount, 12},
                      {"drcr", Kind::Text, 2}});
}

/// Of whatever year: a cheque stays uncleared until the bank has it. Another year's lines are under the name that
/// it gives the bank, and are shown under the bank's name of today.
std::optional<ResultSet> unclearedLines(const QStringList& banks, QDate onDate)
{
    std::vector<Sql> ofBanks;
    std::vector<std::pair<OtherName, QString>> former;
    for (const QString& bank : banks) {
        ofBanks.push_back(linesOfEveryYear(bank));
        for (const OtherName& name : namesInOtherYears(bank))
            former.emplace_back(name, bank);
    }
    // A line is uncleared if it has no clearing date or one after the day. On 31 March, a cheque
    // cleared on 2 April is still listed, but one cleared on 31 March is not.
    const Sql condition = Sql::all({Sql::any(ofBanks), onDays(R"("date")", {}, onDate),
                                    Sql::any({"reco_dt is null", onDays("reco_dt", onDate.addDays(1), {})})});
    auto lines = RunOnSql(R"(select ref_no1, book_type, "date", chq_no, ac_desc, ref_desc, particular, amount, drcr)"
                          " from fatrns" +
                              where(condition) + R"(order by drcr, book_type, "date", ref_no1, auto_e_no)",
                          "bank_cur");
    if (!lines)
        return lines;
    for (Row& line : *lines) {
        const QDate day = line["date"].date();
        for (const auto& [name, bank] : former) {
            // The name alone is not enough: it stands for this bank only on the days for which it
            // is given.
            if (sameName(line["ac_desc"].text(), name.name) && day >= name.first && day <= name.last)
                line["ac_desc"] = bank;
        }
    }
    return lines;
}

} // namespace

BankStatement statementOfAllBanks(const QStringList& banks, QDate onDate)
{
    BankStatement statement{onDate, noRows()};
    std::map<Value, Money> funds; // what each bank holds, once its uncleared lines are taken back
    for (const QString& bank : banks) {
        const Money balance = funds[bank] = GiveOpBal(onDate, bank, Balance::Closing);
        statement.rows.append({{"type", int(BankStatement::BookBalance)}, {"ac_desc", bank}, {"amount", balance}});
        statement.inBooks += balance;
    }

    // If this fails, the caller gets the book balances with `isComplete` still false.
    const auto lines = unclearedLines(banks, onDate);
    if (!lines)
        return statement;
    statement.isComplete = true;
    if (lines->empty()) {
        statement.rows.append({{"type", int(BankStatement::Uncleared)}});
        return statement;
    }

    for (const Row& line : *lines) {
        Row& row = appendConverted(statement.rows, line);
        row["type"] = int(BankStatement::Uncleared);
        // The bank sees each line from the other side, so a cheque issued, Cr in the books, is
        // shown as Dr. With 1000 in the books, 500 issued and 200 deposited, the bank holds 1300,
        // stated as -1300.
        row["drcr"] = otherSide(line["drcr"].text());
        const Money amount = line["amount"].money();
        const bool isIssued = row["drcr"] == "Dr";
        (isIssued ? statement.issued : statement.deposited) += amount;
        // This finds the right bank only because unclearedLines has already put today's name on
        // the line.
        funds[line["ac_desc"]] += isIssued ? amount : -amount;
    }
    for (const QString& bank : banks) {
        if (!funds[bank].isZero())
            statement.rows.append(
                {{"type", int(BankStatement::BankBalance)}, {"ac_desc", bank}, {"amount", -funds[bank]}});
    }
    return statement;
}

BankStatement bankStatementOf(const QString& bank, QDate onDate)
{
    BankStatement statement = statementOfAllBanks({bank}, onDate);
    // The rows must be filtered first, because the selection below drops `type`.
    statement.rows.removeIf([](const Row& row) { return row["type"].whole() != BankStatement::Uncleared; });
    statement.rows =
        statement.rows.selected({"ref_no1", "book_type", "date", "chq_no", "ref_desc", "particular", "amount", "drcr"});
    return statement;
}
