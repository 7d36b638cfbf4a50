/*
 * Keeps the tyre master: one tyre's data with the grid of its fittings and retreads, where the
 * value left by one row is the start of the next. Changes of value in the heading or the grid are
 * carried along this chain, savecheck() walks the rows in order, and beforeSave() copies the state
 * that the history yields into the tyre's own row. afterSave() charges the tyre from that same
 * row, so the state must be in place by then.
 */
#include "forms/stock/stock_lists.h"
#include "libs/screens/master_screen.h"
#include "progs/accounts/chart.h"
#include "progs/fleet/vehicles.h"
#include "progs/funcpr/posting_engine.h"
#include "progs/stock/tyre_charge.h"
#include "progs/stock/tyre_history.h"
#include "progs/stock/tyres.h"

/// A tyre, with its fittings and retreads from purchase to scrap.
class tyre_f : public MasterScreen {
public:
    tyre_f()
        : MasterScreen("Tyre Master", {.tablename = "tyre",
                                       .tableorderby = "tyre_no",
                                       .tablekeyfieldname = "tyre_no",
                                       .tablefilter = userBranches()})
    {
    }

private:
    void build() override
    {
        group("Tyre", 3);
        number = unique(addText("Tyre No.", "tyre_no")->described("Tyre No")->capitals());
        number->enabledWhen([this] { return !isFromBill(); });
        purchased = addDate("Purchase Dt.", "pur_dt")->described("Purchase Date");
        value = addAmount("Purchase Value", "pur_value")->notNegative("Invalid Entry.");
        value->onFreshValue([this] { startHistoryAt(value->money()); });
        const Field* supplier = addText("Purchase From", "ac_desc")->shownOnly()->wide(2);
        const Field* scrapped = addDate("Scrap Dt.", "scrap_dt");
        make = addText("Tyre Make", "tyre_make")->capitals();
        type = addText("Tyre Type", "tyre_type")->capitals();
        pattern = addCombo("Pattern", "pattern", fixedChoices(tyrePatterns));
        branch = addBranch("Branch", "br_code");
        transporter = addCombo("Transporter", "tran_name", ledgersOf(stockSubGroup::transporters).orTyped())->wide();
        searchBy({number, purchased, scrapped, value, supplier, make, type, pattern, branch, transporter});
        addHistory();
    }

    void addHistory()
    {
        group("Fittings and Retreads");
        tyret = addLines("History", {.tablename = "tyre1", .link = "tyre_no", .storedWith = "i_dt"});
        tyret->addDate("Issue Dt.", "i_dt");
        tyret->addVehicle("Vehicle No.", "veh_no")->sized(13);
        tyret->addCombo("Driver", "driver", namesFrom("driver", "driver", "working = 1"))->sized(16);
        tyret->addWhole("KM", "km")->notNegative(invalidReading);
        tyret->addAmount("Last Value", "last_value")->shownOnly();
        // Runs on leaving either value column, so a typed used value gives way to what usedValue()
        // answers for the line. The current value is then passed on to the rows below.
        const auto workOutValues = [this] {
            used->setValue(usedValue(tyret->line()));
            chainNewLines();
        };
        tyret->addAmount("Current Value", "cur_value")->onLeave(workOutValues);
        used = tyret->addAmount("Used Value", "used_value")->onLeave(workOutValues);
        const Field* party = tyret->addCombo("Retread Party", "ref_desc", ledgersOf(stockSubGroup::tyreParties));
        // A retread row is closed by the party's bill.
        tyret->addDate("Return Dt.", "ret_dt")->enabledWhen([party] { return party->isEmpty(); });
        // A further row comes only once the line has an issue date and either a vehicle or a
        // retread party. It starts at the value where the row above ended: a line left at a
        // current value of 6500 gives the next one a last value of 6500.
        tyret->growsWhen(
            [](const Row& line) {
                return !line["i_dt"].isEmpty() && !(line["veh_no"].isEmpty() && line["ref_desc"].isEmpty());
            },
            [](Row& added, const Row& above) { added["last_value"] = above["cur_value"]; });
        // The row below may have started from the value of the removed one, so the chain is worked
        // out again.
        tyret->onRemoval([this] { chainNewLines(); });
    }

    void chainNewLines()
    {
        tyret->changeLines([this](ResultSet& lines) { chainNewRows(lines, value->money()); });
    }

    // A tyre counts as billed when its stored row names a supplier. The test for editing comes
    // first, so that stored() is not read while adding.
    bool isFromBill() const { return isediting() && !stored()["ac_desc"].isEmpty(); }
    Control* entryStart() const override { return isFromBill() ? tyret : nullptr; }

    // Removed lines stay in the set and have to be skipped: with the first of three rows removed,
    // the second gets the purchase value. If no row is left, nothing is set.
    void startHistoryAt(Money purchaseValue)
    {
        tyret->changeLines([&](ResultSet& lines) {
            const auto first = std::find_if_not(lines.begin(), lines.end(), LineGrid::isRemoved);
            if (first != lines.end())
                (*first)["last_value"] = purchaseValue;
        });
    }

    bool startEdit() override
    {
        chainNewLines();
        return true;
    }

    // Turns a fault into a refusal at the cell it concerns. The fault must name a column of the
    // grid, since the result of the search is dereferenced as it is.
    bool passes(const std::optional<HistoryFault>& fault) const
    {
        return !fault || (*std::ranges::find(tyret->cells(), fault->column, &Field::column))->refuse(fault->message);
    }

    // Normalises a local set of the lines, so that savecheck() can ask for the resulting state
    // while the grid keeps the lines as they were entered.
    Row enteredState() const
    {
        ResultSet history = tyret->lines();
        normaliseHistory(history);
        return tyreState(history, value->money());
    }

    bool savecheck() override
    {
        chainNewLines();
        // One object serves all the lines, beginning with the purchase date, so they must reach it
        // in the order of the grid.
        HistoryCheck check(purchased->date());
        const ResultSet before = storedLines();
        // The tests stop at the first refusal. The charge comes last, as it is worked out from a
        // history that must have passed already, and it is left out for a tyre without a
        // transporter.
        return CHECKEMPTY({number, purchased, branch, make, type, pattern}) && keepsIssuedPrice() &&
               tyret->checkLines([&](const Row& line) {
                   return passes(check.next(line)) && passes(retreadBillFault(line, before));
               }) &&
               MyLocate(number) &&
               (transporter->isEmpty() ||
                (namesTheLatestLedger() && passes(chargeFault(enteredState(), firstDayOfTheBooks()))));
    }

    /// The tyre, which every year shares, names its transporter as the latest year does, so that a rename reaches it.
    bool namesTheLatestLedger() const
    {
        // A transporter that was left alone is not looked up, so other changes to the tyre can be
        // saved without this test.
        const QString why = isNewOrChanged(transporter) ? whyNotTheLatestName(transporter->text()) : QString();
        return why.isEmpty() || transporter->refuse(why);
    }

    /// Whichever document gave the price, the later values and the charge of an issued tyre follow it; and a tyre that
    /// a purchase bill bought takes its price from that bill alone, so that its transporter pays what it cost.
    bool keepsIssuedPrice() const
    {
        if (isadding() || value->money() == stored()["pur_value"].money())
            return true;
        // The stored lines are asked and not the grid's, so removing the fittings on the screen
        // does not free the price within the same edit.
        if (firstIssued(storedLines()).isValid())
            return value->refuse(tyreIssued);
        return stored()["ac_desc"].isEmpty() ||
               value->refuse("The purchase bill of " + number->text() + " gives its price. Access Denied");
    }

    bool beforeSave() override
    {
        // The grid is normalised before the save, so that the stored lines and the state copied
        // into the row agree. A changed number is then carried on from the stored row, which still
        // holds the old one.
        tyret->changeLines(normaliseHistory);
        row().copyFrom(enteredState());
        return isadding() || !isNewOrChanged(number) || followTyreNumber(stored(), number->text());
    }

    bool afterSave() override { return chargeTyre(row(), isediting() ? &stored() : nullptr); }
    bool beforeDelete() override { return removeTyreCharge(stored()); }

    Field* number = nullptr;
    Field* purchased = nullptr;
    Field* value = nullptr;
    Field* make = nullptr;
    Field* type = nullptr;
    Field* pattern = nullptr;
    Field* branch = nullptr;
    Field* transporter = nullptr;
    LineGrid* tyret = nullptr;
    Field* used = nullptr;
};

template std::unique_ptr<Screen> makeScreen<tyre_f>();
