#include "forms/reports/two_sided_screen.h"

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
    columns.push_back({"Amount", "amount", 14});

    const auto style = [depth](const Row& row, const QString&) -> CellStyle {
        const bool isSubGroup = !row["sg_amt"].isEmpty();
        return {.bold = depth == Depth::Ledgers && row["ac_amt"].isEmpty(),
                .colour = isSubGroup ? subGroupColour : QColor(),
                .italic = isSubGroup};
    };
    const auto drillDown = [this](const Row& row) {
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

void TwoSidedScreen::printSides(const QString& layout, PrintMode mode, Report::Values values) const
{
    ResultSet rows = sideBySide();
    rows.addColumn({"is_total", Kind::Flag});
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
