/*
 * Turns a saved purchase, stock issue or tyre bill into the single entry to be posted for it. The
 * functions only build the entry from the row and their arguments, and leave the posting to the
 * caller. A stock issue without a transporter gives an empty list.
 */
#include "progs/stock/stock_postings.h"

#include "progs/funcpr/posting_engine.h"

namespace {

QString againstBill(const Row& bill)
{
    return "Against Bill No. " + bill["invo_no"].text();
}

} // namespace

Postings purchasePostings(const Row& bill)
{
    // Blank notes give way to the bill's own number: an `invo_no` of 57 reads "Against Bill No.
    // 57".
    return {{.date = bill["date"].date(),
             .book_type = "PU",
             .ledger = bill["ref_desc"].text(),
             .counterLedger = bill["ac_desc"].text(),
             .particular = bill["notes"].isEmpty() ? againstBill(bill) : bill["notes"].text(),
             .debit = bill["total"].money(),
             .ref_no = bill["vouch_no"].whole(),
             .br_code = bill["br_code"].whole()}};
}

Postings stockIssuePostings(const Row& issue, const QString& firstVehicle)
{
    if (issue["tran_name"].isEmpty())
        return {};
    return {{.date = issue["date"].date(),
             .book_type = "SI",
             .ledger = issue["tran_name"].text(),
             .counterLedger = fixedLedger::purchaseStock,
             .particular = "Stock Issued to " + firstVehicle,
             .debit = issue["total"].money(),
             .ref_no = issue["vouch_no"].whole(),
             .br_code = issue["br_code"].whole()}};
}

Postings tyreBillPostings(const QString& book_type, qint64 number, const Row& bill)
{
    // The reference is the `number` passed in, while the text shows the `invo_no` of the row, so
    // the two can differ.
    return {{.date = bill["dt"].date(),
             .book_type = book_type,
             .ledger = fixedLedger::purchaseTyre,
             .counterLedger = bill["ac_desc"].text(),
             .particular = againstBill(bill),
             .debit = bill["tot_amt"].money(),
             .ref_no = number,
             .br_code = bill["br_code"].whole()}};
}
