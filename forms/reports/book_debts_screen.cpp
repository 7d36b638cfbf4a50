/*
 * Shows the parties of a group with their debts split by age, using the ageing function given to
 * the constructor. query() fills m_debts, which feeds the grid, totals, print and export. Choosing
 * a party opens its ledger and remembers its place, so that the next query returns to it.
 */
#include "forms/reports/book_debts_screen.h"

#include "forms/reports/list_steps.h"

#include <QElapsedTimer>

BookDebtsScreen::BookDebtsScreen(Ageing ageing, Opening opening)
    : Screen("Book Debts"), m_ageing(ageing), m_opening(opening)
{
}

void BookDebtsScreen::build()
{
    AddUserDet(windowTitle());
    fillWindow();
    group("Parties", 3);
    m_subGroup = addCombo("Group", {}, namesFrom("group_sh", "grsubdesc"));
    // Both end dates are accepted. The handler reads m_onDate when it runs, by which time the
    // member has been assigned.
    m_onDate = addDate("On Date")->onValue([this] {
        const QDate day = m_onDate->date();
        return (day >= state()._fi_st_dt && day <= state()._fi_ed_dt) || m_onDate->refuse("Invalid Date.");
    });
    m_onDate->setValue(proposedOnDate());
    addGroupButton("&Query", [this] { query(); });

    const auto amount = [](const char* head, const char* name) { return GridColumn{head, name, 16, Kind::Amount}; };
    group();
    m_grid = addGrid("Debts", {{"Paritcular", "ac_desc", 30},
                               amount("Total", "total"),
                               amount("<30 Days", "day1"),
                               amount("30 to 60 Days", "day2"),
                               amount("60 To 90 Days", "day3"),
                               amount("90 To 120 Days", "day4"),
                               amount("120 and above", "day5"),
                               amount("On A/c", "on_ac")});
    m_grid->onChoose([this](const Row& party) { openLedger(party); });
    m_grid->setTotals(m_debts.totals());

    addButton("&Print", [this] { print(); });
    addButton("E&xport to Exl.", [this] { saveToExcel(m_debts.rows, spreadsheet::Format::XLS, m_grid); });
}

void BookDebtsScreen::query()
{
    if (!CHECKEMPTY({m_subGroup, m_onDate}))
        return;
    QElapsedTimer clock;
    clock.start();
    const Progress progress("Processing...");
    // m_debts is replaced only after success, so a failed computation leaves the earlier figures
    // and their grid in step.
    auto debts = m_ageing(m_subGroup->text(), m_onDate->date());
    if (!debts)
        return;
    m_debts = std::move(*debts);
    m_grid->setRows(m_debts.rows);
    m_grid->setTotals(m_debts.totals());
    m_grid->moveTo(int(std::ranges::lower_bound(m_debts.places, m_openedPlace) - m_debts.places.begin()));
    m_grid->focus();
    const qint64 seconds = clock.elapsed() / 1000;
    // The figure is minutes and seconds, not a decimal: 75 seconds show as 1.15 and 5 seconds as
    // 0.05.
    showStatus(QString("Total Time Taken : %1.%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0')));
}

void BookDebtsScreen::openLedger(const Row& party)
{
    // `places` runs parallel to the grid's lines. The place is remembered because the line number
    // shifts when another party leaves the list.
    m_openedPlace = m_debts.places.at(m_grid->currentLine());
    openDirectly("ledger_dwise_f", {state().vfrom_dt, state().vto_dt, "ac_desc", party["ac_desc"]});
}

void BookDebtsScreen::print()
{
    if (m_subGroup->isEmpty())
        return;
    if (m_debts.subGroup.isEmpty()) // an empty page would say that nobody owes anything
        return DispMess("Press Query first.");
    m_grid->moveTo(0);
    // The group and date come from m_debts and not from the fields, which may have been changed
    // since the query.
    outputReport({.layout = "book_debts",
                  .rows = m_debts.rows,
                  .values = {{"_desc", m_debts.subGroup},
                             {"_on_dt", m_debts.onDate},
                             {"opening_apart", m_opening == Opening::Apart}},
                  .twoDigitYears = false});
}
