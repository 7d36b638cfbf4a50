/*
 * Builds the bill screen that a tyre purchase and a retread share, and fixes the order in which a
 * save is checked and applied. build() lays out the heading, lets the derived class add its grid
 * columns through addCells(), and puts the amount last. On save, savecheck() tests the heading,
 * the date and the lines before it works out the total, and beforeSave() then has the derived
 * class apply the lines to the tyres.
 */
#include "forms/stock/tyre_bill.h"

#include "forms/stock/stock_lists.h"

TyreBill::TyreBill(const QString& caption, const QString& table, const QString& number, const QString& book_type)
    : DocumentScreen(caption, {.table = table, .order = "dt", .number = number, .book_type = book_type})
{
}

void TyreBill::build()
{
    group("Bill", 2);
    const Field* number = addWhole("Sl No", document.number)->shownOnly();
    date = addDate("Date", "dt")->described({})->onLeave([this] { return withinYear(date); });
    party = addCombo("Party Name", "ac_desc", ledgersOf(stockSubGroup::tyreParties))->described({})->sized(30);
    Field* invoice = addText("Invo. No.", "invo_no");
    // Only party and number together make a duplicate, so two parties may use the same bill
    // number.
    invoice->onValue([this, invoice] {
        return !anotherRowHas(Sql::all({keyIs("ac_desc", party->text()), keyIs("invo_no", invoice->text())})) ||
               invoice->refuse("Bill no. already exsits");
    });
    const Field* branch = addBranch("Branch", "br_code");
    total = addAmount("Total Amount", "tot_amt")->described({})->shownOnly();
    searchBy({number, date, party, invoice, branch});

    group("Tyres");
    lines = addLines(
        "Tyres",
        {.tablename = document.table + "1", .tablenameinfy = true, .link = document.number, .storedWith = "tyre_no"});
    addCells();
    amount = lines->addAmount("Amount", "amount")->onLeave([this] { addUp(); });
    // With no tyre left the total stands, so that Save asks for the tyres and not for a total.
    lines->onRemoval([this] { tyreLines().empty() ? void() : addUp(); });
}

void TyreBill::addUp()
{
    total->setValue(tyreLines().sum("amount"));
}

bool TyreBill::isTyreListedOnce()
{
    return !lines->repeatsLineAbove(tyre) || tyre->refuse("Tyre No. already entered.");
}

bool TyreBill::startAdd()
{
    row()["dt"] = QDate::currentDate();
    return DocumentScreen::startAdd();
}

bool TyreBill::savecheck()
{
    // Today, which is proposed, may lie in another year, where the bill's posting could never be found again.
    if (!CHECKEMPTY({date, party, total}) || !withinYear(date) || !checkLines())
        return false;
    // Summed afresh, because removing the last tyre leaves the old figure standing. Lines without
    // a tyre number do not count: 500 with a tyre and 300 without one come to 500.
    addUp();
    return total->money().isPositive() || amount->refuse("Invalid Amount.");
}

bool TyreBill::beforeSave()
{
    // The base goes first, so that no tyre is touched when it answers false.
    return DocumentScreen::beforeSave() && applyToTyres();
}

Postings TyreBill::postings(const Row& bill, const ResultSet&) const
{
    return tyreBillPostings(document.book_type, bill[document.number].whole(), bill);
}
