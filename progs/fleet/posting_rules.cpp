#include "progs/fleet/posting_rules.h"

#include "progs/accounts/chart.h"
#include "progs/core/financial_years.h"
#include "progs/fleet/card_number.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/funcpr/stored_rows.h"

namespace {

struct Transfer {
    QString debited;
    QString credited;
    Money amount;
};

/// A line of the chosen year names its ledger as the chosen year does. The driver and the issue carry a ledger's newest
/// name, so after a rename in a later year, which earlier years do not take, the chosen year knows it by its old one.
void withNamesOfTheChosenYear(Posting& posting, std::map<QString, QString>& known)
{
    for (QString* ledger : {&posting.ledger, &posting.counterLedger}) {
        auto [name, isNew] = known.try_emplace(ledger->toCaseFolded());
        if (isNew && !anyRow(FinTable("mast"), keyIs("ac_desc", *ledger)))
            name->second = nameBeforeLaterRename(*ledger);
        if (!name->second.isEmpty())
            *ledger = name->second;
    }
}

/// A line dated in another year than the chosen one counts in that year's balances, under the name that year gives its
/// ledger, which a rename there may have changed. So it takes that year's ledgers, as long as that year has them.
Postings withLedgersOfTheirDay(Postings postings)
{
    std::map<int, QString> codes; // a rent entry has a line for each cab, all of one day
    std::map<QString, QString> chosenYearNames;
    std::optional<bool> isRenamedLater; // only a later year can have renamed a ledger of the chosen year
    for (Posting& posting : postings) {
        const int beginning = yearBeginning(posting.date.date());
        const auto [known, isNew] = codes.try_emplace(beginning);
        if (isNew)
            known->second = codeOfYearBeginning(beginning);
        const QString& code = known->second;
        if (!posting.yearCode.isEmpty())
            continue;
        if (code.isEmpty() || code == state()._comp_path) {
            if (!isRenamedLater)
                isRenamedLater = !laterYears().empty();
            if (*isRenamedLater)
                withNamesOfTheChosenYear(posting, chosenYearNames);
            continue;
        }
        // That year may call the chosen year's ledger by another name.
        const QString ledgers = yearTable("mast", code);
        const auto nameThere = [&](const QString& ledger) {
            return anyRow(ledgers, keyIs("ac_desc", ledger)) ? ledger : nameInYear(ledger, code);
        };
        const QString ledger = nameThere(posting.ledger);
        const QString counter = posting.count == 2 ? nameThere(posting.counterLedger) : posting.counterLedger;
        if (!ledger.isEmpty() && !counter.isEmpty()) {
            posting.ledger = ledger;
            posting.counterLedger = counter;
            posting.yearCode = code;
        }
    }
    return postings;
}

/// The transfers of a receipt or a refund, leaving out those of no amount.
Postings postingsOf(const QString& book, const Row& voucher, const QString& narration,
                    const std::vector<Transfer>& transfers)
{
    Postings postings;
    for (const Transfer& transfer : transfers) {
        if (!transfer.amount.isZero()) {
            postings.push_back({.date = voucher["voucher_dt"].dateTime(),
                                .book_type = book,
                                .ledger = transfer.debited,
                                .counterLedger = transfer.credited,
                                .particular = narration,
                                .debit = transfer.amount,
                                .chq_no = voucher["cheque_no"].text(),
                                .ref_no = voucher["voucher_no"].whole(),
                                .veh_no = voucher["veh_no"].text(),
                                .br_code = voucher["br_code"].whole()});
        }
    }
    return postings;
}

QString narrationOf(const Row& receipt)
{
    if (!receipt["man_rec_no"].isEmpty())
        return "Rec.No.:" + receipt["man_rec_no"].text().trimmed();
    if (!receipt["credit_card_no"].isEmpty())
        return "Credit Card No. " + maskedCardNumber(receipt["credit_card_no"].text().trimmed());
    return {};
}

Transfer moneyReceived(const Row& receipt)
{
    return {receipt["ac_desc"].text(), receipt["driver"].text(), receipt["amount"].money()};
}

/// The receipt's lines, under the names that the receipt gives its ledgers.
Postings linesOfReceipt(const Row& receipt, bool isAlsoRent)
{
    const Value& type = receipt["payment_type"];
    if (type == paymentType::convenience)
        return {};
    const QString driver = receipt["driver"].text();
    const Money amount = receipt["amount"].money();

    std::vector<Transfer> transfers;
    if (type == paymentType::security)
        transfers.push_back({driver, fixedLedger::securityAdvance, amount});
    else if (type == paymentType::scheme && isAlsoRent)
        transfers.push_back({driver, fixedLedger::vehicleRental, amount});
    transfers.push_back(moneyReceived(receipt));
    transfers.push_back({fixedLedger::discount, driver, receipt["discount"].money()});
    return postingsOf(hireBook::receipt, receipt, narrationOf(receipt), transfers);
}

Postings postingsOfReceipt(const Row& receipt, bool isAlsoRent)
{
    return withLedgersOfTheirDay(linesOfReceipt(receipt, isAlsoRent));
}

/// A payment under the scheme is the day's rent when the cab's issue carries none, and only then: else the day is
/// charged by the rent entry, and would be charged twice.
bool isBookedAsRent(const Row& receipt, const InForce& rule)
{
    return receipt["payment_type"] == paymentType::scheme && isRentFree(receipt["veh_no"].text(), rule);
}

} // namespace

Postings rentPostings(qint64 entry_no, QDate day, Money total, const ResultSet& lines)
{
    Postings postings;
    const auto addSide = [&](Posting side) {
        side.count = 1;
        side.date = day;
        side.book_type = hireBook::rent;
        side.ref_no = entry_no;
        postings.push_back(std::move(side));
    };
    for (const Row& line : lines) {
        if (!line["veh_no"].isEmpty() && line["amount"].money().isPositive()) {
            addSide({.ledger = line["driver"].text(),
                     .counterLedger = fixedLedger::vehicleRental,
                     .debit = line["amount"].money(),
                     .veh_no = line["veh_no"].text()});
        }
    }
    addSide({.ledger = fixedLedger::vehicleRental, .counterLedger = "Vehicle Rent Entry", .credit = total});
    return withLedgersOfTheirDay(std::move(postings));
}

Postings receiptPostings(const Row& receipt, const std::optional<InForce>& rule)
{
    return postingsOfReceipt(receipt,
                             isBookedAsRent(receipt, rule.value_or(InForce::at(receipt["voucher_dt"].dateTime()))));
}

Postings editedReceiptPostings(const Row& receipt, const Row& stored, const ResultSet& storedLines)
{
    const bool isSameHire = agreeIn({"voucher_dt", "payment_type", "veh_no", "driver", "amount"}, receipt, stored);
    return isSameHire && areWhole(storedLines)
               ? postingsOfReceipt(receipt, storedLines.find("ac_desc", fixedLedger::vehicleRental) != nullptr)
               : receiptPostings(receipt);
}

bool narrateAgain(const Row& receipt)
{
    return RunOnSql(
        {R"(update fatrns set particular = ? where ref_no1 = ? and "date" = ?)",
         {narrationOf(receipt), documentKey(hireBook::receipt, receipt["voucher_no"].whole()), receipt["voucher_dt"]}});
}

bool postImportedReceipt(const Row& receipt, const QString& yearCode)
{
    Postings postings = linesOfReceipt(receipt, isBookedAsRent(receipt, InForce::at(receipt["voucher_dt"].dateTime())));
    for (Posting& posting : postings)
        posting.yearCode = yearCode;
    return postAll(yearCode.isEmpty() ? withLedgersOfTheirDay(std::move(postings)) : postings);
}

Postings refundPostings(const Row& refund)
{
    const QString driver = ledgerOfDay(refund["driver"].text(), refund["voucher_dt"].date());
    const Money amount = refund["amount"].money();
    return postingsOf(hireBook::refund, refund, "Security Refund",
                      {{fixedLedger::securityAdvance, driver, amount}, {driver, refund["ac_desc"].text(), amount}});
}

bool isRentFree(const QString& vehicle, const InForce& rule)
{
    const auto issue = issueInForce(vehicle, rule);
    return issue && isRentFree(*issue);
}

Money depositHeld(const QString& driver)
{
    const Sql net("select sum(case when drcr = 'Dr' then amount when book_type = ? then -amount else 0 end) as held"
                  " from fatrns",
                  {hireBook::refund});
    const Sql lines = Sql::all({linesOfEveryYear(driver), keyIs("ref_desc", fixedLedger::securityAdvance)});
    return ExecuteScaller(net + where(lines)).money().debitPart();
}
