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
    /// The same with several lines. A text in a column of figures is shown as it is.
    void setTotalLines(const ResultSet& lines);

    /// -1 and null when there are no rows.
    int currentLine() const { return m_view->currentRow(); }
    const Row* currentRow() const;
    void moveTo(int line);

    enum class Chosen { ByEnterOrDoubleClick, ByEnter };
    DataGrid* onChoose(std::function<void(const Row&)> handler, Chosen how = Chosen::ByEnterOrDoubleClick);
    DataGrid* styledBy(CellStyler styler);
    /// Lets the clerk select several rows and drop them with Shift+Del. The handler is given the rows that are left.
    DataGrid* onDropRows(std::function<void(ResultSet)> handler);

    const ResultView& view() const { return *m_view; }
    const ResultView& totalsView() const { return *m_totals; }
    bool handleKey(const QKeyEvent& key) override;

private:
    void choose();
    ResultSet unselectedRows() const;

    ResultView* m_view;
    ResultView* m_totals;
    std::function<void(const Row&)> m_onChoose;
    std::function<void(ResultSet)> m_onDropRows;
};
