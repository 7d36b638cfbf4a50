/*
 * Builds the posting lines of saved receipts and rent entries again. A first query gives the count
 * for the question and the days to work through; each day's documents are then read afresh and
 * posted through the posting rules. The first failure ends the run, and the days finished before
 * it stay posted.
 */
#include "progs/fleet/reposting.h"

#include "progs/fleet/posting_rules.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/funcpr/turns.h"

#include <set>

namespace {

bool confirmed(int documents, const QString& what)
{
    return askYesNo("Are you sure wants to Update " + QString::number(documents) + what);
}

/// Numbers repeat each year, so only lines of the document's own date and time are its lines.
bool isPosted(const QString& book, qint64 number, const DateTime& date)
{
    return anyRow("fatrns", Sql::all({keyIs("ref_no1", documentKey(book, number)), keyIs(R"("date")", date)}));
}

/// Posts each day of the documents, whose first column is their date, in a unit of work of its own, saying so with
/// `saying` and the day.
bool dayByDay(const ResultSet& documents, const QString& saying, const std::function<bool(QDate)>& repost)
{
    // The set drops repeats and sorts, so three receipts of 2, 1 and 2 April make two units of
    // work, 1 April first.
    std::set<QDate> days;
    for (const Row& document : documents)
        days.insert(document.at(0).date());
    Turns turns;
    return std::ranges::all_of(days, [&](QDate day) {
        const Progress progress(saying + dateText(day) + " ...");
        turns.giveWay();
        return unitOfWork([&] { return repost(day); });
    });
}

// True also when the receipt is left alone, so the run goes on. The issue is looked up with
// issuedBy because a cab returned at 10:00 has no issue in force for a receipt of 10:05, and a
// scheme payment under a rent-free issue would then lose its rent line.
bool repostReceipt(const Reposting& request, const Row& receipt)
{
    const qint64 number = receipt["voucher_no"].whole();
    const DateTime date = receipt["voucher_dt"].dateTime();
    return (request.onlyUnposted && isPosted(hireBook::receipt, number, date)) ||
           postAgain({number, hireBook::receipt, date}, receiptPostings(receipt, InForce::issuedBy(date)));
}

bool repostEntry(const Reposting& request, const Row& entry)
{
    const qint64 number = entry["entry_no"].whole();
    const QDate day = entry["entry_dt"].date();
    if (request.onlyUnposted && isPosted(hireBook::rent, number, day))
        return true;
    ResultSet lines = CreateCursor(FinTable("rent_entry1"));
    // When the lines cannot be read, nothing may be posted: without them the rent postings would
    // be the credit of the total alone, with no driver debited.
    return SubRecord(FinTable("rent_entry1"), lines, keyIs("entry_no", number)) &&
           postAgain({number, hireBook::rent, day}, rentPostings(number, day, entry["tot_amt"].money(), lines));
}

} // namespace

// Both read their documents again under the lock, since one may have been edited while the question was open.

bool repostReceipts(const Reposting& request, const QString& payment_type)
{
    // One text serves the count and the daily reading, so both choose by the same conditions. The
    // first reading needs only the date, the second the whole row for the posting rules.
    const auto receipts = [&](const QString& columns, QDate from, QDate to) {
        return "select " + columns + " from " + FinTable("payment_receipt") +
               where(Sql::all({onDays("voucher_dt", from, to), equals("payment_type", payment_type)})) +
               orderBy("voucher_dt, voucher_no");
    };
    const auto chosen = RunOnSql(receipts("voucher_dt", request.from, request.to), "payment_receipt");
    // When nothing was found the question still comes, with 0, and a yes then answers true, as
    // there is no day that could fail.
    if (!chosen || !confirmed(chosen->size(), " Payment Receipt Entries?"))
        return false;

    return dayByDay(*chosen, "Updating Payment Receipt of ", [&](QDate day) {
        return std::ranges::all_of(requireRows(receipts("*", day, day)),
                                   [&](const Row& receipt) { return repostReceipt(request, receipt); });
    });
}

bool repostRent(const Reposting& request)
{
    const auto entries = [](QDate from, QDate to) {
        // The date must stay the first column, since dayByDay takes the days from there.
        return "select entry_dt, entry_no, tot_amt from " + FinTable("rent_entry") +
               where(onDays("entry_dt", from, to)) + orderBy("entry_dt, entry_no");
    };
    const auto chosen = RunOnSql(entries(request.from, request.to), "rent_entry");
    if (!chosen || !confirmed(chosen->size(), " Rent Entries?"))
        return false;

    return dayByDay(*chosen, "Updating Rent Entry of ", [&](QDate day) {
        return std::ranges::all_of(requireRows(entries(day, day)),
                                   [&](const Row& entry) { return repostEntry(request, entry); });
    });
}
