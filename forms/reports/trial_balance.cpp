/*
 * Shows the balances of the ledgers over a period in one grid. load() reads the ledgers into mast,
 * and compute() passes them to trialBalance() with the period and two of the switches, then fills
 * the grid. The print and the spreadsheet take their rows from that grid, so they follow the last
 * computation.
 */
#include "forms/reports/statement_screen.h"
#include "progs/reports/trial_balances.h"

/// Every ledger's opening, movement and closing over a period.
class trial_balance : public StatementScreen {
public:
    trial_balance() : StatementScreen("Trial Balance", "Trial Balance") {}

private:
    QString title() const override { return "Trial Balance"; }
    // compute() dereferences mast without a test, so it relies on this having returned true.
    bool load() override { return (mast = statementLedgers()).has_value(); }

    void build() override
    {
        grid = addGrid("Ledgers", balanceColumns("Particular"))->onChoose([this](const Row& row) {
            const Value& name = row["ac_desc"];
            // These two captions stand in the name column but are not ledgers, so choosing them
            // opens nothing.
            if (!name.isEmpty() && name != carriedForwardCaption && name != openingDifferenceCaption)
                openLedger(name);
        });
        group({}, 3);
        bal_only = addSwitch("&With Balance Only");
        op_bal = addSwitch("With &Opening Balance");
        // compute() doesn't read this switch; it only goes along to the print layout as a value.
        cl_bal = addSwitch("Print &Closing Balance Only");
        addButton("&Print", [this] { printClosings(); });
        addExcelButton([this] { return grid->rows(); });
        addRefreshButton();
    }

    QStringList filters() const override
    {
        return filtersSet({bal_only}) + (op_bal->flag() ? QStringList() : QStringList{"Without Opening Balance"});
    }

    void compute() override
    {
        const auto rows =
            trialBalance(*mast, period(), {.withBalanceOnly = bal_only->flag(), .withOpeningBalance = op_bal->flag()});
        grid->setRows(rows.value_or(emptyTrialBalance()));
        if (rows)
            grid->setTotals(balanceTotals(*rows));
        grid->focus();
    }

    void printClosings() const
    {
        const auto hasClosing = [](const Row& row) {
            // One filled side is enough: a row with a debit of 500 and no credit is printed, and a
            // row with neither is left out.
            return !row["dr_amount"].isEmpty() || !row["cr_amount"].isEmpty();
        };
        print("trial_balance", grid->rows().filtered(hasClosing), {{"_desc", title()}, {"cl_bal", cl_bal->flag()}});
    }

    std::optional<ResultSet> mast;
    DataGrid* grid = nullptr;
    Field* bal_only = nullptr;
    Field* op_bal = nullptr;
    Field* cl_bal = nullptr;
};

template std::unique_ptr<Screen> makeScreen<trial_balance>();
