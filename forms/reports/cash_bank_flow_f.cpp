#include "forms/reports/list_steps.h"
#include "forms/reports/statement_screen.h"
#include "progs/reports/account_ledger.h"

/// Where the money of a cash or bank ledger came from and went to. It is opened with From, To, "ac_desc" and the
/// ledger.
class cash_bank_flow_f : public StatementScreen {
public:
    cash_bank_flow_f() : StatementScreen("Cash/Bank Flow", "Cash/Bank Flow") {}

private:
    QString title() const override { return argument(3).text(); }

    void build() override
    {
        grid = addGrid("Flow", {{"Particular", "grsubdesc", 50},
                                {"Inflow", "dramount", 24, Kind::Amount},
                                {"Outflow", "cramount", 24, Kind::Amount}});
        addButton("&Print", [this] {
            curpos = std::max(grid->currentLine(), 0);
            print("cash_bank_flow", grid->rows(), {{"_desc1", title()}});
        });
        addButton("Export to Exl.", [this] { saveToExcel(grid->rows(), spreadsheet::Format::XLS, grid); });
    }

    void compute() override
    {
        grid->setRows(ResultSet(grid->rows().columns()));
        const auto flow = cashFlowOf(title(), period());
        if (!flow)
            return;
        grid->setRows(*flow);
        grid->setTotals(
            {{"grsubdesc", "Total"}, {"dramount", flow->sum("dramount")}, {"cramount", flow->sum("cramount")}});
        grid->moveTo(curpos);
        grid->focus();
    }

    void revisited() override { recompute(); }

    DataGrid* grid = nullptr;
    int curpos = 0; ///< the current row at the last print
};

template std::unique_ptr<Screen> makeScreen<cash_bank_flow_f>();
