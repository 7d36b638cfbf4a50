/*
 * Enters a retread party's bill, which takes a tyre only if it was sent to that party and is still
 * out. The trips are asked through retreads(), built afresh at each call from the party in the
 * heading and the bill under edit. The tests made when a tyre is entered are repeated by
 * checkLines() on save, and applyToTyres() then records the return.
 */
#include "forms/stock/tyre_bill.h"
#include "progs/stock/retreads.h"

/// A retread party's bill for the tyres that come back, which closes their rows of the history.
class tyre_r_f : public TyreBill {
public:
    tyre_r_f() : TyreBill("Tyre Retread Entry", "tyre_r", "tr_no", "TR") {}

private:
    void addCells() override
    {
        tyre = lines->addText("Tyre No.", "tyre_no")->capitals()->onValue([this] { return isPartysTyre(); });
        tyre->onFreshValue([this] { takeLastValue(); });
        tyre->pickFrom({{{{}, "tyre_no", 22}}, "tyre_no", [this] { return retreads().due(); }});
        lastValue = lines->addAmount("Last Value", "cur_value")->shownOnly();
        lines->growsWhen([](const Row& line) { return !line["tyre_no"].isEmpty() && !line["amount"].isEmpty(); });
    }

    Retreads retreads() const { return {party->text(), editedBill()}; }

    bool isPartysTyre()
    {
        const Retreads trips = retreads();
        if (!trips.wasSent(tyre->text()))
            return tyre->refuse("Tyre No. does not exists");
        return trips.isOut(tyre->text()) ||
               tyre->refuse("Tyre " + tyre->text() + " is not out with " + party->text() + ".");
    }

    void takeLastValue()
    {
        const ResultSet due = retreads().due();
        if (const Row* sent = due.find("tyre_no", tyre->text()))
            lastValue->setValue((*sent)["last_value"]);
    }

    bool isLineComplete()
    {
        // A zero or negative amount is refused like a blank one.
        if (!amount->money().isPositive())
            return amount->refuseInStatus("Amount can't be left blank");
        // The party may have been changed since the tyre was entered, so its trip is tested again.
        // The bill's date serves as the return date: a tyre sent on the 12th cannot come back on a
        // bill of the 10th.
        return isTyreListedOnce() && isPartysTyre() &&
               (!retreads().wasSentAfter(tyre->text(), date->date()) || date->refuse("Invalid Return Date."));
    }

    bool checkLines() override
    {
        return lines->checkLines([this](const Row&) { return tyre->isEmpty() || isLineComplete(); }) &&
               (!tyreLines().empty() || tyre->refuse("Please enter items"));
    }

    bool applyToTyres() override { return retreads().record(row(), tyreLines()); }
    // The stored bill is passed outright, because editedBill() is null unless an edit is under
    // way.
    bool beforeDelete() override { return Retreads(party->text(), &stored()).reopenAll() && TyreBill::beforeDelete(); }

    Field* lastValue = nullptr;
};

template std::unique_ptr<Screen> makeScreen<tyre_r_f>();
