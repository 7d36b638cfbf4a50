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

/// A year before the chosen one keeps its lines under the names that it gave the banks, which a rename since has left.
struct FormerName {
    QString name;
    QDate first;
    QDate last;
    QString bank; ///< as the chosen year calls it
};

std::vector<FormerName> formerNames(const QStringList& banks)
{
    std::vector<FormerName> names;
    for (const Row& year : UseTable("fin_year", {"fin_year < ?", {state()._fin_year}})) {
        const int beginning = year["fin_year"].text().left(4).toInt();
        for (const QString& bank : banks) {
            const QString then = nameInYear(bank, year["fin_code"].text());
            if (!then.isEmpty() && !sameName(then, bank))
                names.push_back({then, QDate(beginning, 4, 1), QDate(beginning + 1, 3, 31), bank});
        }
    }
    return names;
}

/// Of whatever year: a cheque stays uncleared until the bank has it.
std::optional<ResultSet> unclearedLines(const QStringList& banks, QDate onDate)
{
    const std::vector<FormerName> former = formerNames(banks);
    std::vector<Sql> ofBanks{oneOf("ac_desc", {banks.begin(), banks.end()})};
    for (const FormerName& name : former)
        ofBanks.push_back(Sql::all({keyIs("ac_desc", name.name), onDays(R"("date")", name.first, name.last)}));
    const Sql condition = Sql::all({Sql::any(ofBanks), onDays(R"("date")", {}, onDate),
                                    Sql::any({"reco_dt is null", onDays("reco_dt", onDate.addDays(1), {})})});
    auto lines = RunOnSql(R"(select ref_no1, book_type, "date", chq_no, ac_desc, ref_desc, particular, amount, drcr)"
                          " from fatrns" +
                              where(condition) + R"(order by drcr, book_type, "date", ref_no1, auto_e_no)",
                          "bank_cur");
    if (lines) {
        for (Row& line : *lines) {
            const QDate day = line["date"].date();
            const auto bank = std::ranges::find_if(former, [&](const FormerName& name) {
                return sameName(line["ac_desc"].text(), name.name) && day >= name.first && day <= name.last;
            });
            if (bank != former.end())
                line["ac_desc"] = bank->bank;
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
        row["drcr"] = otherSide(line["drcr"].text());
        const Money amount = line["amount"].money();
        const bool isIssued = row["drcr"] == "Dr";
        (isIssued ? statement.issued : statement.deposited) += amount;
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
    statement.rows.removeIf([](const Row& row) { return row["type"].whole() != BankStatement::Uncleared; });
    statement.rows =
        statement.rows.selected({"ref_no1", "book_type", "date", "chq_no", "ref_desc", "particular", "amount", "drcr"});
    return statement;
}
