#include "forms/stock/tyre_bill.h"
#include "progs/stock/tyre_history.h"

/// A retread party's bill for the tyres that come back, which closes their rows of the history.
class tyre_r_f : public TyreBill {
public:
    tyre_r_f() : TyreBill("Tyre Retread Entry", "tyre_r", "tr_no", "TR") {}

private:
    void addCells() override
    {
        tyre = lines->addText("Tyre No.", "tyre_no")->capitals()->onValue([this] { return takeTyre(); });
        tyre->pickFrom({{{{}, "tyre_no", 22}}, "tyre_no", [this] { return dueTyres(); }});
        lastValue = lines->addAmount("Last Value", "cur_value")->shownOnly();
        lines->growsWhen([](const Row& line) { return !line["tyre_no"].isEmpty() && !line["amount"].isEmpty(); });
    }

    ResultSet dueTyres() const { return retreadsDueFrom(party->text(), editedBill()); }

    bool isPartysTyre() { return wasSentTo(party->text(), tyre->text()) || tyre->refuse("Tyre No. does not exists"); }

    bool takeTyre()
    {
        if (!isPartysTyre())
            return false;
        const ResultSet due = dueTyres();
        if (const Row* sent = due.find("tyre_no", tyre->text()))
            lastValue->setValue((*sent)["last_value"]);
        return true;
    }

    bool isLineComplete()
    {
        if (!amount->money().isPositive())
            return amount->refuseInStatus("Amount can't be left blank");
        return isTyreListedOnce() && isPartysTyre();
    }

    bool checkLines() override
    {
        return lines->checkLines([this](const Row&) { return tyre->isEmpty() || isLineComplete(); }) &&
               (!tyreLines().empty() || tyre->refuse("Please enter items"));
    }

    bool applyToTyres() override { return closeRetreads(row(), tyreLines()); }
    bool undo() override { return reopenRetreads(stored()); }

    Field* lastValue = nullptr;
};

template std::unique_ptr<Screen> makeScreen<tyre_r_f>();
