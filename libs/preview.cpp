/*
 * Shows a finished report document as a scrollable column of pages and prints it. Preview::build
 * puts the page view into the screen, and the vertical scroll bar's value is the shared state:
 * buttons and keys move it, while the painted pages and the page label are worked out from it.
 * Zooming changes the page distance, so the scroll ranges are refitted each time. Printing does
 * not use the view: printDocument turns the dialog's answers into a list of sheets and hands that
 * to the document.
 */
#include "libs/preview.h"

#include "libs/dialogs.h"
#include "progs/funcpr/amount_texts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

namespace {

/// The pages one under another. Only those in view are painted.
class PageView : public QAbstractScrollArea {
public:
    explicit PageView(const report::Document& document) : m_document(document)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setFocusPolicy(Qt::NoFocus);
        verticalScrollBar()->setSingleStep(40);
        horizontalScrollBar()->setSingleStep(40);
    }

    // Counts from 0 and takes the page that lies a third of the way down the view. With a pitch of
    // 1000 and a view 900 high, the second page counts as shown from a scroll value of 700: (700 +
    // 300) / 1000 = 1.
    int page() const
    {
        return std::min((verticalScrollBar()->value() + viewport()->height() / 3) / pitch(),
                        m_document.pageCount() - 1);
    }
    void turnTo(int page) { verticalScrollBar()->setValue(std::clamp(page, 0, m_document.pageCount() - 1) * pitch()); }

    void zoomBy(double factor)
    {
        // Must be read before the zoom changes, since page() divides by a pitch that depends on
        // it. The ranges are then refitted before turnTo, or the scroll bar would cut the new
        // position to its old range.
        const int shown = page();
        m_zoom = std::clamp(m_zoom * factor, 0.5, 4.0);
        fitScrollBars();
        turnTo(shown);
        // The scroll value may stay the same, as it does on the first page, and then no scrolling
        // causes a repaint.
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { fitScrollBars(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), QColor(120, 134, 146));
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // Centres the paper, but keeps at least the gap at its left: a view of 1000 and paper of
        // 800 give 100, paper of 1200 gives 12 less the scrolled part.
        const int left = std::max(gap, (viewport()->width() - paper().width()) / 2) - horizontalScrollBar()->value();
        const int scrolled = verticalScrollBar()->value();
        // With a pitch of 1000, a scroll value of 2500 and a view 900 high, this paints pages 2
        // and 3, as page 4 would start at 4000, beyond 3400.
        for (int page = scrolled / pitch();
             page < m_document.pageCount() && page * pitch() < scrolled + viewport()->height(); ++page) {
            painter.save();
            painter.translate(left, gap + page * pitch() - scrolled);
            // Filled before the scaling, because paper() is already in zoomed pixels.
            painter.fillRect(QRect({}, paper()), Qt::white);
            painter.scale(m_zoom, m_zoom);
            m_document.paint(painter, page);
            painter.restore();
        }
    }

private:
    static constexpr int gap = 12;

    QSize paper() const { return (m_document.pageSize() * m_zoom).toSize(); }
    int pitch() const { return paper().height() + gap; }

    void fitScrollBars()
    {
        // When everything fits, the maximum is negative and Qt leaves 0 as the sole value.
        verticalScrollBar()->setRange(0, m_document.pageCount() * pitch() + gap - viewport()->height());
        verticalScrollBar()->setPageStep(viewport()->height());
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setRange(0, paper().width() + 2 * gap - viewport()->width());
    }

    // Not owned: the document must outlive every paint and scroll of this view.
    const report::Document& m_document;
    double m_zoom = 1.5;
};

/// The pages that the dialog asks for, counted from 0. Copies are made here unless the printer makes them itself.
std::vector<int> pagesToPrint(const QPrinter& printer, int pageCount)
{
    const bool isFile = printer.outputFormat() == QPrinter::PdfFormat;
    std::vector<int> pages;
    for (int page = 1; page <= pageCount; ++page) {
        // A print server leaves out the gaps between the ranges by itself.
        const bool inRange =
            isFile ? printer.pageRanges().contains(page) : page >= printer.fromPage() && page <= printer.toPage();
        if (inRange || printer.pageRanges().isEmpty())
            pages.push_back(page - 1);
    }
    // Reversed before the copies are made, so that each collated copy runs backwards as a whole.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);

    const size_t copies = isFile || !printer.supportsMultipleCopies() ? printer.copyCount() : 1;
    std::vector<int> sheets;
    // Pages 0, 1, 2 in two copies give 0 1 2 0 1 2 when collated, else 0 0 1 1 2 2. Without pages
    // the loop does not run, so nothing is divided by zero.
    for (size_t sheet = 0; sheet < copies * pages.size(); ++sheet)
        sheets.push_back(pages[printer.collateCopies() ? sheet % pages.size() : sheet / copies]);
    return sheets;
}

} // namespace

Preview::Preview(const QString& layout, std::unique_ptr<report::Document> document)
    : Screen(document->title()), m_layout(layout), m_document(std::move(document))
{
    setObjectName("preview");
}

void Preview::build()
{
    fillWindow();
    auto* view = new PageView(*m_document);
    addWidget(view, 0);
    QScrollBar* scroll = view->verticalScrollBar();

    auto* place = new QLabel(PageNo(1, m_document->pageCount()));
    place->setMinimumWidth(130);
    bar().addWidget(place);
    connect(scroll, &QScrollBar::valueChanged, place,
            [=, this] { place->setText(PageNo(view->page() + 1, m_document->pageCount())); });

    addButton("&Print", [this] { printDocument(*m_document); });
    addButton("&First", [view] { view->turnTo(0); });
    addButton("P&revious", [view] { view->turnTo(view->page() - 1); });
    addButton("&Next", [view] { view->turnTo(view->page() + 1); });
    addButton("&Last", [this, view] { view->turnTo(m_document->pageCount() - 1); });
    addButton("Zoom &In", [view] { view->zoomBy(1.25); });
    addButton("Zoom &Out", [view] { view->zoomBy(0.8); });
    addCloseButton();

    using Slider = QAbstractSlider;
    // Home and End go to the ends of the scroll range, so End shows the foot of the last page
    // where the Last button aims at its top.
    for (const auto& [key, action] : {std::pair(Qt::Key_Down, Slider::SliderSingleStepAdd),
                                      {Qt::Key_Up, Slider::SliderSingleStepSub},
                                      {Qt::Key_PageDown, Slider::SliderPageStepAdd},
                                      {Qt::Key_PageUp, Slider::SliderPageStepSub},
                                      {Qt::Key_Home, Slider::SliderToMinimum},
                                      {Qt::Key_End, Slider::SliderToMaximum}})
        onKey(key, [scroll, step = action] { scroll->triggerAction(step); });
    onKey(Qt::Key_Right, [view] { view->horizontalScrollBar()->triggerAction(Slider::SliderSingleStepAdd); });
    onKey(Qt::Key_Left, [view] { view->horizontalScrollBar()->triggerAction(Slider::SliderSingleStepSub); });
}

void printDocument(const report::Document& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title());
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(document.pageSize().width() > document.pageSize().height() ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait);
    // Puts the origin at the corner of the paper instead of at the printer's margins.
    printer.setFullPage(true);

    QPrintDialog dialog(&printer, dialogParent());
    dialog.setMinMax(1, document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;

    const std::vector<int> pages = pagesToPrint(printer, document.pageCount());
    Progress progress;
    const auto report = [&](int page) { progress.show("Printing " + PageNo(page + 1, document.pageCount())); };
    if (pages.empty() || !document.print(printer, pages, report))
        DispMess("Unable to print the report.");
}
