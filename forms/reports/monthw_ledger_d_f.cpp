/*
 * Shows the opening, the movement and the closing of a ledger by month, and leads from a month to
 * its postings. compute fills the grid, with an empty set if no result comes back, and printMonths
 * works from those rows.
 */
#include "forms/reports/net_balance.h"
#include "forms/reports/statement_screen.h"
#include "progs/reports/account_ledger.h"

/// A ledger month by month. It is opened with From, To, "ac_desc" and the ledger.
class monthw_ledger_d_f : public StatementScreen {
public:
    monthw_ledger_d_f() : StatementScreen("Month Wise Ledger", "Month Wise Ledger Report") {}

private:
    QString title() const override { return argument(3).text(); }

    void build() override
    {
        GridColumns columns{{"Paritcular", "ac_desc", 20}};
        // The amount columns share their width and kind, so the loop adds both and the list gives
        // heads and names alone.
        for (const GridColumn& amount : GridColumns{{"Opening Balance\nDr Amt", "op_dr_amt"},
                                                    {"Opening Balance\nCr Amt", "op_cr_amt"},
                                                    {"Debit", "dr_amt"},
                                                    {"Credit", "cr_amt"},
                                                    {"Closing Balance\nDr Amt", "dr_amount"},
                                                    {"Closing Balance\nCr Amt", "cr_amount"}})
            columns.push_back({amount.head, amount.name, 20, Kind::Amount});
        grid = addGrid("Months", columns)->onChoose([this](const Row& row) {
            // m_no has no column in the grid but comes along in the row. The dates passed on are
            // those of the month in the chosen year, not those of period().
            const Period month = monthOfChosenYear(int(row["m_no"].whole()));
            openDirectly("ledger_dwise_f", {month.from, month.to, "ac_desc", title()});
        });
        closingOnly = addSwitch("Print &Closing Balance Only");
        addButton("&Print", [this] { printMonths(); });
    }

    void compute() override { grid->setRows(monthWiseLedgerOf(title(), period()).value_or(ResultSet())); }

    void printMonths() const
    {
        const bool cl_bal = closingOnly->flag();
        // Months that close at 0 may be left out, so the last one printed need not be the ledger's balance.
        const Money closing = grid->rows().empty() ? Money() : grid->rows().back()["cl_bal"].money();
        // Suppose the last two months close at 500 and 0 and the switch is ticked: the month at 0
        // is left out, yet _dr_cbal is 0 and not 500. group_summary prints with the "summary"
        // layout too, but passes by_month as false.
        print(cl_bal ? "summary" : "summary_m_dr_cr",
              grid->rows().filtered([&](const Row& month) { return !cl_bal || !month["cl_bal"].isEmpty(); }),
              {{"_desc", title()},
               {"cl_bal", cl_bal},
               {"by_month", true},
               {"has_net", !grid->rows().empty()},
               {"_dr_cbal", netDebit(closing)},
               {"_cr_cbal", netCredit(closing)}});
    }

    DataGrid* grid = nullptr;
    Field* closingOnly = nullptr;
};

template std::unique_ptr<Screen> makeScreen<monthw_ledger_d_f>();
