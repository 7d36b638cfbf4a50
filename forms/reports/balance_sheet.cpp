#include "forms/reports/two_sided_screen.h"

/// Liabilities and assets at the period's end, and the transfer of their balances into the next year.
class balance_sheet : public TwoSidedScreen {
public:
    balance_sheet() : TwoSidedScreen("Balance Sheet", "Balance Sheet") {}

private:
    QString title() const override { return "Balance Sheet"; }
    QString busyText() const override { return "Processing....."; }
    /// Also for the group summary that a row leads to, which would take a From before the year.
    Period period() const override { return TwoSidedScreen::period().withoutEarlierYears(); }

    bool load() override
    {
        mast = balanceSheetLedgers();
        if (mast)
            grouping = readGrouping();
        return mast.has_value();
    }

    void build() override
    {
        addSideGrids("Liability", "Assets", Depth::Ledgers, DataGrid::Chosen::ByEnter);
        group();
        detailed = addSwitch("&Detailed");
        addButton("&Print", [this] { printSides("bs", PrintMode::Preview); });
        addExcelButton([this] { return sideBySide(); });
        addRefreshButton();
        addButton("&Transfer Opening Balance", [this] { transfer(); })
            ->widget()
            ->setToolTip("Transfer Opening Balance To Next Financial Year");
    }

    void compute() override
    {
        sheet = balanceSheet(*mast, grouping, period(), detailed->flag());
        showSides(sheet ? sheet->sides : TwoSides());
    }

    void transfer() const
    {
        if (!sheet)
            return DispMess("The balance sheet could not be computed. Press Refresh first.");
        if (askYesNo("Make sure that all user are closed. Continue?") &&
            askYesNo("All opening balance will be updated. Are sure wants to update?"))
            transferOpeningBalances(period());
    }

    std::optional<ResultSet> mast;
    Grouping grouping;
    std::optional<BalanceSheet> sheet; ///< nothing when the last computation failed
    Field* detailed = nullptr;
};

template std::unique_ptr<Screen> makeScreen<balance_sheet>();
