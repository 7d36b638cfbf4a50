/*
 * Lists a party's bills with the payments matched to them, then the payments not yet fully
 * matched, and sums what is due by age. billSideOf first settles which side the party's bills are
 * on; the lines of that side are the bills and those of the other side the payments.
 * paymentReminderOf reads both, fills the rows through addBill and showPayment, and derives the
 * ageing from the finished rows. addLetterColumns later relies on the row layout that addBill
 * leaves.
 */
#include "progs/reports/payment_reminder.h"

#include "progs/accounts/chart.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/reports/line_lists.h"

#include <array>

namespace {

constexpr int referenceWidth = 12;
// The `type` of a payment on account. Rows of bills leave that column blank, and this is how the
// two are told apart later.
const QString onAccount = "O";

/// Documents are numbered afresh each year, so a line is known by its key together with its date.
using LineKey = std::pair<Value, Value>;
using Payments = std::map<LineKey, std::vector<Row>>;

// What is left of a bill or a payment after the adjustments recorded on its line.
Money unmatched(const Row& line)
{
    return line["amount"].money() - line["amt_adj"].money();
}

bool isWanted(const Row& bill, Bills bills)
{
    // A line adjusted beyond its amount is neither pending nor settled and appears only under All.
    return bills == Bills::All || (bills == Bills::Pending ? unmatched(bill).isPositive() : unmatched(bill).isZero());
}

QString billNumber(const Row& bill)
{
    if (!sameName(bill["ref_desc"].text(), fixedLedger::openingBalance))
        return bill["ref_no1"].text();
    // An opening bill numbered 17 is shown as "OP-17".
    return bill["bill_no"].isEmpty() ? "OPENING" : "OP-" + bill["bill_no"].text().trimmed();
}

/// "Dr" for a debtor; "Cr" for anybody else.
std::optional<QString> billSideOf(const QString& party)
{
    // The parenthesis opened here is closed where the text is used.
    const Sql itsSubGroup = "grsubdesc in (select grsubdesc from " + FinTable("mast") + where(keyIs("ac_desc", party));
    const auto debtors = RunOnSql("select grsubdesc from group_sh" +
                                      where(Sql::all({partySubGroups(), "code1 like 'A%'", itsSubGroup + ")"})),
                                  {});
    if (!debtors)
        return std::nullopt;
    return debtors->empty() ? "Cr" : "Dr";
}

Sql linesOfParty(const QString& party, const QString& side)
{
    // There is no first day, as a bill of an earlier year may still be open; the chosen year's
    // last day is the limit.
    return Sql::all(
        {linesOfEveryYear(party, "line"), keyIs("line.drcr", side), onDays(R"(line."date")", {}, state()._fi_ed_dt)});
}

std::optional<ResultSet> readLines(const Sql& condition, const QString& name)
{
    return RunOnSql(R"(select e_no, "date", ref_no1, ref_desc, bill_no, chq_no, amount, amt_adj from fatrns as line)" +
                        where(condition) + R"(order by "date", ref_no, auto_e_no)",
                    name);
}

std::optional<Payments> paymentsAgainst(const Sql& billLines)
{
    // Both joins compare number and date, since a number alone comes back in another year and
    // would match foreign lines.
    const auto links = RunOnSql(
        R"(select line.e_no, line."date", paid.ref_no1, paid."date" as paid_on, paid.chq_no, link.amount)"
        R"( from fatrns as line join fatrns1 as link on link.ref_no1 = line.e_no and link.no1_dt = line."date")"
        R"( join fatrns as paid on paid.e_no = link.ref_no2 and paid."date" = link.no2_dt)" +
            where(billLines) + R"(order by paid."date", paid.auto_e_no)",
        "pmt_cur");
    if (!links)
        return std::nullopt;
    Payments payments;
    for (const Row& link : *links)
        payments[{link["e_no"], link["date"]}].push_back(link);
    return payments;
}

void showPayment(Row& row, const Row& payment, QDate day, Money amount)
{
    row["ref_no"] = payment["ref_no1"].text().left(referenceWidth);
    row["ref_dt"] = day;
    row["chq_no"] = payment["chq_no"].text();
    row["ref_amt"] = amount;
}

// A bill of 1000 with payments of 300 and 200 takes two rows: the first has `bill_amt` 1000 and
// `ref_amt` 300, the second `ref_amt` 200 and `bal_amt` 500.
void addBill(ResultSet& rows, const Row& bill, const std::vector<Row>& payments)
{
    const Row heading{{"bill_no", billNumber(bill).left(referenceWidth)}, {"bill_dt", bill["date"]}};
    Money balance = bill["amount"].money();
    appendConverted(rows, heading)["bill_amt"] = balance;
    for (const Row& payment : payments) {
        // The first payment shares the bill's own row. Later ones repeat number and date but leave
        // `bill_amt` blank, which marks them as a continuation.
        if (&payment != &payments.front())
            appendConverted(rows, heading);
        showPayment(rows.back(), payment, payment["paid_on"].date(), payment["amount"].money());
        balance -= payment["amount"].money();
    }
    // Set once, on the bill's last row, so that adding up the column counts each bill once.
    rows.back()["bal_amt"] = balance;
}

QString ageingOf(const ResultSet& rows, QDate today)
{
    static constexpr std::array labels{"Under 15 Days:", "Under 30 Days:", "Under 45 Days:", "Under 60 Days:",
                                       "Under 75 Days:", "Over  75 Days:", "On A/c Pymts :"};
    constexpr qint64 daysPerLine = 15;
    constexpr qint64 oldest = 5;

    std::array<Money, labels.size()> sums;
    for (const Row& row : rows) {
        const qint64 age = row["bill_dt"].date().daysTo(today);
        if (row["type"] == onAccount)
            sums.back() += row["ref_amt"].money();
        else if (!row["bill_no"].isEmpty())
            sums.at(std::clamp<qint64>((age - 1) / daysPerLine, 0, oldest)) += row["bal_amt"].money().debitPart();
    }
    QStringList lines;
    for (size_t i = 0; i < labels.size(); ++i)
        lines << labels[i] + sums[i].text().rightJustified(12);
    return lines.join(u'\n');
}

} // namespace

ResultSet PaymentReminder::rowsDated(QDate from, QDate to) const
{
    // An empty date sets no limit on its end, and both days are included.
    return rows.filtered([&](const Row& row) {
        const QDate day = row["bill_dt"].date();
        return (from.isNull() || day >= from) && (to.isNull() || day <= to);
    });
}

QStringList addLetterColumns(ResultSet& rows)
{
    const auto isPayment = [](const Row& row) { return row["type"] == onAccount; };
    rows.addColumn({"section"}, [&](const Row& row) { return isPayment(row) ? "Payments on account" : "Bills"; });
    rows.addColumn({"billed_on", Kind::Date},
                   [&](const Row& row) { return isPayment(row) ? Value() : row["bill_dt"]; });
    rows.addColumn({"balance", Kind::Amount});
    for (int i = 0; i < rows.size(); ++i) {
        // The next row continues this bill if it is no payment on account and has no bill amount.
        const bool billGoesOn = i + 1 < rows.size() && !isPayment(rows[i + 1]) && rows[i + 1]["bill_amt"].isEmpty();
        if (isPayment(rows[i]))
            rows[i]["balance"] = -rows[i]["ref_amt"].money();
        else if (!billGoesOn || !rows[i]["bal_amt"].isEmpty())
            rows[i]["balance"] = rows[i]["bal_amt"];
    }
    return {"section", "billed_on", "balance"};
}

std::optional<PaymentReminder> paymentReminderOf(const QString& party, Bills bills, QDate today)
{
    const auto billSide = billSideOf(party);
    if (!billSide)
        return std::nullopt;
    const Sql billLines = linesOfParty(party, *billSide);
    const auto bill_cur = readLines(billLines, "bill_cur");
    // Each query runs only if the last one succeeded, so testing `on_ac_cur` covers all three.
    auto pmt_cur = bill_cur ? paymentsAgainst(billLines) : std::nullopt;
    const auto on_ac_cur = pmt_cur ? readLines(linesOfParty(party, otherSide(*billSide)), "on_ac_cur") : std::nullopt;
    if (!on_ac_cur)
        return std::nullopt;

    ResultSet rows({{"type", Kind::Text, 1},
                    {"bill_no", Kind::Text, referenceWidth},
                    {"bill_dt", Kind::Date},
                    {"bill_amt", Kind::Amount, 12},
                    {"ref_no", Kind::Text, referenceWidth},
                    {"ref_dt", Kind::Date},
                    {"chq_no", Kind::Text, 30},
                    {"ref_amt", Kind::Amount, 12},
                    {"bal_amt", Kind::Amount, 12}});
    Money net;
    for (const Row& bill : *bill_cur) {
        // A bill without payments gets an empty list from this lookup, which is why the map is not
        // const.
        const std::vector<Row>& payments = (*pmt_cur)[{bill["e_no"], bill["date"]}];
        if (isWanted(bill, bills))
            addBill(rows, bill, payments);
        // Counted for every bill, also those that the choice hides, so `net` does not depend on
        // `bills`. It is positive while the bills exceed the payments, whichever side they are on.
        net += bill["amount"].money();
        for (const Row& payment : payments)
            net -= payment["amount"].money();
    }
    for (const Row& payment : *on_ac_cur) {
        // Only the unmatched part is taken, because the matched part was already subtracted under
        // its bill.
        if (unmatched(payment).isPositive()) {
            Row& row = appendConverted(rows, {{"type", onAccount}, {"bill_dt", payment["date"]}});
            showPayment(row, payment, payment["date"].date(), unmatched(payment));
            net -= unmatched(payment);
        }
    }
    // Has to come before the rows are moved into the result.
    QString notes = ageingOf(rows, today);
    return PaymentReminder{std::move(rows), std::move(notes), billSide == "Dr", net};
}
