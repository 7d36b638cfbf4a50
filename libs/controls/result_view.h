#pragma once

#include "libs/controls/control.h"
#include "libs/controls/grid_column.h"

#include <QColor>
#include <QTableView>

struct CellStyle {
    bool bold = false;
    bool struckOut = false;
    QColor colour;
    bool italic = false;
};
using CellStyler = std::function<CellStyle(const Row& row, const QString& column)>;

/// A table on a result set: what every grid and list is made of.
class ResultView : public QTableView {
public:
    explicit ResultView(QWidget* parent = nullptr);

    const GridColumns& columns() const;
    void setColumns(GridColumns columns);
    const ResultSet& rows() const;
    /// Every change of the rows goes through here.
    void changeRows(const std::function<void(ResultSet&)>& change);
    void setValue(int row, const QString& column, const Value& value);
    void setStyler(CellStyler styler);
    /// What a cell shows.
    QString textAt(int row, int column) const;

    int currentRow() const { return currentIndex().row(); }
    /// The width that shows every column whole.
    int naturalWidth() const;
    /// Widens the columns whose texts are longer than they were made for.
    void fitToRows();
    void setVisibleRows(int rows) { m_visibleRows = rows; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// Runs after the cells have moved.
    Action onLaidOut;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Model;
    bool isText(int column) const;
    int neededWidth(int column) const;
    int naturalWidth(int column) const;
    int heightFor(int rows) const;
    void fitColumns();

    Model* m_model;
    int m_visibleRows = 8;
    int m_fittedWidth = -1;
    std::map<QString, int> m_textWidths; ///< of each column's longest text
};
