/*
 * Records what a branch issues to vehicles, where one voucher may serve several of them. Each
 * vehicle is checked against the transporter in the head as of the voucher date. savecheck()
 * calculates the amounts first, then tests the lines, and asks for the stock last; the base class
 * moves the stock out after the save.
 */
#include "forms/stock/stock_voucher.h"
#include "progs/accounts/chart.h"
#include "progs/fleet/vehicles.h"

/// Items that a branch gives out to vehicles, charged to their transporter when it names one.
class sales_f : public StockVoucher {
public:
    sales_f() : StockVoucher("Stock Issue", "sales", "SI", Flow::Out) {}

private:
    void build() override
    {
        AddUserDet("Stock Issue");

        group("Issue", 3);
        number = unique(addWhole("Voucher No", "vouch_no")->described({}));
        addVoucherDate("Voucher Date");
        branch = addBranch("Branch", "br_code");
        transporter = addCombo("Transporter", "tran_name", ledgersOf(stockSubGroup::transporters).orTyped())->wide(2);
        total = addAmount("Total Amount", "total")->onLeave([this] { calc_amt(); });
        searchBy({number, date, transporter, branch});

        addItemLines();
        vehicle = lines->addVehicle("Vehicle No.", "veh_no", {.moreColumns = {"tran_name"}});
        vehicle->sized(13)->onValue([this] {
            // A cab that has changed hands since keeps the issues that its old transporter was charged.
            if (!vehicle->vehicle() || (holdsStoredValue(*vehicle) && holdsStoredValue(*transporter)))
                return true;
            // The owner's name is turned into the ledger valid on the voucher date before it is
            // compared. An empty transporter is compared too, so it fits only a vehicle for which
            // ledgerOfDay() gives no name either.
            const QString owner = (*vehicle->vehicle())["tran_name"].text();
            return sameName(ledgerOfDay(owner, date->date()), transporter->text()) ||
                   vehicle->refuse("Vehicle is not for this transporter");
        });
        addItemCells("Item");
        lines->addWhole("KM", "km")->notNegative(invalidReading);
        lines->addText("Remarks", "remarks");
        qty = lines->addAmount("Qty.", "qty")->sized(9)->onLeave([this] { calc_amt(); });
        rate = lines->addAmount("Rate", "rate")->sized(10)->onLeave([this] { calc_amt(); });
        lines->addAmount("Amount", "amount")->shownOnly();
    }

    void calc_amt() override
    {
        lines->changeLines([](ResultSet& all) {
            // The amount always follows from the two figures: 3 at 150 gives 450.
            for (Row& line : all)
                line["amount"] = line["qty"].money().times(line["rate"].money());
        });
        // A figure typed into the total doesn't last, as leaving that field comes back here and
        // puts the sum in its place.
        total->setValue(itemLines().sum("amount"));
    }

    bool savecheck() override
    {
        calc_amt();
        // A line without a vehicle is passed over, whereas one with a vehicle needs an item, a
        // quantity and a rate.
        if (!CHECKEMPTY({number, date, branch}) || !MyLocate(number) ||
            !lines->checkLines([this](const Row&) { return vehicle->isEmpty() || isLineComplete(); }))
            return false;
        if (lines->linesWith("veh_no").empty())
            return vehicle->refuse("Please Enter Items");
        // The stock is checked in either case. An issue that names no transporter may total zero;
        // one that is charged to a transporter may not.
        return isInStock() && (transporter->isEmpty() || total->money().isPositive() || qty->refuse("Invalid Amount."));
    }

    bool isLineComplete()
    {
        return item->isEmpty() ? askFor(item, "Item Code can't be left blank.") : hasQuantityAndRate();
    }

    bool isInStock()
    {
        // What the stored issue took goes back to its own branch, and is of no help at another.
        const ResultSet givenBack = isNewOrChanged(branch) ? ResultSet() : storedLines();
        // With 2 left in stock and 5 on the stored issue, an edit at the same branch may take up
        // to 7. If the branch was changed, only the new branch's own stock counts.
        const auto shortage = firstShortage(branch->whole(), itemLines(), givenBack);
        return !shortage || qty->refuse("Invalid Qty in Item : " + shortage->item_code +
                                        ". Current Stock is : " + shortage->available.text());
    }

    Postings postings(const Row& issue, const ResultSet& items) const override
    {
        // The postings get a single vehicle, that of the first line, even if the issue has
        // several. Without lines a blank row stands in and the number is empty.
        return stockIssuePostings(issue, items.firstOrBlank()["veh_no"].text());
    }

    Field* number = nullptr;
    Field* branch = nullptr;
    Field* transporter = nullptr;
    VehicleField* vehicle = nullptr;
};

template std::unique_ptr<Screen> makeScreen<sales_f>();
