/*
 * Turns an expense voucher into a ledger posting, and carries a stored document voucher's lines
 * over to vehicle1. Both kinds of voucher share the posting code: the book supplies the type and
 * the name of the number column, and a column that the voucher lacks is read as an empty value.
 * Postings are only handed back to the caller, while the document update writes to the database
 * itself.
 */
#include "progs/upkeep/expense_vouchers.h"

#include "progs/funcpr/posting_engine.h"

namespace {

/// Only document expenses have a cheque, and only vehicle expenses a challan.
Value valueIfAny(const Row& voucher, const char* column)
{
    return voucher.has(column) ? voucher[column] : Value();
}

QString narration(const Row& voucher)
{
    QString text;
    if (!voucher["bill_no"].isEmpty())
        text += "Agn. Bill No. " + voucher["bill_no"].text().trimmed() + u' ';
    if (const Value challan = valueIfAny(voucher, "cha_no"); !challan.isEmpty())
        text += " Agn. Challan No. " + challan.text().trimmed();
    // A bill number alone leaves a space at the end, and a challan alone one in front. With bill
    // 12 and challan 7 the text is "Agn. Bill No. 12  Agn. Challan No. 7", with two spaces inside.
    return text.trimmed();
}

} // namespace

Postings expensePostings(const ExpenseBook& book, const Row& voucher)
{
    const Posting posting{.date = voucher["dt"].date(),
                          .book_type = book.book_type,
                          .ledger = voucher["ac_desc"].text(),
                          .counterLedger = voucher["ref_desc"].text(),
                          .particular = narration(voucher),
                          .debit = voucher["tot_amt"].money(),
                          .chq_no = valueIfAny(voucher, "chq_no").text(),
                          .chq_dt = valueIfAny(voucher, "chq_dt").date(),
                          .ref_no = voucher[book.key].whole(),
                          .br_code = voucher["br_code"].whole()};
    return {posting};
}

bool updateDocumentDates(qint64 vd_no)
{
    // The ranking leaves one line for each vehicle and ch_type, so no vehicle1 row meets two. Of
    // lines ending 31 March and 30 June the June one gets place 1; on equal ends the later from_dt
    // does. Only this voucher's lines are ranked, and the dates already in vehicle1 are not
    // compared. A line without a matching vehicle1 row changes nothing.
    return RunOnSql({"update vehicle1"
                     " set dt = paid.from_dt, exp_dt = paid.to_dt, remarks = paid.remarks, amount = paid.amt"
                     " from (select veh_no, ch_type, from_dt, to_dt, remarks, amt, row_number() over"
                     " (partition by veh_no, ch_type order by to_dt desc, from_dt desc) as place from " +
                         FinTable(documentExpenses.linesTable()) +
                         " where vd_no = ?) as paid"
                         " where paid.place = 1 and paid.veh_no = vehicle1.veh_no and paid.ch_type = vehicle1.ch_type",
                     {vd_no}});
}
