#pragma once

#include "libs/controls/result_view.h"

/// A read-only grid, a whole row of which is selected at a time.
class DataGrid : public Control {
public:
    DataGrid(Screen& screen, const QString& name, GridColumns columns, int visibleRows);

    /// Shows the rows from the first.
    void setRows(ResultSet rows);
    const ResultSet& rows() const { return m_view->rows(); }
    /// Shows a line under the grid, with each value under the column of its name.
    void setTotals(const Row& totals);

    /// -1 and null when there are no rows.
    int currentLine() const { return m_view->currentRow(); }
    const Row* currentRow() const;
    void moveTo(int line);

    enum class Chosen { ByEnterOrDoubleClick, ByEnter };
    DataGrid* onChoose(std::function<void(const Row&)> handler, Chosen how = Chosen::ByEnterOrDoubleClick);
    DataGrid* styledBy(CellStyler styler);

    const ResultView& view() const { return *m_view; }
    const ResultView& totalsView() const { return *m_totals; }
    bool handleKey(const QKeyEvent& key) override;

private:
    void choose();

    ResultView* m_view;
    ResultView* m_totals;
    std::function<void(const Row&)> m_onChoose;
};
