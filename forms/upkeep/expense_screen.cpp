/*
 * Runs the screen of an expense voucher, with a debited head, a paying ledger, a bill and an
 * amount for each vehicle. build() calls addReference() and addLineColumns() at fixed places,
 * where the derived class puts in its own fields. The total cannot be typed: showTotal() sums it
 * from the lines, and savecheck() does so once more after they have passed.
 */
#include "forms/upkeep/expense_screen.h"

ExpenseScreen::ExpenseScreen(const Particulars& particulars)
    : DocumentScreen(particulars.caption, {.table = particulars.book.table,
                                           .order = particulars.order,
                                           .number = particulars.book.key,
                                           .book_type = particulars.book.book_type}),
      m_particulars(particulars)
{
}

void ExpenseScreen::build()
{
    const ExpenseBook& book = m_particulars.book;
    AddUserDet(m_particulars.caption);
    logAs(m_particulars.caption);
    askBeforeCancel();
    reloadListsOnF5();

    group("Voucher", 3);
    number = addWhole("Sl.No.", book.key)->described(m_particulars.numberDescription)->required();
    number->onValue([this] { return MyLocate(number); });
    date = addDate("Date", "dt")->required()->onLeave([this] { return withinYear(date); });
    addBranch("Branch", "br_code")->required();
    Field* head = addCombo("Dr. A/c", "ac_desc", ledgersWhere("veh_exp = 1"))->described("Party")->required()->wide();
    // In SQL a null is not equal to 0, so ledgers that carry no mark need the null test to be
    // offered. The debit list takes those marked 1, hence no ledger appears in both.
    const Sql paying = Sql::all({"veh_exp is null or veh_exp = 0", m_particulars.payingLedgers});
    creditor = addCombo("Cr. A/c", "ref_desc", ledgersWhere(paying))->described("In Head")->required()->wide();

    groupBeside("Bill", 2);
    bill = addText("Bill No.", "bill_no")->onValue([this] { return billIsNew(); });
    addDate("Bill Date", "bill_dt");
    addReference();
    total = addAmount("Total Amount", "tot_amt")->shownOnly();

    group();
    lines = addLines("Vehicles", {.tablename = book.linesTable(),
                                  .tablenameinfy = true,
                                  .link = book.key,
                                  .storedWith = "veh_no",
                                  .visibleRows = 13});
    lines->onRemoval([this] { showTotal(); });
    lines->addVehicle("Vehicle No.", "veh_no", {.restriction = keyIs("owned_by", "OWN"), .clearedByF1 = true});
    addLineColumns();
    // No handler is set here; a derived class can call showTotal() from its own, and a save sums
    // the lines in any case.
    amount = lines->addAmount("Amount", "amt");

    searchBy({number, date, head, creditor, total});
}

void ExpenseScreen::showTotal()
{
    // An amount on a line without a vehicle is left out: 700 with a vehicle and 300 without one
    // show 700.
    total->setValue(lines->linesWith("veh_no").sum("amt"));
}

bool ExpenseScreen::billIsNew()
{
    // The same bill number under another creditor is no duplicate.
    return !anotherRowHas(Sql::all({keyIs("ref_desc", creditor->text()), keyIs("bill_no", bill->text())})) ||
           bill->refuse("Bill no. already exsits");
}

bool ExpenseScreen::startAdd()
{
    row()["dt"] = QDate::currentDate();
    return DocumentScreen::startAdd();
}

bool ExpenseScreen::savecheck()
{
    // The date is proposed and may never have been visited. Posted outside the year, the voucher's entry could not
    // be found again by an edit or a delete.
    if (!DocumentScreen::savecheck() || !withinYear(date))
        return false;
    if (!lines->checkLines([this](const Row& line) { return line["veh_no"].isEmpty() || checkLine(); }))
        return false;
    if (lines->linesWith("veh_no").empty()) {
        lines->focus();
        return refuse("Please enter Vehicle & Items!");
    }
    if (isediting() && !MyLocate(number))
        return false;
    // Amounts may have changed since the total was last shown. Lines of 700 and -700 come to zero
    // and are refused.
    showTotal();
    return total->money().isPositive() || refuse("Invalid Amount.");
}
