/*
 * Shows closing balances in three pairs of columns, for ledgers, sub-groups and groups, within one
 * grid. load() fetches the ledgers and the group_sh table, and compute() turns both into rows for
 * the period. The kind of a row then decides where drillDown() leads and whether the print flags
 * it as part of a total.
 */
#include "forms/reports/statement_screen.h"
#include "progs/reports/trial_balances.h"

/// The closing balances by head, sub-group and ledger.
class trial_balance_group : public StatementScreen {
public:
    trial_balance_group() : StatementScreen("Trial Balance Group Wise", "Trial Balance Group Wise") {}

private:
    QString title() const override { return "Trial Balance"; }

    bool load() override
    {
        mast = statementLedgers();
        // The second table is fetched only once the ledgers are there, and mast alone decides
        // whether the load succeeded.
        if (mast)
            group_sh = UseTable("group_sh");
        return mast.has_value();
    }

    void build() override
    {
        GridColumns columns{{"Particular", "desc", 30}};
        addSides(columns, "Closing Balance\nLedger", "ac_dr_amt", "ac_cr_amt");
        addSides(columns, "Closing Balance\nSub Group", "sg_dr_amt", "sg_cr_amt");
        addSides(columns, "Closing Balance\nGroup", "dr_amount", "cr_amount");
        grid = addGrid("Groups", columns)
                   ->styledBy(styleOf)
                   ->onChoose([this](const Row&) { drillDown(); }, DataGrid::Chosen::ByEnter);
        detailed = addSwitch("&Detailed");
        addButton("&Show", [this] { drillDown(); });
        addButton("&Print", [this] { printGroups(); });
        addExcelButton([this] {
            // The selection fixes the order of the spreadsheet's columns, which puts the sub-group
            // amounts before the ledger amounts, unlike the grid.
            return grid->rows().selected(
                {"desc", "sg_dr_amt", "sg_cr_amt", "ac_dr_amt", "ac_cr_amt", "dr_amount", "cr_amount"});
        });
        addRefreshButton();
    }

    static CellStyle styleOf(const Row& row, const QString& column)
    {
        if (column != "desc")
            return {};
        // A row with only sg_dr_amt at 700 is bold and coloured, one with only ac_dr_amt at 700 is
        // neither, and one with only dr_amount is bold without colour.
        return {.bold = row["ac_dr_amt"].isEmpty() && row["ac_cr_amt"].isEmpty(),
                .colour = row["sg_dr_amt"].isEmpty() && row["sg_cr_amt"].isEmpty() ? QColor() : subGroupColour};
    }

    void compute() override
    {
        const auto rows = trialBalanceByGroup(*mast, group_sh, period(), detailed->flag());
        grid->setRows(rows.value_or(emptyTrialBalanceByGroup()));
        if (rows) {
            grid->setTotals(
                {{"desc", "Total"}, {"dr_amount", rows->sum("dr_amount")}, {"cr_amount", rows->sum("cr_amount")}});
        }
        grid->focus();
    }

    void drillDown() const
    {
        const Row* row = grid->currentRow();
        // There may be no current row, and the button can be pressed on a blank one. Heads and
        // computed rows pass this test but match neither kind below, so nothing opens for them.
        if (!row || (*row)["desc"].isEmpty())
            return;
        if (kindOf(*row) == RowKind::SubGroup)
            openSubGroup((*row)["desc"]);
        else if (kindOf(*row) == RowKind::Ledger)
            openLedger((*row)["desc"]);
    }

    void printGroups() const
    {
        ResultSet rows = grid->rows();
        // The flag column goes into the local rows for the layout's use and is not part of what
        // the grid shows.
        rows.addColumn({"in_total", Kind::Flag},
                       [](const Row& row) { return kindOf(row) == RowKind::Head || kindOf(row) == RowKind::Computed; });
        print("trial_balance_group", std::move(rows), {{"_desc", title()}});
    }

    std::optional<ResultSet> mast;
    ResultSet group_sh;
    DataGrid* grid = nullptr;
    Field* detailed = nullptr;
};

template std::unique_ptr<Screen> makeScreen<trial_balance_group>();
