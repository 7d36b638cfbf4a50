#include "forms/stock/tyre_bill.h"
#include "progs/funcpr/stored_rows.h"
#include "progs/stock/tyres.h"

/// A supplier's bill for new tyres, which brings them into the tyre master.
class tyre_p_f : public TyreBill {
public:
    tyre_p_f() : TyreBill("Tyre Purchase Entry", "tyre_p", "sl_no", "TP") {}

private:
    void addCells() override
    {
        make = addName("Tyre Make", "tyre_make");
        type = addName("Tyre Type", "tyre_type");
        pattern = lines->addCombo("Pattern", "pattern", fixedChoices(tyrePatterns));
        tyre = lines->addText("Tyre No.", "tyre_no")->capitals()->onValue([this] { return isOwnTyre(); });
        tyre->enabledWhen([this] { return !(isediting() && m_anyIssued); });
        lines->growsWhen(
            [this](const Row& line) {
                return std::ranges::none_of(lines->cells(),
                                            [&](Field* cell) { return line[cell->column()].isEmpty(); });
            },
            [this](Row& added, const Row& above) {
                // A stored tyre that an edit passes through proposes no copy of itself, which would hold up the save.
                if (isadding() || !isStoredAsItIs(above)) {
                    added.copyFrom(above);
                    added["tyre_no"] = "";
                }
            });
    }

    bool isStoredAsItIs(const Row& line) const
    {
        return std::ranges::any_of(storedLines(), [&](const Row& stored) {
            return agreeIn({"tyre_make", "tyre_type", "pattern", "tyre_no", "amount"}, stored, line);
        });
    }

    /// A free text, for which F1 offers those used before.
    Field* addName(const QString& caption, const QString& column)
    {
        const auto usedBefore = [column] { return boughtTyreNames(column); };
        return lines->addText(caption, column)->capitals()->pickFrom({{{{}, column, 22}}, column, usedBefore});
    }

    bool startEdit() override
    {
        m_anyIssued = !issuedTyres(stored()).isEmpty();
        return true;
    }

    bool isOwnTyre() { return !isAnothersTyre(tyre->text(), editedBill()) || tyre->refuse("Tyre No. already exists"); }

    bool isLineComplete()
    {
        if (type->isEmpty())
            return type->refuseInStatus("Tyre Type can't be left blank.");
        if (pattern->isEmpty())
            return pattern->refuseInStatus("Pattern can't be left blank.");
        if (tyre->isEmpty())
            return tyre->refuseInStatus("Tyre No can't be left blank.");
        return amount->isEmpty() ? amount->refuseInStatus("Amount can't be left blank") : isTyreListedOnce();
    }

    bool checkLines() override
    {
        if (!lines->checkLines([this](const Row&) { return make->isEmpty() || isLineComplete(); }))
            return false;
        if (lines->linesWith("tyre_make").empty())
            return make->refuse("Please enter items");
        // A line without a make has escaped the checks above, yet it creates its tyre.
        const ResultSet issued = isadding() ? ResultSet() : issuedLines(stored());
        return lines->checkLines([&](const Row&) {
            return tyre->isEmpty() || (isTyreListedOnce() && isOwnTyre() && keepsIssuedPrice(issued));
        }) && (isadding() || (keepsIssuedTyres(tyreLines()) && isBoughtBeforeIssued()));
    }

    /// An issued tyre's history starts from its price, which the later values and its charge follow.
    bool keepsIssuedPrice(const ResultSet& issued)
    {
        const Row* bought = issued.find("tyre_no", tyre->text());
        return !bought || (*bought)["amount"].money() == amount->money() || amount->refuse(tyreIssued);
    }

    bool keepsIssuedTyres(const ResultSet& kept) const
    {
        const auto isKept = [&](const QString& number) { return kept.find("tyre_no", number) != nullptr; };
        return std::ranges::all_of(issuedTyres(stored()), isKept) || refuse(tyreIssued);
    }

    /// A new date of the bill is its tyres' purchase date, before which none of their histories can start.
    bool isBoughtBeforeIssued()
    {
        const bool isRedated = date->date() != stored()["dt"].date();
        const auto issued = isRedated ? issuedBefore(stored(), date->date()) : std::nullopt;
        return !issued || date->refuse("Tyre " + issued->first + " was issued on " + dateText(issued->second) +
                                       ", before this date.");
    }

    bool applyToTyres() override { return recordBoughtTyres(row(), tyreLines(), editedBill()); }
    bool beforeDelete() override
    {
        return keepsIssuedTyres({}) && TyreBill::beforeDelete() && deleteBoughtTyres(stored());
    }

    Field* make = nullptr;
    Field* type = nullptr;
    Field* pattern = nullptr;
    bool m_anyIssued = false;
};

template std::unique_ptr<Screen> makeScreen<tyre_p_f>();
