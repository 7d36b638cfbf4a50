/*
 * Carries what the bank reconciliation screens share: the list of banks, the grid, the totals, the
 * export and the print. A derived screen builds its own fields, calls addStatement() and supplies
 * query() and reportOf(). runQuery() puts the result into m_statement, from which the grid,
 * totals, export and print are all taken.
 */
#include "forms/reports/bank_statement_screen.h"

#include "forms/reports/list_steps.h"
#include "progs/funcpr/amount_texts.h"

BankStatementScreen::BankStatementScreen(const QString& caption, QString logLine)
    : Screen(caption), m_logLine(std::move(logLine))
{
}

bool BankStatementScreen::mayOpen()
{
    AddUserDet(m_logLine);
    const auto found =
        RunOnSql("select ac_desc from " + FinTable("mast") + " where bank_acc = 1 order by ac_desc", "mast");
    // A failed query keeps the screen from opening, whereas a query that finds no bank opens it
    // with an empty list.
    banks = found.value_or(ResultSet());
    return found.has_value();
}

void BankStatementScreen::addStatement(Banks covered)
{
    fillWindow();
    onDate = addDate("On &Date")->described("As On Date");
    onDate->setValue(proposedOnDate());
    addGroupButton("&Query", [this] { runQuery(); });

    GridColumns columns{{"Doc.No.", "ref_no1", 10},
                        {"Date", "date", 11, Kind::Date},
                        {"Cheque No.", "chq_no", 11},
                        {"Ref. Description", "ref_desc", 26},
                        {"Particular", "particular", 36},
                        {"Amount", "amount", 15, Kind::Amount},
                        {"D/C", "drcr", 4}};
    // The bank's name is needed only where lines of several banks mix. Position 3 puts it between
    // "Cheque No." and "Ref. Description".
    if (covered == Banks::All)
        columns.insert(columns.begin() + 3, {"Bank A/c", "ac_desc", 20});
    group();
    m_grid = addGrid("Uncleared Lines", columns);

    group("Reconciliation", 2);
    // The two balances are text fields because ReturnInDrCR() puts the side into the text. The two
    // cheque totals have a fixed side and stay amounts.
    m_inBooks = addText("Balance As Per Our Books")->sized(17)->shownOnly();
    m_issued = addAmount("Add : Cheque Issued But Not Cleared")->sized(17)->shownOnly();
    m_atBank = addText("Balance As Per Book")->sized(17)->shownOnly();
    m_deposited = addAmount("Less : Cheque Deposited But Not Cleared")->sized(17)->shownOnly();

    // Half a statement would print figures that do not add up.
    const auto isWhole = [this] { return m_statement.isComplete; };
    addButton("&Print", [this] { print(); })->enabledWhen(isWhole);
    addButton("Export to Exl.", [this] {
        // The export takes the statement's own rows, so it includes the balance rows that
        // runQuery() filters out of the grid.
        saveToExcel(m_statement.rows, spreadsheet::Format::XL5, m_grid);
    })->enabledWhen(isWhole);
    addCloseButton("Cl&ose");
}

void BankStatementScreen::clearLines()
{
    m_statement = {};
    m_grid->setRows({});
}

void BankStatementScreen::runQuery()
{
    // Clearing comes first, so a refused or failed query leaves an empty grid and not the lines of
    // an earlier one.
    clearLines();
    auto statement = query();
    if (!statement)
        return;
    m_statement = std::move(*statement);
    // The balance in the books is shown even for an incomplete statement. The other three figures
    // need all the lines and wait for the check below.
    m_inBooks->setValue(ReturnInDrCR(m_statement.inBooks));
    if (!m_statement.isComplete)
        return;
    m_issued->setValue(m_statement.issued);
    m_deposited->setValue(m_statement.deposited);
    m_atBank->setValue(ReturnInDrCR(m_statement.atBank()));
    // Among all the banks' rows, only an uncleared line has a date.
    m_grid->setRows(
        m_statement.rows.filtered([](const Row& row) { return !row.has("type") || !row["date"].isNull(); }));
    m_grid->focus();
}

void BankStatementScreen::print() const
{
    Report report = reportOf(m_statement);
    report.values.insert({{"sta_dt", m_statement.onDate},
                          {"chq_iss", m_statement.issued},
                          {"chq_rec", m_statement.deposited},
                          {"opening_bal1", m_statement.inBooks},
                          {"closing_bal1", m_statement.atBank()}});
    outputReport(std::move(report));
}
