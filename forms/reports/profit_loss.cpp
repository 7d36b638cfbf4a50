#include "forms/reports/two_sided_screen.h"

/// The result of the revenue accounts over a period, for all branches or for one.
class profit_loss : public TwoSidedScreen {
public:
    profit_loss() : TwoSidedScreen("Profit & Loss A/c", "Profit & Loss") {}

private:
    QString title() const override { return "Profit & Loss"; }
    Period period() const override { return StatementScreen::period().orChosenYear(); }

    bool load() override
    {
        grouping = readGrouping();
        return true;
    }

    void build() override
    {
        group({}, 3);
        branch = addBranch("Branch")->described("Branch")->onLeave([this] { recompute(); });
        addSideGrids("Expenses", "Incomes", Depth::SubGroups, DataGrid::Chosen::ByEnterOrDoubleClick);
        addButton("&Print", [this] { printSides("pl", PrintMode::Printer); });
    }

    void compute() override { showSides(profitAndLoss(grouping, period(), branch->whole()).value_or(TwoSides())); }

    Grouping grouping;
    Field* branch = nullptr;
};

template std::unique_ptr<Screen> makeScreen<profit_loss>();
