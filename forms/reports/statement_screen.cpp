/*
 * Runs the common course of a statement: log the opening, read the ledgers, lay out the window and
 * compute, then compute again on request. Derived screens fill in the steps through load, build,
 * filters and compute. Their figures are renewed through recompute, which also notes the filters
 * that print will name.
 */
#include "forms/reports/statement_screen.h"

StatementScreen::StatementScreen(const QString& caption, QString logLine)
    : Screen(caption), m_logLine(std::move(logLine))
{
}

bool StatementScreen::mayOpen()
{
    // Logged ahead of load, so an opening that load refuses is on record too.
    AddUserDet(logLine());
    return load();
}

void StatementScreen::assemble()
{
    fillWindow();
    addHeading(companyRow()["comp_name"].text());
    addHeading(title());
    addNote(period().title());
    build();
}

bool StatementScreen::start()
{
    recompute();
    return true;
}

void StatementScreen::recompute()
{
    // progress lives to the end of the function and so spans both load and compute. If load
    // returns false, the old figures stay and m_filters with them, so a print still names the
    // right filters.
    const Progress progress(busyText());
    if (!load())
        return;
    m_filters = filters();
    compute();
}

Field* StatementScreen::addSwitch(const QString& caption)
{
    Field* box = addCheck(caption);
    // Ticked before onChange is attached, so that this first value does not start a compute while
    // the window is still being built.
    box->setValue(true);
    return box->onChange([this] { recompute(); });
}

void StatementScreen::addRefreshButton()
{
    addButton("Refres&h", [this] { recompute(); });
    onKey(Qt::Key_F5, [this] { recompute(); });
}

void StatementScreen::addExcelButton(std::function<ResultSet()> rows)
{
    // rows is called at each click, so the file gets the rows of that moment and not those of the
    // time of building.
    addButton("&Excel", [rows = std::move(rows)] {
        exportToExcel(rows(), {.format = spreadsheet::Format::XL5, .asksBeforeOverwriting = false});
    });
}

void StatementScreen::print(const QString& layout, ResultSet rows, Report::Values values, PrintMode mode) const
{
    values["period"] = period().title();
    outputReport({.layout = layout, .rows = std::move(rows), .values = std::move(values), .filters = m_filters}, mode);
}

void StatementScreen::openLedger(const Value& caption) const
{
    openDirectly("ledger_dwise_f", {period().from, period().to, "ac_desc", caption.text().trimmed()});
}

void StatementScreen::openSubGroup(const Value& caption) const
{
    // The name goes ahead of the dates here but after them in openLedger, as each target screen
    // reads its arguments by position.
    openDirectly("group_summary", {caption.text().trimmed(), period().from, period().to});
}

GridColumns StatementScreen::balanceColumns(const QString& nameHead)
{
    GridColumns columns{{nameHead, "ac_desc", 30}};
    addSides(columns, "Opening Balance", "o_dr_amt", "o_cr_amt");
    addSides(columns, "Period", "dr_amt", "cr_amt");
    addSides(columns, "Closing Balance", "dr_amount", "cr_amount");
    return columns;
}

void StatementScreen::addSides(GridColumns& columns, const QString& over, const QString& debit, const QString& credit)
{
    columns.push_back({over + "\nDr Amount", debit, 17, Kind::Amount});
    columns.push_back({over + "\nCr Amount", credit, 17, Kind::Amount});
}
