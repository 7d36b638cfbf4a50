#include "progs/fleet/reposting.h"

#include "progs/fleet/posting_rules.h"
#include "progs/funcpr/posting_engine.h"

#include <set>

namespace {

bool confirmed(int documents, const QString& what)
{
    return askYesNo("Are you sure wants to Update " + QString::number(documents) + what);
}

bool isPosted(const Reposting& request, const QString& book, qint64 number)
{
    return anyRow("fatrns", Sql::all({keyIs("ref_no1", documentKey(book, number)),
                                      onDays(R"("date")", request.from, request.to)}));
}

bool repostReceipt(const Reposting& request, const Row& receipt)
{
    const qint64 number = receipt["voucher_no"].whole();
    const DateTime date = receipt["voucher_dt"].dateTime();
    return (request.onlyUnposted && isPosted(request, hireBook::receipt, number)) ||
           postAgain({number, hireBook::receipt, date}, receiptPostings(receipt, InForce::issuedBy(date)));
}

bool repostEntry(const Reposting& request, const Row& entry)
{
    const qint64 number = entry["entry_no"].whole();
    const QDate day = entry["entry_dt"].date();
    if (request.onlyUnposted && isPosted(request, hireBook::rent, number))
        return true;
    ResultSet lines = CreateCursor(FinTable("rent_entry1"));
    return SubRecord(FinTable("rent_entry1"), lines, keyIs("entry_no", number)) &&
           postAgain({number, hireBook::rent, day}, rentPostings(number, day, entry["tot_amt"].money(), lines));
}

} // namespace

// Both read their documents again under the lock, since one may have been edited while the question was open.

bool repostReceipts(const Reposting& request, const QString& payment_type)
{
    const auto receipts = [&](const QString& columns, QDate from, QDate to) {
        return "select " + columns + " from " + FinTable("payment_receipt") +
               where(Sql::all({onDays("voucher_dt", from, to), equals("payment_type", payment_type)})) +
               orderBy("voucher_dt, voucher_no");
    };
    const auto chosen = RunOnSql(receipts("voucher_dt", request.from, request.to), "payment_receipt");
    if (!chosen || !confirmed(chosen->size(), " Payment Receipt Entries?"))
        return false;

    std::set<QDate> days;
    for (const Row& receipt : *chosen)
        days.insert(receipt["voucher_dt"].date());
    return std::ranges::all_of(days, [&](QDate day) {
        const Progress progress("Updating Payment Receipt of " + dateText(day) + " ...");
        return unitOfWork([&] {
            return std::ranges::all_of(requireRows(receipts("*", day, day)),
                                       [&](const Row& receipt) { return repostReceipt(request, receipt); });
        });
    });
}

bool repostRent(const Reposting& request)
{
    const Sql entries = "select entry_no, entry_dt, tot_amt from " + FinTable("rent_entry") +
                        where(onDays("entry_dt", request.from, request.to)) + orderBy("entry_dt, entry_no");
    const auto chosen = RunOnSql(entries, "rent_entry");
    if (!chosen || !confirmed(chosen->size(), " Rent Entries?"))
        return false;

    return unitOfWork([&] {
        return std::ranges::all_of(requireRows(entries), [&](const Row& entry) {
            const Progress progress("Updating Rent Entry of " + dateText(entry["entry_dt"].date()) + " ...");
            return repostEntry(request, entry);
        });
    });
}
