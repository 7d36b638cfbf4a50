/*
 * Shows a result set as a read-only table and shares out the width among its columns. The inner
 * model holds rows, columns and styler, and works out texts, alignment and colours on demand,
 * while a delegate draws the tick boxes. Changes of rows or columns run inside a model reset,
 * which also marks the column widths as out of date. The next layout pass then fits them again,
 * using the text widths that fitToRows() last measured.
 */
#include "libs/controls/result_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

/// Draws a tick box in the middle of its cell, and the chosen row pale while the keys go elsewhere.
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        // This asks for the focus within the window, so the chosen row keeps its strong colour
        // while another window is active.
        if (option.widget->window()->focusWidget() != option.widget) {
            cell.palette.setColor(QPalette::Highlight, QColor(213, 222, 230));
            cell.palette.setColor(QPalette::HighlightedText, cell.palette.color(QPalette::Text));
        }
        QStyledItemDelegate::paint(painter, cell, index);
        // The model gives a valid value here for Flag columns only, so other cells get no box. It
        // is drawn after the base class, which would paint the background over it.
        if (const QVariant ticked = index.data(Qt::UserRole); ticked.isValid()) {
            QStyleOptionButton box;
            box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {14, 14}, option.rect);
            box.state = QStyle::State_Enabled | (ticked.toBool() ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
        }
    }
};

} // namespace

// Holds the data the view shows. The reset calls are made public so that the view can put them
// around a change of the fields below.
class ResultView::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endResetModel;
    using QAbstractTableModel::QAbstractTableModel;

    ResultSet rows;
    GridColumns columns;
    CellStyler styler;

    int rowCount(const QModelIndex&) const override { return rows.size(); }
    int columnCount(const QModelIndex&) const override { return int(columns.size()); }

    // A kind set on the column wins. Otherwise the stored column decides, with a DateTime shown as
    // a Date, and a name the result set lacks counts as Text.
    Kind kindOf(int column) const
    {
        const Column* stored = findColumn(rows.columns(), columns[column].name);
        return columns[column].kind.value_or(!stored                          ? Kind::Text
                                             : stored->kind == Kind::DateTime ? Kind::Date
                                                                              : stored->kind);
    }

    bool isNumber(int column) const
    {
        const Kind kind = kindOf(column);
        return kind == Kind::Amount || kind == Kind::Whole || kind == Kind::Assigned;
    }

    Value valueAt(int row, int column) const
    {
        // A column may name something the result set does not have; its cells are then empty.
        return rows.has(columns[column].name) ? rows[row][columns[column].name] : Value();
    }

    QString textAt(int row, int column) const
    {
        const Value value = valueAt(row, column);
        // The column's own display function comes first, so it also gets empty values and flags.
        // Without one, a flag has no text, because the delegate draws it.
        if (columns[column].display)
            return columns[column].display(value);
        return value.isEmpty() || kindOf(column) == Kind::Flag ? QString() : value.as(kindOf(column)).text();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!hasIndex(index.row(), index.column())) // Ctrl+C asks for the current cell even when there is none
            return {};
        // Called only for the roles that need it, as the styler would otherwise run for every
        // request of the view.
        const auto style = [&] {
            return styler ? styler(rows[index.row()], columns[index.column()].name) : CellStyle();
        };
        switch (role) {
        case Qt::DisplayRole:
            return textAt(index.row(), index.column());
        case Qt::UserRole:
            return kindOf(index.column()) == Kind::Flag ? valueAt(index.row(), index.column()).flag() : QVariant();
        case Qt::TextAlignmentRole:
            return int((isNumber(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return style().colour.isValid() ? style().colour : QVariant();
        case Qt::FontRole: {
            QFont font;
            font.setBold(style().bold);
            font.setStrikeOut(style().struckOut);
            font.setItalic(style().italic);
            // A font is returned only when it differs in style, so that plain cells keep the
            // view's own font.
            return font.bold() || font.italic() || font.strikeOut() ? font : QVariant();
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (section < 0 || section >= (orientation == Qt::Vertical ? rowCount({}) : columnCount({})))
            return {};
        // The row's head asks the styler with an empty column name, which a styler must be ready
        // for. A row struck out as a whole gets the cross.
        if (orientation == Qt::Vertical)
            return role == Qt::DisplayRole && styler && styler(rows[section], {}).struckOut ? QString("×") : QVariant();
        // Heads of Flag columns get no alignment and fall back to the header's centred default,
        // above the tick box.
        if (role == Qt::TextAlignmentRole && kindOf(section) != Kind::Flag)
            return int((isNumber(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return role == Qt::DisplayRole ? columns[section].head : QVariant();
    }
};

ResultView::ResultView(QWidget* parent) : QTableView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setItemDelegate(new CellPainter(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // All rows have one fixed height, which heightFor() relies on when it multiplies.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
}

const GridColumns& ResultView::columns() const
{
    return m_model->columns;
}

void ResultView::setColumns(GridColumns columns)
{
    // The columns belong to the model's shape just as the rows do, so they too are exchanged
    // within a reset.
    changeRows([&](ResultSet&) { m_model->columns = std::move(columns); });
    // The first column's head decides for all: when it is empty, the whole row of heads is hidden.
    horizontalHeader()->setHidden(this->columns().empty() || this->columns().front().head.isEmpty());
    m_fittedWidth = -1;
    updateGeometry();
}

const ResultSet& ResultView::rows() const
{
    return m_model->rows;
}

void ResultView::changeRows(const std::function<void(ResultSet&)>& change)
{
    const int scrolled = verticalScrollBar()->value();
    m_model->beginResetModel();
    // Runs when the function is left, even by an exception from the change, so a reset once begun
    // is also ended. The reset drops the selection; the scroll position is put back, and the
    // scroll bar limits it if there are now fewer rows.
    const auto end = qScopeGuard([&] {
        m_model->endResetModel();
        m_fittedWidth = -1;
        verticalScrollBar()->setValue(scrolled);
    });
    change(m_model->rows);
}

void ResultView::setValue(int row, const QString& column, const Value& value)
{
    // No reset here, so selection and scroll position stay. The row must exist. The vertical
    // header is repainted as well, because the styler may now strike the row out or no longer do
    // so.
    m_model->rows[row][column] = value;
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void ResultView::setStyler(CellStyler styler)
{
    m_model->styler = std::move(styler);
}

QString ResultView::textAt(int row, int column) const
{
    // The model gives a flag no text, so it is told here as a number.
    return m_model->kindOf(column) == Kind::Flag ? QString::number(m_model->valueAt(row, column).whole())
                                                 : m_model->textAt(row, column);
}

bool ResultView::isText(int column) const
{
    return m_model->kindOf(column) == Kind::Text || m_model->kindOf(column) == Kind::LongText;
}

void ResultView::fitToRows()
{
    // Only the first 500 rows are looked at, and of each text column just the entry with the most
    // characters is measured in pixels. The added W leaves some slack, as a shorter text can be
    // slightly wider.
    constexpr int rowsLookedAt = 500;
    constexpr int widest = 320; // a narration is not to crowd out its neighbours
    m_textWidths.clear();
    for (int column = 0; column < int(columns().size()); ++column) {
        QString longest;
        for (int row = 0; isText(column) && row < std::min(rows().size(), rowsLookedAt); ++row) {
            if (const QString text = textAt(row, column); text.size() > longest.size())
                longest = text;
        }
        m_textWidths[columns()[column].name] = std::min(fontMetrics().horizontalAdvance(longest + u'W'), widest);
    }
    fitColumns();
    updateGeometry();
}

/// What shows the column's head and its texts whole.
int ResultView::neededWidth(int column) const
{
    QFont bold = font();
    bold.setBold(true);
    const GridColumn& shown = columns()[column];
    const auto text = m_textWidths.find(shown.name);
    // Until fitToRows() has run, no text width is known and the head alone counts. It is measured
    // in bold, and a head of several lines by its widest one.
    return std::max(text == m_textWidths.end() ? 0 : text->second, QFontMetrics(bold).size(0, shown.head).width()) + 10;
}

int ResultView::naturalWidth(int column) const
{
    // The column's width is given in characters: 10 of them at 7 pixels a digit make 80 with the
    // margin, unless head or texts need more.
    return std::max(fontMetrics().horizontalAdvance(u'0') * columns()[column].width + 10, neededWidth(column));
}

int ResultView::naturalWidth() const
{
    // Room for the vertical scroll bar is always counted, so its appearance does not squeeze the
    // columns.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + (verticalHeader()->isHidden() ? 0 : 18);
    for (int column = 0; column < int(columns().size()); ++column)
        width += naturalWidth(column);
    return width;
}

int ResultView::heightFor(int rows) const
{
    const int heads = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    // For example, 12 rows of 24 under heads of 26, with a frame of 1, need 26 + 288 + 2 = 316
    // pixels.
    return heads + rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

QSize ResultView::sizeHint() const
{
    return {naturalWidth(), heightFor(m_visibleRows)};
}

QSize ResultView::minimumSizeHint() const
{
    return {120, heightFor(std::min(m_visibleRows, 3))};
}

void ResultView::fitColumns()
{
    // Numbers and dates keep their width; the texts take or give up the difference, and first what they do not need.
    const int count = int(columns().size());
    const auto spareOf = [&](int column) {
        // What a text column can give up without cutting a text, but never more than half its
        // width. It cannot be negative, since the natural width is at least the needed one.
        return std::min(naturalWidth(column) - neededWidth(column), naturalWidth(column) / 2);
    };
    int fixed = 0;
    int flexible = 0;
    int spare = 0;
    for (int column = 0; column < count; ++column) {
        (isText(column) ? flexible : fixed) += naturalWidth(column);
        spare += isText(column) ? spareOf(column) : 0;
    }
    const int room = viewport()->width();
    const int lacking = fixed + flexible - room;
    for (int column = 0; column < count; ++column) {
        const int natural = naturalWidth(column);
        // With no text column, all columns grow in proportion to fill the room, but do not shrink.
        if (flexible == 0)
            setColumnWidth(column, std::max(natural, natural * room / fixed));
        else if (!isText(column))
            setColumnWidth(column, natural);
        else if (lacking > 0 && lacking <= spare)
            setColumnWidth(column, natural - (spareOf(column) * lacking + spare - 1) / spare);
        else
            setColumnWidth(column, std::max(natural / 2, natural * (room - fixed) / flexible));
    }
}

void ResultView::updateGeometries()
{
    QTableView::updateGeometries();
    // The new width is stored before fitting, because setting column widths can lead back here,
    // and the second pass must find nothing to do. The -1 set elsewhere matches no real width and
    // so forces a fit.
    if (std::exchange(m_fittedWidth, viewport()->width()) != viewport()->width())
        fitColumns();
    if (onLaidOut)
        onLaidOut();
}

void ResultView::scrollContentsBy(int dx, int dy)
{
    // The cells must have moved before the callback, which may place things by them.
    QTableView::scrollContentsBy(dx, dy);
    if (onLaidOut)
        onLaidOut();
}
