#include "libs/controls/data_grid.h"

#include "libs/screens/screen.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

DataGrid::DataGrid(Screen& screen, const QString& name, GridColumns columns, int visibleRows)
    : Control(screen, new QWidget, name), m_view(new ResultView), m_totals(new ResultView)
{
    span = 0;
    m_view->setAccessibleName(name);
    m_view->setVisibleRows(visibleRows);
    m_view->setColumns(columns);
    widget()->setFocusProxy(m_view);
    widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    for (GridColumn& column : columns)
        column.head.clear();
    m_totals->setObjectName("totals");
    m_totals->setAccessibleName("Total");
    m_totals->setColumns(columns);
    m_totals->setFocusPolicy(Qt::NoFocus);
    m_totals->setSelectionMode(QAbstractItemView::NoSelection);
    m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->hide();
    m_view->onLaidOut = m_totals->onLaidOut = [this] {
        for (int column = 0; column < int(m_view->columns().size()); ++column)
            m_totals->setColumnWidth(column, m_view->columnWidth(column));
        m_totals->horizontalHeader()->setOffset(m_view->horizontalHeader()->offset());
    };

    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_totals);
}

void DataGrid::setRows(ResultSet rows)
{
    m_view->changeRows([&](ResultSet& shown) { shown = std::move(rows); });
    m_view->fitToRows();
    moveTo(0);
}

void DataGrid::setTotals(const Row& totals)
{
    ResultSet lines(totals.columns());
    lines.appendFrom(totals);
    setTotalLines(lines);
}

void DataGrid::setTotalLines(const ResultSet& lines)
{
    GridColumns columns = m_totals->columns();
    for (GridColumn& column : columns) {
        if (const Column* given = findColumn(lines.columns(), column.name)) {
            column.kind = given->kind == Kind::Text ? Kind::Text : column.kind.value_or(given->kind);
            column.display = [kind = *column.kind](const Value& value) {
                return (!value.isNull() && value.kind() == Kind::Text ? value : value.as(kind)).text();
            };
        }
    }
    m_totals->setColumns(columns);
    m_totals->changeRows([&](ResultSet& shown) { shown = lines; });
    m_totals->setFixedHeight(lines.size() * m_totals->verticalHeader()->defaultSectionSize() + 2);
    m_totals->show();
}

const Row* DataGrid::currentRow() const
{
    return currentLine() >= 0 && currentLine() < rows().size() ? &rows()[currentLine()] : nullptr;
}

void DataGrid::moveTo(int line)
{
    // Whatever keys are held down: with Shift the view itself would extend the selection.
    m_view->selectionModel()->setCurrentIndex(m_view->model()->index(std::min(line, rows().size() - 1), 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The grid may not have its size yet.
    QMetaObject::invokeMethod(
        m_view, [view = m_view] { view->scrollTo(view->currentIndex()); }, Qt::QueuedConnection);
}

DataGrid* DataGrid::onChoose(std::function<void(const Row&)> handler, Chosen how)
{
    m_onChoose = std::move(handler);
    if (how == Chosen::ByEnterOrDoubleClick)
        connect(m_view, &QTableView::doubleClicked, this, [this] { screen().handle([this] { choose(); }); });
    return this;
}

DataGrid* DataGrid::styledBy(CellStyler styler)
{
    m_view->setStyler(std::move(styler));
    return this;
}

DataGrid* DataGrid::onDropRows(std::function<void(ResultSet)> handler)
{
    m_onDropRows = std::move(handler);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return this;
}

ResultSet DataGrid::unselectedRows() const
{
    ResultSet left(rows().columns());
    for (int line = 0; line < rows().size(); ++line) {
        if (!m_view->selectionModel()->isRowSelected(line))
            left.appendFrom(rows()[line]);
    }
    return left;
}

void DataGrid::choose()
{
    if (const Row* row = currentRow())
        m_onChoose(Row(*row)); // a copy, since the handler may fill the grid anew
}

bool DataGrid::handleKey(const QKeyEvent& key)
{
    if (m_onDropRows && key.key() == Qt::Key_Delete && key.modifiers().testFlag(Qt::ShiftModifier)) {
        m_onDropRows(unselectedRows());
        return true;
    }
    if (!m_onChoose || !isEnterKey(key))
        return false;
    choose();
    return true;
}
