#pragma once

#include "forms/reports/statement_screen.h"
#include "progs/reports/final_accounts.h"

/// A statement in two grids side by side. A row with a ledger's or a sub-group's amount leads down to it.
class TwoSidedScreen : public StatementScreen {
protected:
    using StatementScreen::StatementScreen;

    enum class Depth { SubGroups, Ledgers };
    void addSideGrids(const QString& left, const QString& right, Depth depth, DataGrid::Chosen chosen);
    void showSides(TwoSides sides);

    /// For a spreadsheet, with zeros where a row has no amount.
    ResultSet sideBySide() const;
    void printSides(const QString& layout, PrintMode mode, Report::Values values = {}) const;

    bool start() override;

private:
    DataGrid* addSideGrid(const QString& name, Depth depth, DataGrid::Chosen chosen);

    TwoSides m_sides;
    DataGrid* m_left = nullptr;
    DataGrid* m_right = nullptr;
};
