/*
 * Lists the postings of one ledger, or of one book, with their balances, and prints, exports or
 * opens them from there. compute asks accountLedgerOf for the lines and sums under the current
 * filters, moves the lines to the grid and keeps the sums in ledger, where printLines finds the
 * opening and closing balance. Searching, exporting and printing therefore work from the grid's
 * rows. curpos carries the line last opened or printed from over to the next compute.
 */
#include "forms/reports/list_steps.h"
#include "forms/reports/statement_screen.h"
#include "progs/accounts/chart.h"
#include "progs/funcpr/amount_texts.h"
#include "progs/reports/account_ledger.h"

/// The posting lines of a ledger or of a book, one by one. It is opened with From, To, "ac_desc" or "book_type",
/// the ledger or the book type, and a register's title.
class ledger_dwise_f : public StatementScreen {
public:
    ledger_dwise_f() : StatementScreen("Ledger Register", {}) {}

private:
    // The order must match the options of printed, since printLines compares these values with its
    // index.
    enum Printed { Both, Particular, CounterLedger };

    QString title() const override { return argument(3).text(); }
    QString logLine() const override { return "Account Ledger : " + title(); }
    bool isBook() const { return sameName(argument(2).text(), u"book_type"); }
    bool isRegister() const
    {
        // The codes count for books alone, so a ledger that happens to be called "JB" is no
        // register. from_to_f also opens "HC" and "RV", which are not listed here: for them Print
        // takes the "Ledger" layout, and _desc1 is the code and not the register's title.
        return isBook() && QStringList{"JB", "RI", "BL", "DN", "TR", "FR"}.contains(title(), Qt::CaseInsensitive);
    }

    void build() override
    {
        group();
        // compute casts the chosen index to Sides, so these options must stay in the order of that
        // enumeration.
        sides = addOptions("Entries", {"&All", "&Dr.Amt.", "&Cr.Amt"});
        sides->onChange([this] { recompute(); });
        groupBeside("Filters", 3);
        branch = addBranch("Branch", {}, BranchCheck::UsersOwn, "br_code");
        counterLedger = addCombo("Ref.A/c", {}, {[this] { return counterLedgers(); }, "ref_desc"});
        addGroupButton("&Query", [this] { recompute(); });
        onKey(Qt::Key_F5, [this] {
            if (leaveCurrent()) // a branch that was only typed has yet to pass its check
                recompute();
        });

        group();
        grid = addGrid("Lines", {{"Ref.No.", "ref_no1", 10},
                                 {"Date", "date", 11, Kind::Date},
                                 {"Ref.Account", "ref_desc", 22},
                                 {"Particular", "particular", 30},
                                 {"Vehicle No.", "veh_no", 13},
                                 {"Branch", "branch", 10},
                                 {"Chq.No.", "chq_no", 10},
                                 {"Dr.Amount", "dramount", 14, Kind::Amount},
                                 {"Cr.Amount", "cramount", 14, Kind::Amount},
                                 {"Daily Balance", "bal_amt_a", 17, Kind::Amount,
                                  [](const Value& balance) { return ReturnInDrCR(balance.money()); }}});
        grid->onChoose([this](const Row& line) { openDocument(line); });

        group("Balances", 2);
        opening = addText("Opening Balance")->sized(16)->shownOnly();
        closing = addText("Closing Balance")->sized(16)->shownOnly();
        groupBeside("Cheque", 2);
        cheque = addText("Chq.&No.")->sized(12);
        addGroupButton("Searc&h", [this] { findCheque(); });
        groupBeside();
        printed = addOptions("Narration", {"Print Both", "Print Particular", "Print Ref.A/c"});
        printed->setValue("Print Particular");

        addButton("&Print", [this] { printLines(isRegister() ? "Ledger_register" : "Ledger", grid->rows()); });
        addButton("Print &Register", [this] { printLines("Ledger_register", grid->rows()); });
        addButton("Daily Balance", [this] { printLines("Ledger_daily", grid->rows()); });
        addButton("Summary", [this] { printLines("Ledger_Summary", sumsByCounterLedger(grid->rows())); });
        addButton("Imprest Remarks", [this] { showImprestRemarks(); });
        addButton("Export to Exl.", [this] { exportLines(); });
    }

    // recompute stores this list, so a print made after a new choice but before Query still names
    // the filters that its lines were made with.
    QStringList filters() const override { return filtersSet({sides, branch, counterLedger}); }

    void compute() override
    {
        grid->setRows({}); // a long ledger is not held twice
        ledger = accountLedgerOf(
            {period(), isBook(), title(), static_cast<Sides>(sides->index()), branch->whole(), counterLedger->text()});
        // One blank line stands in for no postings. It keeps the last index used below at 0 or
        // above, and openDocument passes over it because it has no ref_no.
        if (ledger.lines.empty())
            ledger.lines.append();
        // The lines go to the grid and leave an empty set behind; the sums and closing() are still
        // read from ledger, both below and by later prints.
        grid->setRows(std::exchange(ledger.lines, {}));
        grid->setTotals({{"particular", "Total"}, {"dramount", ledger.debits}, {"cramount", ledger.credits}});
        opening->setValue(ReturnInDrCR(ledger.opening));
        closing->setValue(ReturnInDrCR(ledger.closing()));
        if (counterLedger->isEmpty()) // else the list stays, so that another can be chosen
            counterLedger->reload();
        // With 40 lines the first compute ends at index 39, the last one. Once curpos is set, its
        // line is used instead.
        grid->moveTo(curpos.value_or(grid->rows().size() - 1));
        grid->focus();
    }

    // The combo box is made before the grid, so names may be asked for while grid is still null;
    // the ledger.lines of that moment, still empty, are used then.
    ResultSet counterLedgers() const { return counterLedgersOf(grid ? grid->rows() : ledger.lines); }

    void openDocument(const Row& line)
    {
        static const std::map<Value, QString> screens{{"CP", "books"},
                                                      {"CR", "books"},
                                                      {"BP", "books"},
                                                      {"BR", "books"},
                                                      {"JB", "books"},
                                                      {"RE", "rent_entry_f"},
                                                      {"DR", "payment_receipt_f"},
                                                      {"SR", "security_refund_f"}};
        if (line["ref_no"].isEmpty())
            return;
        // Stored before the document opens, and also when its book type has no screen in the
        // table, so that the next compute comes back to this line.
        curpos = grid->currentLine();
        if (const auto screen = screens.find(line["book_type"]); screen != screens.end())
            doform(screen->second, {line["ref_no"], line["book_type"], line["date"]});
    }

    void findCheque()
    {
        if (cheque->isEmpty())
            return DispMess("Enter Cheuqe No.");
        const Row* line = grid->rows().find("chq_no", cheque->text());
        if (!line)
            return DispMess("Cheque No. not found");
        // find points at a row inside the grid's own set, so the distance from the first row is
        // the line's index: a match in the third row gives 2. The set cannot be empty here, as a
        // match was found.
        grid->moveTo(int(line - &grid->rows()[0]));
        grid->focus();
    }

    void showImprestRemarks() const
    {
        // A branch names its cash by the newest year's name, which may not be the one that the chosen year gives it.
        std::vector<Sql> names{keyIs("cash_ac", title())};
        for (const OtherName& other : namesInOtherYears(title()))
            names.push_back(keyIs("cash_ac", other.name));
        // A match on one of the names is enough, so the remarks of several branches may come back;
        // they are shown one below the other in the order of br_code.
        if (const auto rows =
                RunOnSql("select cash_remarks from branch" + where(Sql::any(names)) + "order by br_code", "branch"))
            DispMess(rows->texts("cash_remarks").join(u'\n'));
    }

    void printLines(const QString& layout, ResultSet rows)
    {
        curpos = grid->currentLine();
        // "Print Particular" makes ref_ac false and pr_parti true, and "Print Both" makes both
        // true. The balances come from ledger and not from rows, because for the Summary button
        // rows holds sums by counter ledger.
        print(layout, std::move(rows),
              {{"_desc1", isRegister() ? argument(4).text() : title()},
               {"_report_name", argument(4).text()},
               {"opening_bal1", ledger.opening},
               {"closing_bal1", ledger.closing()},
               {"ref_ac", printed->index() != Particular},
               {"pr_parti", printed->index() != CounterLedger}});
    }

    void exportLines()
    {
        // The selection is a set of its own with the column names for the file, so converting its
        // dates leaves the grid's rows alone. chq_dt is taken along although the grid has no
        // column for it.
        ResultSet rows = grid->rows().selected({"ref_no1 as ref_no", "date", "branch", "ref_desc", "particular",
                                                "veh_no as vehicleno", "chq_no", "chq_dt", "dramount", "cramount",
                                                "bal_amt_a as runingbalance"});
        for (const char* name : {"date", "chq_dt"})
            rows.convertColumn({name, Kind::Date});
        saveToExcel(rows, spreadsheet::Format::XL5, grid);
    }

    AccountLedger ledger;      ///< its lines are the grid's
    std::optional<int> curpos; ///< the line last opened or printed from
    OptionGroup* sides = nullptr;
    Field* branch = nullptr;
    mcombobox* counterLedger = nullptr;
    DataGrid* grid = nullptr;
    Field* opening = nullptr;
    Field* closing = nullptr;
    Field* cheque = nullptr;
    OptionGroup* printed = nullptr;
};

template std::unique_ptr<Screen> makeScreen<ledger_dwise_f>();
