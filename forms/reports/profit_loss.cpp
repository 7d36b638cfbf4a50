/*
 * Computes the expenses and incomes of a period and shows them as two sides. load reads the
 * grouping anew before each compute, and leaving the branch box computes again.
 */
#include "forms/reports/two_sided_screen.h"

/// The result of the revenue accounts over a period, for all branches or for one.
class profit_loss : public TwoSidedScreen {
public:
    profit_loss() : TwoSidedScreen("Profit & Loss A/c", "Profit & Loss") {}

private:
    QString title() const override { return "Profit & Loss"; }
    // The base class asks for the period here as well, so the heading and the prints name the same
    // dates that compute uses.
    Period period() const override { return StatementScreen::period().orChosenYear(); }

    bool load() override
    {
        grouping = readGrouping();
        return true;
    }

    void build() override
    {
        group();
        branch = addBranch("Branch");
        branch->described("Branch")->onLeave([this] { recompute(); })->widget()->setMaximumWidth(320);
        addSideGrids("Expenses", "Incomes", Depth::SubGroups, DataGrid::Chosen::ByEnterOrDoubleClick);
        addButton("&Print", [this] { printAccount(); });
    }

    // Without a result an empty TwoSides is shown, so figures of an earlier branch do not stay
    // behind.
    void compute() override { showSides(profitAndLoss(grouping, period(), branch->whole()).value_or(TwoSides())); }

    void printAccount() const
    {
        // chosenRow is null when no branch is chosen, and the print then gets an empty text.
        const Row* chosen = branch->chosenRow();
        printSides("pl", PrintMode::Printer,
                   {{"branch", chosen ? "Branch : " + (*chosen)["branch"].text() : QString()}});
    }

    Grouping grouping;
    mcombobox* branch = nullptr;
};

template std::unique_ptr<Screen> makeScreen<profit_loss>();
