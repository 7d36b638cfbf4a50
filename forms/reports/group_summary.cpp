/*
 * Works out the balances of the ledgers in one sub-group and shows them in a grid with total
 * lines. The base class runs load before each compute, so mast is read anew for every computation.
 * compute passes its result through showRows, which also serves the dropping of rows, so the grid
 * and its totals stay in step. Choosing a row opens that ledger for the same period, and printing
 * adds up the rows that the grid holds at that moment.
 */
#include "forms/reports/net_balance.h"
#include "forms/reports/statement_screen.h"
#include "progs/funcpr/amount_texts.h"
#include "progs/reports/trial_balances.h"

#include <QElapsedTimer>

/// The ledgers of one sub-group. It is opened with the sub-group and then the period.
class group_summary : public StatementScreen {
public:
    group_summary() : StatementScreen("Group Summary", "Group Summary") {}

private:
    QString subGroup() const { return argument(0).text(); }
    QString title() const override { return subGroup(); }
    Period period() const override { return {argument(1).date(), argument(2).date()}; }

    bool load() override
    {
        mast = statementLedgers(keyIs("grsubdesc", subGroup()));
        if (!mast)
            stopAfterFailure();
        return true;
    }

    void build() override
    {
        list = addGrid("Ledgers", balanceColumns("Paritcular"))
                   ->onChoose([this](const Row& row) {
                       // compute returns to this line, so F5 after a visit to a ledger leaves the
                       // clerk at the same place.
                       lastOpened = list->currentLine();
                       openLedger(row["ac_desc"]);
                   })
                   ->onDropRows([this](ResultSet left) { showRows(std::move(left)); });
        list->widget()->setToolTip("Press F5 for Refresh");
        // There are no figures yet: the empty summary gives the total lines their columns, and the
        // two captions stand where the closing amounts will go.
        showTotals("Dr Amount", "Cr Amount", emptyGroupSummary());

        group({}, 3);
        bal_only = addSwitch("&With Balance Only");
        op_bal = addSwitch("With &Opening Balance");
        cl_bal = addSwitch("Print &Closing Balance Only");
        addButton("&Print", [this] { printSummary(); });
        addButton("E&xport to Exl.", [this] {
            exportToExcel(list->rows(), {spreadsheet::Format::XL5, "Save to Excel", "Save"});
            list->moveTo(0);
        });
        onKey(Qt::Key_F5, [this] { recompute(); });
    }

    // The other two switches change the print and not the figures, so bal_only alone is named.
    QStringList filters() const override { return filtersSet({bal_only}); }

    void compute() override
    {
        QElapsedTimer timer;
        timer.start();
        auto rows = groupSummary(subGroup(), *mast, period(), bal_only->flag());
        if (!rows)
            return list->setRows(emptyGroupSummary());
        showRows(std::move(*rows));
        list->moveTo(lastOpened);
        // The time covers the summing and the showing but not load, which has run before. 65,000
        // milliseconds show as "1.05", one minute and five seconds.
        showStatus("Total Time Taken : " + QTime(0, 0).addMSecs(int(timer.elapsed())).toString("m.ss"));
    }

    void showRows(ResultSet rows)
    {
        // The sum and the totals are taken first, because rows is then moved into the grid and
        // must not be read after that.
        const Money closing = rows.sum("cl_bal");
        showTotals(debitText(closing), creditText(closing), rows);
        list->setRows(std::move(rows));
    }

    void showTotals(const QString& debit, const QString& credit, const ResultSet& rows)
    {
        const Row totals = balanceTotals(rows);
        ResultSet lines(totals.columns());
        lines.appendFrom(totals);
        lines.append({{"ac_desc", "Closing Balance"},
                      {"o_dr_amt", ""},
                      {"o_cr_amt", ""},
                      {"dr_amt", ""},
                      {"cr_amt", ""},
                      {"dr_amount", debit},
                      {"cr_amount", credit}});
        list->setTotalLines(lines);
    }

    void printSummary() const
    {
        const Money opening = list->rows().sum("op_bal");
        const Money closing = list->rows().sum("cl_bal");
        // With a closing sum of -250, _dr_cbal stays empty and _cr_cbal gets -250, sign included;
        // a sum of 0 goes to _dr_cbal. op_bal picks the layout, while cl_bal is handed to it as a
        // value.
        print(op_bal->flag() ? "summary_w_op_bal" : "summary", list->rows(),
              {{"_desc", subGroup()},
               {"cl_bal", cl_bal->flag()},
               {"by_month", false},
               {"has_net", true},
               {"_dr_obal", netDebit(opening)},
               {"_cr_obal", netCredit(opening)},
               {"_dr_cbal", netDebit(closing)},
               {"_cr_cbal", netCredit(closing)}});
    }

    /// A net balance has its text on its own side, and none on the other.
    static QString debitText(Money net) { return ReturnInDrCR(net.debitPart()); }
    static QString creditText(Money net) { return ReturnInDrCR(-net.creditPart()); }

    std::optional<ResultSet> mast;
    DataGrid* list = nullptr;
    int lastOpened = 0;
    Field* bal_only = nullptr;
    Field* op_bal = nullptr;
    Field* cl_bal = nullptr;
};

template std::unique_ptr<Screen> makeScreen<group_summary>();
