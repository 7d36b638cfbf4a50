/*
 * Lays a statement out as two grids and keeps both sides in m_sides, which feeds the grids, the
 * spreadsheet rows and the print. A derived screen has to call addSideGrids() before showSides()
 * or start(), since both use the grid pointers that it sets. sideBySide() and printSides() give
 * what the last showSides() stored.
 */
#include "forms/reports/two_sided_screen.h"

#include "progs/reports/statement_rows.h"

void TwoSidedScreen::addSideGrids(const QString& left, const QString& right, Depth depth, DataGrid::Chosen chosen)
{
    group(left);
    m_left = addSideGrid(left, depth, chosen);
    groupBeside(right);
    m_right = addSideGrid(right, depth, chosen);
}

DataGrid* TwoSidedScreen::addSideGrid(const QString& name, Depth depth, DataGrid::Chosen chosen)
{
    GridColumns columns{{"Description", "desc", 26}};
    if (depth == Depth::Ledgers)
        columns.push_back({"Amount", "ac_amt", 14});
    columns.push_back({"Amount", "sg_amt", 14});
    columns.push_back(
        {"Amount", "amount", 14, Kind::Amount, [](const Value& amount) { return amount.text(); }}); // 0 too

    const auto style = [depth](const Row& row, const QString&) -> CellStyle {
        // At Depth::Ledgers a row without a ledger amount is bold, sub-groups included; at
        // Depth::SubGroups no row is bold.
        const bool isSubGroup = !row["sg_amt"].isEmpty();
        return {.bold = depth == Depth::Ledgers && row["ac_amt"].isEmpty(),
                .colour = isSubGroup ? subGroupColour : QColor(),
                .italic = isSubGroup};
    };
    const auto drillDown = [this](const Row& row) {
        // The ledger's amount is tested first, so a row holding both amounts would open the
        // ledger. A row with neither opens nothing.
        if (!row["ac_amt"].isEmpty())
            openLedger(row["desc"]);
        else if (!row["sg_amt"].isEmpty())
            openSubGroup(row["desc"]);
    };
    return addGrid(name, columns)->styledBy(style)->onChoose(drillDown, chosen);
}

void TwoSidedScreen::showSides(TwoSides sides)
{
    m_sides = std::move(sides);
    m_left->setRows(m_sides.left);
    m_right->setRows(m_sides.right);
}

ResultSet TwoSidedScreen::sideBySide() const
{
    ResultSet rows = m_sides.sideBySide();
    // The zeros go into this local result only; printSides() needs the nulls, by which it tells
    // the heads.
    for (Row& row : rows)
        NullToVar(row);
    return rows;
}

void TwoSidedScreen::printSides(const QString& layout, PrintMode mode, Report::Values values) const
{
    ResultSet rows = m_sides.sideBySide();
    for (const auto& [caption, amount, isHead] :
         {std::tuple("parti1", "cr_amount", "is_head1"), {"parti2", "dr_amount", "is_head2"}}) {
        rows.addColumn({isHead, Kind::Flag});
        for (Row& row : rows) {
            row[isHead] = !row[amount].isNull();
            // On its own side, a row without an amount is indented unless its caption already
            // begins with a blank, so "Rent" moves in and " Rent" stays.
            if (const QString name = row[caption].text(); row[amount].isNull() && !name.startsWith(u' '))
                row[caption] = subGroupIndent + name;
        }
    }
    rows.addColumn({"is_total", Kind::Flag});
    // The last row is the one marked as the total; an empty result has no back() to mark.
    if (!rows.empty())
        rows.back()["is_total"] = true;
    values["_desc"] = windowTitle();
    print(layout, std::move(rows), std::move(values), mode);
}

bool TwoSidedScreen::start()
{
    m_left->focus();
    return StatementScreen::start();
}
