#include "progs/stock/stock_postings.h"

#include "progs/funcpr/posting_engine.h"

namespace {

bool post(const Posting& entry)
{
    return AddTrans(entry) && AddTrans_E_no(documentKey(entry.book_type, entry.ref_no), entry.date);
}

QString againstBill(const Row& bill)
{
    return "Against Bill No. " + bill["invo_no"].text();
}

} // namespace

bool postPurchase(const Row& bill)
{
    return post({.date = bill["date"].date(),
                 .book_type = "PU",
                 .ledger = bill["ref_desc"].text(),
                 .counterLedger = bill["ac_desc"].text(),
                 .particular = bill["notes"].isEmpty() ? againstBill(bill) : bill["notes"].text(),
                 .debit = bill["total"].money(),
                 .ref_no = bill["vouch_no"].whole(),
                 .br_code = bill["br_code"].whole()});
}

bool postStockIssue(const Row& issue, const QString& firstVehicle)
{
    return issue["tran_name"].isEmpty() || post({.date = issue["date"].date(),
                                                 .book_type = "SI",
                                                 .ledger = issue["tran_name"].text(),
                                                 .counterLedger = fixedLedger::purchaseStock,
                                                 .particular = "Stock Issued to " + firstVehicle,
                                                 .debit = issue["total"].money(),
                                                 .ref_no = issue["vouch_no"].whole(),
                                                 .br_code = issue["br_code"].whole()});
}

bool postTyreCharge(const Row& tyre)
{
    return tyre["tran_name"].isEmpty() || post({.date = tyre["i_dt"].dateTime(),
                                                .book_type = "TI",
                                                .ledger = tyre["tran_name"].text(),
                                                .counterLedger = fixedLedger::purchaseTyre,
                                                .particular = "Against " + tyre["veh_no"].text(),
                                                .debit = tyre["cur_value"].money(),
                                                .ref_no = tyre["sl_no"].whole(),
                                                .br_code = tyre["br_code"].whole()});
}

bool postTyreBill(const QString& book_type, qint64 number, const Row& bill)
{
    return post({.date = bill["dt"].date(),
                 .book_type = book_type,
                 .ledger = fixedLedger::purchaseTyre,
                 .counterLedger = bill["ac_desc"].text(),
                 .particular = againstBill(bill),
                 .debit = bill["tot_amt"].money(),
                 .ref_no = number,
                 .br_code = bill["br_code"].whole()});
}
