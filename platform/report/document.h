#pragma once

#include "platform/report/layout.h"
#include "platform/values/result_set.h"

#include <QSizeF>

class QPagedPaintDevice;
class QPainter;

namespace report {

using Format = std::function<QString(const Value&)>;

/// Everything that one print hands its layout.
struct Content {
    ResultSet rows;
    std::map<QString, Value> values;
    QStringList letterhead; ///< the name, and the lines under it
    QString footnote;
    std::function<QString(int page, int pages)> pageText;
    std::map<QString, Format> formats; ///< beside the writer's own
    bool twoDigitYears = false;
    QString filters; ///< a line under the title and the heading of every page
};

/// A layout filled with its content and broken into A4 pages. Only the pages that are asked for are ever painted.
class Document {
public:
    /// Throws a LayoutError when the layout names a column, value or format that there is not.
    Document(const Layout& layout, Content content);
    ~Document();
    Q_DISABLE_COPY_MOVE(Document)

    QString title() const;
    int pageCount() const;
    /// In points.
    QSizeF pageSize() const;
    /// Paints a page, counted from 0, with the painter's unit as one point.
    void paint(QPainter& painter, int page) const;
    /// Prints those pages, counted from 0, in that order. False when the device refuses.
    bool print(QPagedPaintDevice& device, const std::vector<int>& pages,
               const std::function<void(int page)>& progress = {}) const;

private:
    class Pages;
    std::unique_ptr<Pages> m_pages;
};

} // namespace report
