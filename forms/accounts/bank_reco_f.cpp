/*
 * Lists the ledger lines of a bank or of a cheque and lets the operator enter the date on which
 * the bank cleared each. query() fills the grid through showLines(), which also works out both
 * totals. The dates are then typed line by line or set for the whole grid by updateAll(), and stay
 * in the grid until save() checks and stores them. save() hands over the lines with both the
 * entered and the stored date of each.
 */
#include "libs/screens/screen.h"
#include "progs/accounts/bank_reconciliation.h"
#include "progs/accounts/vouchers.h"

/// Records when the bank cleared the lines of its ledger.
class bank_reco_f : public Screen {
public:
    bank_reco_f() : Screen("Bank Reconcilation") {}

private:
    void build() override
    {
        AddUserDet("Bank Reconciliation");

        group("Lines to List", 5);
        bank = addCombo("Bank Name", {}, ledgersWhere("bank_acc = 1").orTyped());
        // A new bank empties the grid, so lines of the former bank can't be saved under the new
        // name.
        bank->sized(28)->onFreshValue([this] { showLines({}); });
        bank->onValue([this] { return bank->chosenRow() || bank->refuse("Please select from list."); });
        cheque = addText("Chq.No.")->sized(12);
        from = addDate("Start Dt.");
        to = addDate("End Dt.");
        addGroupButton("&Query", [this] { query(); });

        group();
        lines = addLineGrid("Lines",
                            {{"e_no"},
                             {"ref_no1"},
                             {"date", Kind::DateTime},
                             {"chq_no"},
                             {"ac_desc"},
                             {"ref_desc"},
                             {"drcr"},
                             {"amount", Kind::Amount},
                             {"side"},
                             {"reco_dt", Kind::Date},
                             {"stored_reco_dt", Kind::Date}},
                            16)
                    ->withoutRemoval();
        for (Field* cell : {lines->addText("Doc.No.", "ref_no1")->sized(11), lines->addDate("Date", "date"),
                            lines->addText("Cheque No.", "chq_no")->sized(11),
                            lines->addText("A/C Description", "ac_desc")->sized(24),
                            lines->addText("Ref. Description", "ref_desc")->sized(28),
                            lines->addAmount("Amount", "amount"), lines->addText("D/C", "side")->sized(4)})
            cell->shownOnly();
        cleared = lines->addDate("Reco. Dt.", "reco_dt")->onValue([this] { return isClearedInTime(lines->line()); });

        group({}, 3);
        clearedOn = addDate("Reco Dt.");
        debits = addAmount("Dr. Ttl.")->shownOnly()->sized(16);
        credits = addAmount("Cr. Ttl.")->shownOnly()->sized(16);

        addButton("&Update", [this] { updateAll([this](const Row&) { return clearedOn->date(); }); });
        addButton("Update &with V.Dt.", [this] { updateAll([](const Row& line) { return line["date"].date(); }); });
        addButton("&Save", [this] { save(); });
        addButton("Show &Voucher", [this] { showVoucher(); });
        addCloseButton();
    }

    // Whatever isn't "Dr" counts as credit, since credits are the total less the debits: 500 Dr
    // and 200 Cr sum to 700, and 700 - 500 leaves 200.
    void showLines(const ResultSet& rows)
    {
        lines->setLines(rows);
        debits->setValue(lines->lines([](const Row& line) { return line["side"] == "Dr"; }).sum("amount"));
        credits->setValue(lines->allLines().sum("amount") - debits->money());
    }

    bool hasBankOrCheque()
    {
        return !bank->isEmpty() || !cheque->isEmpty() || bank->refuse("Bank Name/Cheque No. can't be left blank");
    }

    bool isClearedInTime(const Row& line)
    {
        // Only the days are compared, so a line dated the 5th at 14:30 may clear on the 5th but
        // not on the 4th. An empty date passes, which leaves the line uncleared.
        return line["reco_dt"].isEmpty() || line["reco_dt"].date() >= line["date"].date() ||
               cleared->refuse("Reco. Date should be greater than Chq. Date");
    }

    void query()
    {
        // Emptied first, so that a refused or failed query doesn't leave the former lines on view.
        showLines({});
        const auto found =
            hasBankOrCheque() ? linesToClear({bank->text(), cheque->text(), from->date(), to->date()}) : std::nullopt;
        if (!found)
            return;
        showLines(*found);
        if (found->empty())
            from->refuse("No Record Found");
        else if (cheque->isEmpty())
            lines->focus();
        else
            clearedOn->focus();
    }

    void updateAll(const std::function<QDate(const Row&)>& dateOf)
    {
        if (!askYesNo("Are you sure wants to update?"))
            return;
        // Overwrites the date of every line, also where one was entered before. Nothing is checked
        // or stored here; save() does both.
        lines->changeLines([&](ResultSet& all) {
            for (Row& line : all)
                line["reco_dt"] = dateOf(line);
        });
    }

    void save()
    {
        if (!hasBankOrCheque() || !lines->checkLines([this](const Row& line) { return isClearedInTime(line); }) ||
            !saveClearingDates(lines->allLines()))
            return;
        // Levels the stored dates with those just saved, so a second save without a new query
        // doesn't start from outdated ones.
        lines->changeLines([](ResultSet& all) {
            for (Row& line : all)
                line["stored_reco_dt"] = line["reco_dt"];
        });
        lines->markSaved();
        DispMess("Entry Saved");
        bank->focus();
    }

    void showVoucher()
    {
        // The first two characters name the book and the number starts at the fourth: "CP-123"
        // gives "CP" and 123. Without a current line the text is empty.
        const QString document = lines->currentLine() < 0 ? QString() : lines->line()["ref_no1"].text();
        if (const VoucherBook* book = VoucherBook::find(document.left(2)))
            doform("books", {document.mid(3).toLongLong(), book->book_type, lines->line()["date"]});
    }

    mcombobox* bank = nullptr;
    Field* cheque = nullptr;
    Field* from = nullptr;
    Field* to = nullptr;
    LineGrid* lines = nullptr;
    Field* cleared = nullptr;
    Field* clearedOn = nullptr;
    Field* debits = nullptr;
    Field* credits = nullptr;
};

template std::unique_ptr<Screen> makeScreen<bank_reco_f>();
