/*
 * Records a supplier's bill, with or without a purchase order, and books it on saving. Taking an
 * order fills the item lines, and leaving a figure runs calc_amt(), which prices the lines and
 * then the total. savecheck() calculates once more before it judges, beforeSave() gives a new bill
 * its number, and afterSave() and undo() keep the order and the stock in step with the bill.
 */
#include "forms/stock/stock_voucher.h"
#include "progs/stock/purchases.h"

/// A supplier's bill for items that a branch has received.
class purchase_f : public StockVoucher {
public:
    purchase_f() : StockVoucher("Purchase Entry", "purchase", "PU", Flow::In) {}

private:
    void build() override
    {
        AddUserDet("Purchase Entry");
        askBeforeCancel();
        reloadListsOnF5();

        group("Bill", 3);
        const Field* number = addWhole("Voucher No", "vouch_no")->shownOnly();
        addVoucherDate("Date");
        date->onFreshValue([this] {
            // The invoice date starts out as the voucher date, but one already entered is kept.
            if (billDate->isEmpty())
                billDate->setValue(date->value());
        });
        branch = addBranch("Branch", "br_code");
        party = addCombo("Party Name", "ac_desc", ledgersOf(stockSubGroup::suppliers))->described({})->wide(2);
        order = addWhole("PO No.", "po_no")->onValue([this] { return checkOrder(); });
        order->onFreshValue([this] { return takeOrder(); });
        // The party is read when the list is asked for, so the orders offered are those of the
        // supplier chosen by then.
        order->pickFrom(
            {{{"PO No.", "po_no"}, {"Date", "po_dt"}}, "po_no", [this] { return openOrders(party->text()); }});
        account = addCombo("Purchase Account", "ref_desc", ledgersOf(stockSubGroup::purchaseAccounts));
        account->described({})->sized(28);
        billNumber = addText("Invo. No.", "invo_no")->described({});
        billDate = addDate("Invo. Date", "invo_dt")->described({});
        searchBy({number, date, party, billNumber, billDate, account});

        const auto recalculate = [this] { calc_amt(); };
        addItemLines();
        addItemCells("Item Code");
        lines->addText("Remarks", "remarks");
        qty = lines->addAmount("Qty.", "qty");
        rate = lines->addAmount("Rate", "rate");
        for (Field* figure : {qty, rate, lines->addAmount("Tax(%)", "tax_p")->sized(8)})
            figure->notNegative("Invalid Entry.")->onLeave(recalculate);
        amount = lines->addAmount("Amount", "amount")->onLeave([this] { return takeAmount(); });

        group("Remarks");
        addMemo("Notes", "notes", 4)->sized(50);
        groupBeside("Total");
        discount = addAmount("Discount", "discount")->onLeave(recalculate);
        roundOff = addAmount("Round", "round")->onLeave(recalculate);
        total = addAmount("Total Amount", "total")->described({})->shownOnly();
    }

    void calc_amt() override
    {
        lines->changeLines([](ResultSet& all) { std::for_each(all.begin(), all.end(), pricePurchaseLine); });
        // The lines must be priced before this sum. Amounts of 600 and 400 with a discount of 50
        // and a rounding of 0.50 give 950.50; a negative rounding lowers the total.
        total->setValue(itemLines().sum("amount") - discount->money() + roundOff->money());
    }

    bool takeAmount()
    {
        // Without a rate, the amount is worked back to one: 500 for a quantity of 4 gives 125.
        // With a rate present, nothing is derived from the amount and only the calculation runs.
        if (rate->isEmpty()) {
            const Money each = amount->money().dividedBy(qty->money());
            // A negative rate is refused here, before it gets into the line.
            if (each.isNegative())
                return amount->refuse("Invalid Entry.");
            rate->setValue(each);
        }
        calc_amt();
        return true;
    }

    bool checkOrder()
    {
        // An order is looked up among those of the party, so without a party the number can't be
        // judged and is cleared.
        if (party->isEmpty()) {
            order->clear();
            return order->refuse("Select Party Name First");
        }
        return isOrderOf(party->text(), order->whole()) || order->refuse("PO No not found.");
    }

    bool takeOrder()
    {
        // Confirming the unchanged order of a stored bill must not overwrite the lines as billed.
        // They are replaced only for a new or changed number, or when no item line is there.
        if (isNewOrChanged(order) || itemLines().empty()) {
            const auto ordered = orderLines(order->whole());
            if (!ordered)
                return false;
            lines->setLines(*ordered);
            // An order without lines is accepted, and a blank line is added so that there is still
            // one to type in.
            if (ordered->empty())
                lines->appendBlankLine();
        }
        calc_amt();
        return true;
    }

    bool savecheck() override
    {
        calc_amt();
        // Lines without an item are passed over here, so a blank last line does no harm; a bill
        // with nothing but such lines is refused further down.
        if (!CHECKEMPTY({date, branch, party, billNumber, billDate, account, total}) ||
            !lines->checkLines([this](const Row&) { return item->isEmpty() || hasQuantityAndRate(); }))
            return false;
        if (itemLines().empty())
            return item->refuse("Please enter items");
        // Zero is refused as well: lines of 100 with a discount of 100 and no rounding don't pass.
        return total->money().isPositive() || discount->refuse("Invalid Amount.");
    }

    bool beforeSave() override
    {
        // The number is drawn only when a new bill is saved, since its field can't be typed in; an
        // edited bill keeps the one it has.
        if (isadding())
            row()["vouch_no"] = GiveNewRecId(table(), "vouch_no");
        return StockVoucher::beforeSave();
    }

    Postings postings(const Row& bill, const ResultSet&) const override { return purchasePostings(bill); }
    // The order is stamped first, and if that fails the stock is not moved.
    bool afterSave() override { return stampOrder(row(), isNewOrChanged(order)) && StockVoucher::afterSave(); }
    // The stock goes back first, and then the order named in the stored bill is reopened, whatever
    // number the screen shows.
    bool undo() override { return StockVoucher::undo() && reopenOrder(stored()); }

    Field* branch = nullptr;
    Field* party = nullptr;
    Field* order = nullptr;
    Field* account = nullptr;
    Field* billNumber = nullptr;
    Field* billDate = nullptr;
    Field* amount = nullptr;
    Field* discount = nullptr;
    Field* roundOff = nullptr;
};

template std::unique_ptr<Screen> makeScreen<purchase_f>();
