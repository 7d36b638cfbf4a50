/*
 * Turns a voucher and its lines into totals and double-entry postings for the five books, and can
 * turn stored postings back into lines. The books differ only by data: the account kind decides
 * whether lines are set against the voucher's own ledger or against each other, and the receipt
 * flag flips the sign of the amount. Only recoverLines touches the database; the rest works on
 * rows already in memory.
 */
#include "progs/accounts/vouchers.h"

#include "progs/funcpr/row_builders.h"
#include "progs/funcpr/stored_rows.h"

namespace {

Money totalOn(const char* side, const ResultSet& lines)
{
    return lines.filtered([&](const Row& line) { return line["drcr"] == side; }).sum("amount");
}

QString firstAccountOn(const char* side, const ResultSet& lines)
{
    // A side without lines gives an empty name, so a one-sided journal still gets its postings,
    // with a blank counter ledger.
    const Row* line = lines.find("drcr", side);
    return line ? (*line)["ac_desc"].text() : QString();
}

} // namespace

const std::vector<VoucherBook>& VoucherBook::all()
{
    // Built once and never changed, so the pointers that find() hands out stay good.
    static const std::vector<VoucherBook> books{{"CP", "Cash Payment", Account::Cash},
                                                {"CR", "Cash Receipt (F6)", Account::Cash, true},
                                                {"BP", "Bank Payment (F7)", Account::Bank},
                                                {"BR", "Bank Receipt (F8)", Account::Bank, true},
                                                {"JB", "Journal Book (F9)", Account::None}};
    return books;
}

const VoucherBook* VoucherBook::find(const QString& book_type)
{
    const auto found =
        std::ranges::find_if(all(), [&](const VoucherBook& book) { return sameName(book.book_type, book_type); });
    return found == all().end() ? nullptr : &*found;
}

Money netDebit(const ResultSet& lines)
{
    return totalOn("Dr", lines) - totalOn("Cr", lines);
}

Money voucherAmount(const VoucherBook& book, const ResultSet& lines)
{
    // A balanced journal nets to 0, so its Dr total stands for its amount.
    if (book.isJournal())
        return totalOn("Dr", lines);
    // A receipt with Cr 500 and Dr 20 has a net debit of -480, which is shown as 480.
    return book.isReceipt ? -netDebit(lines) : netDebit(lines);
}

Postings voucherPostings(const VoucherBook& book, const Row& voucher, const ResultSet& lines)
{
    Postings postings;
    for (const Row& line : lines) {
        // Any side other than "Dr" is posted as a credit.
        const bool isDebit = line["drcr"] == "Dr";
        Posting posting{.date = voucher["date"].dateTime(),
                        .book_type = book.book_type,
                        .particular = line["particular"].text(),
                        .chq_no = voucher["chq_no"].text(),
                        .chq_dt = voucher["chq_dt"].date(),
                        .ref_no = voucher["ref_no"].whole(),
                        .veh_no = line["veh_no"].text(),
                        .bill_no = line["bill_no"].text(),
                        .br_code = voucher["br_code"].whole()};
        if (book.isJournal()) {
            posting.count = 1;
            posting.ledger = line["ac_desc"].text();
            // With Dr Rent 300, Cr Owner 200 and Cr Tax 100, the counter ledgers are Owner, Rent
            // and Rent: the first account on the opposite side, whatever the amounts.
            posting.counterLedger = firstAccountOn(isDebit ? "Cr" : "Dr", lines);
            (isDebit ? posting.debit : posting.credit) = line["amount"].money();
        } else { // the book's own ledger comes first, on the other side
            // A cash payment with the line Dr Rent 300 credits the voucher's cash ledger with 300,
            // against Rent.
            posting.ledger = voucher["ac_desc"].text();
            posting.counterLedger = line["ac_desc"].text();
            (isDebit ? posting.credit : posting.debit) = line["amount"].money();
        }
        postings.push_back(std::move(posting));
    }
    return postings;
}

Links linksAfterEdit(const Row& before, const ResultSet& linesBefore, const Row& after, const ResultSet& linesAfter)
{
    const auto sameLine = [](const Row& one, const Row& other) {
        return agreeIn({"ac_desc", "drcr", "amount"}, one, other);
    };
    // Lines are compared pair by pair, so one that is added, removed or moved drops the links; a
    // changed particular or vehicle does not.
    const bool unchanged =
        agreeIn({"ref_no", "date", "ac_desc"}, before, after) && std::ranges::equal(linesBefore, linesAfter, sameLine);
    return unchanged ? Links::Keep : Links::Drop;
}

bool recoverLines(const VoucherBook& book, const Row& voucher)
{
    const QString table = FinTable(book.linesTable());
    // Outside the journal, the postings to the voucher's own ledger are left out, as they mirror
    // the lines and are not lines themselves.
    const Sql posted = Sql::all({keyIs("ref_no1", documentKey(book.book_type, voucher["ref_no"].whole())),
                                 keyIs(R"("date")", voucher["date"]),
                                 book.isJournal() ? Sql() : Sql("ac_desc <> ?", {voucher["ac_desc"]})});
    return unitOfWork([&] {
        if (anyRow(table, keyIs("ref_no", voucher["ref_no"]))) // recovered at another workstation meanwhile
            return true;
        return AddInSubRecord(
            table, requireRows("select ref_no, ac_desc, particular, veh_no, bill_no, drcr, amount from fatrns" +
                               where(posted) + "order by auto_e_no"));
    });
}
