/*
 * Lays a report out into pages when it is constructed, and afterwards paints any of those pages
 * without measuring again. Layout lines become placed lines, with cell positions, typefaces and
 * text templates settled; each use of one with a row becomes a band of known height on a page.
 * Columns must be dropped and widened before any line is placed, and the heading must be ready
 * before the first page starts. Bands hold plain pointers to lines and rows, so those must stay
 * where they are for as long as the document lives.
 */
#include "platform/report/document.h"

#include "platform/report/text_template.h"
#include "platform/report/typeface.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <deque>
#include <numeric>

namespace report {
namespace {

constexpr QSizeF a4(595, 842);
// This and the measures below are in the fine units that `unitsPerPoint` divides a point into; the
// paper size above is in points.
constexpr double margin = 340;
constexpr double padX = 28;
constexpr double padY = 18;
constexpr double footerHeight = 190;
const QColor shade(228, 236, 243);
const QString nothing = "(none)";

struct PlacedCell {
    double left;
    double width;
    TextTemplate text;
    const Typeface* typeface;
    Cell style;
    RowTest when;
    const Typeface* boldTypeface = nullptr; ///< for the rows that pass `isBold`
    RowTest isBold;

    // A cell without `boldWhen` has an empty test, which must not be called.
    const Typeface& typefaceFor(const Row& row) const { return isBold && isBold(row) ? *boldTypeface : *typeface; }
};

/// A line of the page, ready to be filled from any row.
struct PlacedLine {
    std::vector<PlacedCell> cells;
    double leastHeight = 0;
    bool ruleAbove = false;
    bool ruleBelow = false;
    bool shaded = false;
    RowTest when;
};

// One placed line as it stands on a page. It owns neither line nor row. `count` goes to the text
// templates: the row's number for a detail line, the number of rows for a group or a total.
struct Band {
    const PlacedLine* line;
    const Row* row;
    int count;
    double height;
};

void paintText(QPainter& painter, const PlacedCell& cell, const Band& band, const QRectF& box)
{
    const QString text = cell.text.fill(*band.row, band.count);
    const Typeface& typeface = cell.typefaceFor(*band.row);
    painter.setFont(typeface.font());
    // Alignment decides how a text is treated: one aligned to the right breaks just where it holds
    // a line break, and any other is wrapped to the box.
    const bool isFigure = cell.style.align == Qt::AlignRight;
    double baseline = box.top() + typeface.lineHeight() * 0.8;
    for (const QString& line : isFigure ? text.split(u'\n') : typeface.wrapped(text, box.width())) {
        const double natural = typeface.widthOf(line);
        const double width = std::min(natural, box.width()); // a figure is squeezed, never cut
        const double spare = box.width() - width;
        painter.save();
        painter.translate(box.left() + (isFigure                               ? spare
                                        : cell.style.align == Qt::AlignHCenter ? spare / 2
                                                                               : 0),
                          baseline);
        painter.scale(natural > 0 ? width / natural : 1, 1);
        painter.drawText(QPointF(), line);
        painter.restore();
        baseline += typeface.lineHeight();
    }
}

} // namespace

class Document::Pages {
public:
    // `content` is declared before `m_first`, so it is already filled when the first row is copied
    // from it. That copy, or a blank row where there are none, answers for whatever concerns the
    // report as a whole.
    Pages(const Layout& given, Content handed)
        : layout(given), content(std::move(handed)), m_first(content.rows.firstOrBlank())
    {
        // A column stays or goes for the whole report, by the first row. This comes first because
        // the widths and the table's lines are worked out from the columns that are left.
        std::erase_if(layout.columns,
                      [&](const TableColumn& column) { return !conditionOf(column.cell.when, content)(m_first); });
        widenUnbrokenColumns();
        placeHeading();
        placeColumnHeads();
        startPage();
        for (const Line& line : layout.before) {
            // The line joins the heading after it has been added here, or a page started for it
            // would show it twice. Its condition is tested now, since `startPage` puts heading
            // lines without asking.
            PlacedLine& placedLine = placed(line);
            add(placedLine, m_first, 1);
            if (line.everyPage && placedLine.when(m_first))
                m_heading.push_back(&placedLine);
        }
        const Row& totals = layout.columns.empty() ? m_first : addTable();
        // A page started for the closing lines should not repeat the column heads.
        m_inTable = false;
        addAfter(totals);
    }

    QSizeF size() const { return layout.landscape ? a4.transposed() : a4; }
    QString title() const { return TextTemplate(layout.title, content).fill(m_first, 1); }

    // Expects a painter that measures in points, and a page counted from 0. The bands are stacked
    // in the order and with the heights that the layout stored, so no page break is decided here.
    void paint(QPainter& painter, int page) const
    {
        painter.save();
        painter.scale(1 / unitsPerPoint, 1 / unitsPerPoint);
        double top = margin;
        for (const Band& band : pages.at(page)) {
            paintBand(painter, band, top);
            top += band.height;
        }
        const QRectF footer(margin, bottom() + 60, width(), footerHeight);
        painter.setPen(QPen(Qt::darkGray, 3));
        painter.drawLine(footer.topLeft(), footer.topRight());
        painter.setFont(Typeface(7.5, false).font());
        painter.drawText(footer.adjusted(0, 30, 0, 0), Qt::AlignLeft, content.footnote);
        if (content.pageText)
            painter.drawText(footer.adjusted(0, 30, 0, 0), Qt::AlignRight,
                             content.pageText(page + 1, int(pages.size())));
        painter.restore();
    }

    Layout layout;
    Content content;
    std::vector<std::vector<Band>> pages;

private:
    double width() const { return size().width() * unitsPerPoint - 2 * margin; }
    // The lowest place that a band should reach; the footer and the bottom margin lie below it.
    double bottom() const { return size().height() * unitsPerPoint - margin - footerHeight; }

    // Placing the layout's lines.

    const Typeface* typeface(double points, bool bold, bool fixedPitch = false)
    {
        // A size of 0 or less means the layout's own. The map makes each typeface once and does
        // not move its entries, so cells may keep pointers to them.
        const std::tuple key(points > 0 ? points : layout.size, bold, fixedPitch);
        return &m_typefaces.try_emplace(key, std::get<0>(key), bold, fixedPitch).first->second;
    }

    PlacedLine& placed(const Line& line)
    {
        // A deque leaves its earlier elements in place as it grows. In a vector, the pointers that
        // bands and headings hold to lines would be lost.
        PlacedLine& result = m_lines.emplace_back(
            PlacedLine{.leastHeight = line.height * unitsPerPoint, .when = conditionOf(line.when, content)});
        // Cell widths are shares of the line and need not add up to anything: widths 1, 1 and 2 on
        // a line of 4000 units become 1000, 1000 and 2000.
        const double shares = std::accumulate(line.cells.begin(), line.cells.end(), 0.0,
                                              [](double sum, const Cell& c) { return sum + c.width; });
        double left = margin;
        for (const Cell& cell : line.cells) {
            const double cellWidth = width() * cell.width / shares;
            // Both typefaces are looked up now, because measuring and painting are const and
            // cannot add one to the map.
            result.cells.push_back({left, cellWidth, TextTemplate(cell.text, content, cell.blank),
                                    typeface(cell.size, cell.bold, cell.fixedPitch), cell,
                                    conditionOf(cell.when, content), typeface(cell.size, true, cell.fixedPitch),
                                    cell.boldWhen.isEmpty() ? RowTest() : conditionOf(cell.boldWhen, content)});
            left += cellWidth;
        }
        return result;
    }

    /// A number that is to be looked up or quoted must not be broken over two lines. The other columns give the room.
    void widenUnbrokenColumns()
    {
        // The longest text is given 1/1.25 of its natural width, which is 80 percent, and a column
        // is widened to a quarter of the line at most.
        constexpr double mostSqueeze = 1.25;
        constexpr double mostOfLine = 0.25;
        std::map<TableColumn*, double> widened; // each with its part of the line
        double allShares = 0;
        for (const TableColumn& column : layout.columns)
            allShares += column.cell.width;
        double otherShares = allShares;
        double otherPart = 1;
        for (TableColumn& column : layout.columns) {
            if (!column.unbroken)
                continue;
            const TextTemplate text(column.cell.text, content);
            const Typeface& font = *typeface(column.cell.size, column.cell.bold);
            double longest = 0;
            for (const Row& row : content.rows)
                longest = std::max(longest, font.widthOf(text.fill(row, 0)));
            // For example, a longest text of 1000 units on a line of 4000 needs 800 + 56 = 856, a
            // part of 0.214.
            const double part = std::min((longest / mostSqueeze + 2 * padX) / width(), mostOfLine);
            if (part > column.cell.width / allShares) {
                // The part is stored first and then taken from what the other columns share.
                otherPart -= widened[&column] = part;
                otherShares -= column.cell.width;
            }
        }
        // Turns parts back into shares, leaving the other columns' shares alone. With shares 1 and
        // 9, where the first needs 0.2 of the line, it gets 0.2 * 9 / 0.8 = 2.25, and 2.25 of
        // 11.25 is 0.2 again. Where no other shares remain, the parts serve as shares themselves.
        for (const auto& [column, part] : widened)
            column->cell.width = otherShares > 0 && otherPart > 0 ? part * otherShares / otherPart : part;
    }

    /// A line under the table's columns. Where `textOf` gives nothing, the cell before takes the room too.
    PlacedLine& tableLine(bool bold, const std::function<std::optional<QString>(const TableColumn&)>& textOf,
                          const QString& blank = {})
    {
        Line line;
        for (const TableColumn& column : layout.columns) {
            const std::optional<QString> text = textOf(column);
            // The first cell has none before it, and a centred or right-aligned text would shift
            // if its cell grew, so in those cases an empty cell is placed instead.
            if (!text && !line.cells.empty() && line.cells.back().align == Qt::AlignLeft) {
                line.cells.back().width += column.cell.width;
                continue;
            }
            Cell& cell = line.cells.emplace_back(column.cell);
            cell.text = text.value_or(QString());
            cell.bold |= bold;
            cell.box |= layout.grid;
            // The column's condition was settled for the whole report in the constructor, and must
            // not hide single cells of this line.
            cell.when.clear();
            if (bold)
                cell.boldWhen.clear();
            if (column.total == TableColumn::Total::None && !blank.isEmpty())
                cell.blank = blank;
        }
        return placed(line);
    }

    void placeHeading()
    {
        const auto centred = [&](const QString& text, double points, bool bold) -> PlacedLine& {
            // The line is handed back so that the caller can still set its rules.
            return *m_heading.emplace_back(
                &placed({{{.text = text, .align = Qt::AlignHCenter, .bold = bold, .size = points}}}));
        };
        for (int i = 0; i < content.letterhead.size(); ++i) {
            const QString name = "letterhead " + QString::number(i); // as a value, since an address may hold braces
            content.values[name] = content.letterhead[i];
            centred(u'{' + name + u'}', i == 0 ? 14 : 8, i == 0).ruleBelow = i + 1 == content.letterhead.size();
        }
        // A line without cells is a gap, here 4 points high.
        m_heading.push_back(&placed({.height = 4}));
        centred(layout.title, 11.5, true);
        for (const QString& text : layout.heading) {
            // A text whose fields are all empty for this report would leave a blank line in the
            // heading.
            if (!TextTemplate(text, content).fill(m_first, 1).trimmed().isEmpty())
                centred(text, 9, false);
        }
        if (!content.filters.isEmpty()) {
            // Named as a value for the same reason as the letterhead: braces in a filter would be
            // read as fields.
            content.values["filters set"] = content.filters;
            centred("{filters set}", 9, false);
        }
        m_heading.push_back(&placed({.height = 5}));
    }

    void placeColumnHeads()
    {
        Line over;
        for (const TableColumn& column : layout.columns) {
            // Neighbours under the same text share one cell: columns under "", "A", "A" and ""
            // make three cells, the middle one of double width.
            if (!over.cells.empty() && over.cells.back().text == column.over)
                over.cells.back().width += column.cell.width;
            else
                over.cells.push_back({.text = column.over,
                                      .width = column.cell.width,
                                      .align = Qt::AlignHCenter,
                                      .bold = true,
                                      .rule = !column.over.isEmpty()});
        }
        // A single cell without a rule means that no column has a text above its head, and the
        // line is left out.
        if (over.cells.size() > 1 || (over.cells.size() == 1 && over.cells[0].rule))
            m_columnHeads.push_back(&placed(over));
        m_columnHeads.push_back(&tableLine(true, [](const TableColumn& column) { return column.head; }));
        for (PlacedLine* line : m_columnHeads)
            line->shaded = true;
        // With one line of heads, front and back are the same line, which then gets both rules.
        m_columnHeads.front()->ruleAbove = m_columnHeads.back()->ruleBelow = true;
    }

    PlacedLine& totalLine(const QString& caption, const QString& blank = {})
    {
        bool captioned = false;
        PlacedLine& line = tableLine(
            true,
            [&](const TableColumn& column) -> std::optional<QString> {
                // The totals row holds the sums in the columns' own places, so a column's own
                // template prints its sum.
                if (column.total != TableColumn::Total::None)
                    return QString(column.cell.text).replace(":amount}", ":money}");
                // The first column without a total takes the caption. Later ones answer nothing,
                // so that the cell before them may grow.
                return std::exchange(captioned, true) ? std::nullopt : std::optional(caption);
            },
            blank);
        // The caption reads from the left even over a column of figures.
        if (layout.columns.front().total == TableColumn::Total::None &&
            line.cells.front().style.align != Qt::AlignLeft) {
            line.cells.front().style.align = Qt::AlignLeft;
            // While the caption's cell was not aligned to the left, `tableLine` could not widen it
            // and placed empty cells after it. Their room goes to the caption now, up to the first
            // cell with a text.
            while (line.cells.size() > 1 && line.cells[1].style.text.isEmpty()) {
                line.cells.front().width += line.cells[1].width;
                line.cells.erase(line.cells.begin() + 1);
            }
        }
        line.ruleAbove = true;
        return line;
    }

    // Takes the map by value, because the entry "when" is removed from it; the entries left are
    // texts by field. A field whose column was dropped is still looked up in the content, though
    // nothing is printed for it.
    void addTexts(QMap<QString, QString> texts, const Row& row)
    {
        const QString when = texts.take("when");
        for (const QString& field : texts.keys()) {
            if (std::ranges::find(layout.columns, field, &TableColumn::field) == layout.columns.end())
                columnOf(field, content);
        }
        if (!texts.isEmpty() && conditionOf(when, content)(row)) {
            add(tableLine(true,
                          [&](const TableColumn& c) {
                              return texts.contains(c.field) ? std::optional(texts[c.field]) : std::nullopt;
                          }),
                row, 0);
        }
    }

    // Breaking into pages.

    double heightOf(const PlacedLine& line, const Row& row, int count) const
    {
        // The tallest cell decides: three lines of 100 units make 300 + 2 * 18 = 336. Text is
        // wrapped to the same inner width as in `paintBand`; if the two differed, text would run
        // out of its band.
        double height = line.leastHeight;
        for (const PlacedCell& cell : line.cells) {
            const Typeface& font = cell.typefaceFor(row);
            qsizetype lines = 1;
            const bool isFigure = cell.style.align == Qt::AlignRight;
            // A figure without a line break in its template takes one line, however long, as
            // painting squeezes it.
            if (!isFigure || cell.style.text.contains(u'\n')) {
                const QString text = cell.text.fill(row, count);
                if (!font.fitsOneLine(text, cell.width - 2 * padX) && cell.when(row))
                    lines = isFigure ? text.count(u'\n') + 1 : font.wrapped(text, cell.width - 2 * padX).size();
            }
            height = std::max(height, double(lines) * font.lineHeight() + 2 * padY);
        }
        return height;
    }

    // Tests neither condition nor room; `add` does both.
    void put(const PlacedLine& line, const Row& row, int count, double height)
    {
        pages.back().push_back({&line, &row, count, height});
        m_used += height;
    }

    void startPage()
    {
        // What a new page repeats goes through `put`, since `add` could find the page too full and
        // start another without end. The open groups follow from the outermost to the innermost.
        pages.emplace_back();
        m_used = margin;
        for (const PlacedLine* line : m_heading)
            put(*line, m_first, 1, heightOf(*line, m_first, 1));
        for (const PlacedLine* line : m_inTable ? m_columnHeads : std::vector<PlacedLine*>())
            put(*line, m_first, 1, heightOf(*line, m_first, 1));
        for (const Band& head : m_openGroups)
            put(*head.line, *head.row, head.count, head.height);
    }

    /// `linesToFollow` keeps a head from standing alone at the foot of a page.
    void add(const PlacedLine& line, const Row& row, int count, int linesToFollow = 0)
    {
        if (!line.when(row))
            return;
        const double height = heightOf(line, row, count);
        // The lines to follow are reckoned as high as this one: a head of 136 units with 3 to
        // follow asks for 544, but uses 136. A line too tall for any page is put on a fresh one
        // all the same, as the room is not tested again.
        if (m_used + height * (1 + linesToFollow) > bottom())
            startPage();
        put(line, row, count, height);
    }

    /// The closing lines stay together, so that no line to sign on is parted from its caption.
    void addAfter(const Row& totals)
    {
        std::vector<const PlacedLine*> lines;
        double height = 0;
        for (const Line& line : layout.after) {
            if (const PlacedLine* added = lines.emplace_back(&placed(line)); added->when(totals))
                height += heightOf(*added, totals, content.rows.size());
        }
        // The lines move to a new page together. If they are taller than a page, `add` still
        // breaks between them.
        if (m_used + height > bottom())
            startPage();
        for (const PlacedLine* line : lines)
            add(*line, totals, content.rows.size());
    }

    /// The last of some rows, with their sums in the columns that are totalled.
    const Row& totalsOf(int from, int to)
    {
        // Starting from a copy of the last row keeps its names for the captions, and its figure in
        // a column whose total is not a sum. An empty range starts from the first row's copy. The
        // rows live in a deque because bands point to them.
        Row& totals = m_totals.emplace_back(from < to ? content.rows[to - 1] : m_first);
        for (const TableColumn& column : layout.columns) {
            if (column.total != TableColumn::Total::Sum)
                continue;
            const int place = columnOf(column.field, content);
            Money sum;
            for (int row = from; row < to; ++row)
                sum += content.rows[row].at(place).money();
            totals.at(place) = sum;
        }
        return totals;
    }

    struct PlacedGroup {
        TextTemplate by;
        const PlacedLine* head;
        const PlacedLine* continuedHead;
        const PlacedLine* total;
        bool newPage;
    };

    // Adds the rows from `from` up to but not including `to`, split by the group at `level`,
    // calling itself for each group until the levels run out and the detail lines are due.
    void addRows(int from, int to, size_t level)
    {
        if (level == m_groups.size()) {
            for (int i = from; i < to && layout.detail; ++i) {
                const Row& row = content.rows[i];
                // The first style that fits the row wins. The result is used without a test for
                // the end, so the list must close with a style that fits any row, as `addTable`
                // sees to.
                add(*std::find_if(m_details.begin(), m_details.end(),
                                  [&](const auto& detail) { return detail.first(row); })
                         ->second,
                    row, i + 1);
            }
            return;
        }
        const PlacedGroup& group = m_groups[level];
        for (int start = from, end = from; start < to; start = end) {
            const QString key = group.by.fill(content.rows[start], 0);
            // A group is a run of neighbouring rows: keys A, A, B give 0 to 2 and 2 to 3. The rows
            // must therefore come in group order, or a name that returns later opens a second
            // group.
            while (end < to && sameName(group.by.fill(content.rows[end], 0), key))
                ++end;
            if (group.newPage && start > from)
                startPage();
            if (group.head) {
                const Row& first = content.rows[start];
                // With two levels, the outer head asks for room for 3 more lines and the inner one
                // for 2.
                add(*group.head, first, end - start, int(m_groups.size() - level) + 1);
                // Opened after its head is added, so that a page started for the head does not
                // also show it as continued. It is closed after the total, so that a total carried
                // to a new page still stands under its group's head.
                m_openGroups.push_back(
                    {group.continuedHead, &first, end - start, heightOf(*group.continuedHead, first, end - start)});
            }
            addRows(start, end, level + 1);
            if (group.total)
                add(*group.total, totalsOf(start, end), end - start);
            if (group.head)
                m_openGroups.pop_back();
        }
    }

    /// Answers the totals of all rows.
    const Row& addTable()
    {
        std::vector<RowStyle> styles = layout.styles;
        // A plain style at the end takes the rows that no other style claims.
        styles.emplace_back();
        for (const RowStyle& style : styles) {
            PlacedLine& line = tableLine(style.bold, [](const TableColumn& column) { return column.cell.text; });
            line.leastHeight = layout.rowHeight * unitsPerPoint;
            line.ruleAbove = style.rule;
            line.shaded = style.shaded;
            m_details.emplace_back(conditionOf(style.when, content), &line);
        }
        for (const Group& group : layout.groups) {
            const auto head = [&](const char* suffix) -> const PlacedLine* {
                const Cell cell{.text = group.head + suffix, .bold = true, .size = layout.size + 0.5, .blank = nothing};
                return group.head.isEmpty() ? nullptr : &placed({{cell}});
            };
            // Without a head, the total line is where the group is named, so a blank name is
            // replaced there.
            PlacedLine* total =
                group.total.isEmpty() ? nullptr : &totalLine(group.total, group.head.isEmpty() ? QString() : nothing);
            if (total && layout.detail)
                total->leastHeight = (layout.size + 10) * unitsPerPoint;
            else if (total) // without details, the totals are the report's rows
                std::for_each(total->cells.begin(), total->cells.end(),
                              [&](PlacedCell& cell) { cell.typeface = typeface(cell.style.size, false); });
            m_groups.push_back({TextTemplate(group.by, content), head(""), head(" (continued)"), total, group.newPage});
        }

        for (const PlacedLine* line : m_columnHeads)
            add(*line, m_first, 1, 3);
        // Set after the column heads are added; otherwise a page started for them would show them
        // twice.
        m_inTable = true;
        addTexts(layout.opening, m_first);
        addRows(0, content.rows.size(), 0);
        const Row& totals = totalsOf(0, content.rows.size());
        // The condition is asked of the totals, so it can depend on a sum.
        if (!layout.total.text.isEmpty() && conditionOf(layout.total.when, content)(totals)) {
            PlacedLine& line = totalLine(layout.total.text);
            line.ruleBelow = line.shaded = true;
            add(line, totals, content.rows.size(), layout.closing.isEmpty() ? 0 : 1);
        }
        addTexts(layout.closing, totals);
        return totals;
    }

    // Painting.

    void paintBand(QPainter& painter, const Band& band, double top) const
    {
        const PlacedLine& line = *band.line;
        const QRectF area(margin, top, width(), band.height);
        // The shade is painted first, or it would cover the rules and the text.
        if (line.shaded)
            painter.fillRect(area, shade);
        painter.setPen(QPen(Qt::black, 4));
        if (line.ruleAbove)
            painter.drawLine(area.topLeft(), area.topRight());
        if (line.ruleBelow)
            painter.drawLine(area.bottomLeft(), area.bottomRight());

        for (const PlacedCell& cell : line.cells) {
            if (!cell.when(*band.row))
                continue;
            const QRectF box(cell.left, top, cell.width, band.height);
            // The box is not drawn in at the bottom, so a cell's rule lies on the lower edge of
            // the band.
            const QRectF inner = box.adjusted(padX, padY, -padX, 0);
            if (cell.style.box)
                painter.drawRect(box);
            if (cell.style.rule)
                painter.drawLine(inner.bottomLeft(), inner.bottomRight());
            paintText(painter, cell, band, inner);
        }
    }

    Row m_first;
    std::map<std::tuple<double, bool, bool>, Typeface> m_typefaces;
    std::deque<PlacedLine> m_lines;
    std::deque<Row> m_totals;
    std::vector<PlacedLine*> m_heading;
    std::vector<PlacedLine*> m_columnHeads;
    std::vector<std::pair<RowTest, const PlacedLine*>> m_details;
    std::vector<PlacedGroup> m_groups;
    std::vector<Band> m_openGroups; ///< the heads that a new page repeats
    // How far down the current page is filled, in units from the paper's top edge, so an empty
    // page starts at the margin.
    double m_used = 0;
    bool m_inTable = false;
};

Document::Document(const Layout& layout, Content content) : m_pages(std::make_unique<Pages>(layout, std::move(content)))
{
}

// Defined here, where `Pages` is complete, as the unique pointer needs to delete it.
Document::~Document() = default;

QString Document::title() const
{
    return m_pages->title();
}

int Document::pageCount() const
{
    return int(m_pages->pages.size());
}

QSizeF Document::pageSize() const
{
    return m_pages->size();
}

void Document::paint(QPainter& painter, int page) const
{
    m_pages->paint(painter, page);
}

bool Document::print(QPagedPaintDevice& device, const std::vector<int>& pages,
                     const std::function<void(int)>& progress) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // One scale for both directions keeps the proportions. A device of 612 by 792 for a page of
    // 595 by 842 gives the smaller of 1.03 and 0.94, so the whole page fits.
    const double scale = std::min(device.width() / pageSize().width(), device.height() / pageSize().height());
    painter.scale(scale, scale);
    for (bool isFirst = true; const int page : pages) {
        // Beginning to paint has already opened the first page, so a new one is asked for from the
        // second on.
        if (!std::exchange(isFirst, false) && !device.newPage())
            return false;
        if (progress)
            progress(page);
        paint(painter, page);
    }
    return painter.end();
}

} // namespace report
