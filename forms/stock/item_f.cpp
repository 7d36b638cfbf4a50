/*
 * Maintains the items of a year, each with a line for every branch entered. stored_br remembers
 * the branch under which a line was read, and the checks on leaving the cell, on saving and on
 * removed lines all go by it, so that moved stock doesn't lose its branch. beforeSave() then
 * brings the lines up to the stock in the table and passes on a changed item code.
 */
#include "forms/stock/stock_lists.h"
#include "libs/screens/master_screen.h"
#include "progs/stock/stock_rule.h"

/// The year's items, each with its opening and its stock at the branches.
class item_f : public MasterScreen {
public:
    item_f()
        : MasterScreen("Item Master", {.tablename = "item",
                                       .tablenameinfy = true,
                                       .tableorderby = "item_code",
                                       .tablekeyfieldname = "item_code"})
    {
    }

private:
    void build() override
    {
        AddUserDet("Item Master");

        group("Item", 2);
        code = unique(addText("Item", "item_code")->described("Item Code")->required());
        const Field* description = addText("Item Desc.", "item_desc")->sized(30);
        addCombo("Category", "item_g", itemGroups())->described("Item Group")->required();
        addAmount("Price", "price")->notNegative("Invalid Entry");
        addText("Unit", "unit");
        searchBy({code, description});

        group("Stock at the Branches");
        itemt = addLines("Branches", {.tablename = "item1",
                                      .tablenameinfy = true,
                                      .link = "item_code",
                                      .storedWith = "br_code",
                                      .workColumns = {{"stored_br", Kind::Whole}},
                                      .isMergedAtSave = true});
        branch = itemt->addBranch("Branch", "br_code", BranchCheck::None)->onLeave([this] { return checkBranch(); });
        itemt->addAmount("Opening", "op_bal")->notNegative("Invalid Entry");
        itemt->addAmount("Stock", "qoh")->shownOnly();
        itemt->addAmount("ROL", "rol");
        itemt->growsWhen();
    }

    bool startEdit() override
    {
        itemt->changeLines([](ResultSet& rows) {
            for (Row& row : rows) {
                // Both columns keep the values as read, because op_bal and br_code can be
                // overtyped during the edit and the later checks need the old branch.
                row["op_bal_old"] = row["op_bal"];
                row["stored_br"] = row["br_code"];
            }
        });
        return true;
    }

    /// Refuses to give up the stock of the branch under which a row was read, once that stock has moved.
    bool mayLeave(const Value& br_code)
    {
        // The order matters: a line that was never stored passes at once, hasMovements() is asked
        // only for a stored branch, and the refusal is shown only when it finds some.
        return br_code.isEmpty() || !hasMovements(storedCode(), br_code.whole()) ||
               branch->refuse("The branch can't be changed: the item has purchases or issues there in this year.");
    }

    bool checkBranch()
    {
        const Value before = itemt->line()["stored_br"];
        // An unchanged branch needs no look at the movements. An empty cell passes, and a repeated
        // branch is refused on the later line: with 3, 5, 3 entered, the third line fails.
        return (before == branch->value() || mayLeave(before)) &&
               (branch->isEmpty() || !itemt->repeatsLineAbove(branch) || branch->refuse("Branch already entered."));
    }

    bool checkRemovedRows()
    {
        const ResultSet kept = itemt->lines();
        // Removing a line is harmless if its stored branch still stands on a kept line, as when
        // branch 4 is removed and entered again. Otherwise mayLeave() decides, and it lets a line
        // without a stored branch go.
        return std::ranges::all_of(itemt->allLines().filtered(LineGrid::isRemoved), [&](const Row& row) {
            return kept.find("br_code", row["stored_br"]) || mayLeave(row["stored_br"]);
        });
    }

    bool savecheck() override
    {
        return MasterScreen::savecheck() && itemt->checkLines([this](const Row&) { return checkBranch(); }) &&
               checkRemovedRows();
    }

    bool beforeSave() override
    {
        // The lines are read again at save time, so carryStockOver() gets the stock as it is now
        // and not as it was when the edit began. A new item has no stored lines and passes an
        // empty set.
        const ResultSet now = isediting() ? UseTable(FinTable("item1"), keyIs("item_code", storedCode())) : ResultSet();
        itemt->changeLines([&](ResultSet& rows) { carryStockOver(rows, now); });
        // Only an edit that changes the code reaches followItemCode(), which gets the old code
        // first and the new one second; if it returns false, so does this method.
        return isadding() || code->text() == storedCode() || followItemCode(storedCode(), code->text());
    }

    bool beforeDelete() override
    {
        // The search uses the stored code, since the field may hold one that was typed but not
        // saved.
        const Sql item = keyIs("item_code", storedCode());
        if (anyRow(FinTable("purchase1"), item))
            return refuse("Transaction Exsits in Stock Purchase. Access Denied");
        return !anyRow(FinTable("sales1"), item) || refuse("Transaction Exsits in Stock Issue. Access Denied");
    }

    QString logLine(Change change) const override
    {
        // An added item takes its description from the row just entered; for the other changes it
        // comes from the stored row.
        return "Item Master" + wordOf(change) + (change == Change::Added ? row() : stored())["item_desc"].text();
    }

    QString storedCode() const { return stored()["item_code"].text(); }

    Field* code = nullptr;
    LineGrid* itemt = nullptr;
    Field* branch = nullptr;
};

template std::unique_ptr<Screen> makeScreen<item_f>();
