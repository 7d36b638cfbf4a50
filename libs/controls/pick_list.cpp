/*
 * Shows a result set as a pop-up list beside a field and hands the chosen row to a callback. The
 * free function fills, measures and places the list, then leaves it to itself: from there on the
 * keys and clicks sent to the pop-up either pick a row, search or close it. Closing also deletes
 * the list, so nobody else has to own it.
 */
#include "libs/controls/pick_list.h"

#include "libs/controls/result_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

namespace {

class DroppedList : public ResultView {
public:
    DroppedList(QWidget* field, std::function<void(const Row&)> picked, PickedBy mouse)
        : ResultView(field), m_picked(std::move(picked))
    {
        setWindowFlags(Qt::Popup);
        setAttribute(Qt::WA_DeleteOnClose);
        // The click that closes the pop-up is not sent on to the widget under it.
        setAttribute(Qt::WA_NoMouseReplay);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAccessibleName(field->accessibleName());
        connect(this, mouse == PickedBy::Click ? &QTableView::clicked : &QTableView::doubleClicked, this,
                &DroppedList::pick);
    }

protected:
    bool event(QEvent* event) override
    {
        // Keys are caught here, ahead of the view's own handling, because Qt would otherwise use
        // Tab to move the focus.
        if (event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (movement(key) == Direction::Forward)
                return pick(), true;
            if (key.key() == Qt::Key_Escape || movement(key))
                return close();
        }
        // A pop-up is sent the clicks outside it too.
        if (event->type() == QEvent::MouseButtonPress &&
            !rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return close();
        return ResultView::event(event);
    }

    /// What is typed is looked for from the top, and a row that reads so exactly comes first: the view's own search
    /// would start below the chosen row, so that "Delhi" typed over "Delhi" would find "Delhi North".
    void keyboardSearch(const QString& search) override
    {
        // A pause longer than the system's typing interval starts a new word; until then letters
        // add up.
        if (!m_typing.isValid() || m_typing.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        m_typing.start();
        m_typed += search;
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        int found = -1;
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QString shown = model()->index(row, column).data().toString();
            // An exact match ends the search, while the first row that merely begins so is kept in
            // reserve: "delhi" chooses "Delhi" even when "Delhi North" stands above it.
            if (shown.compare(m_typed, Qt::CaseInsensitive) == 0) {
                found = row;
                break;
            }
            if (found < 0 && shown.startsWith(m_typed, Qt::CaseInsensitive))
                found = row;
        }
        if (found >= 0)
            selectRow(found);
    }

private:
    void pick()
    {
        // The choice is read before the list closes, and the callback runs after it. The rows can
        // still be read then, because a widget deleted on close goes only when control is back in
        // the event loop.
        const int row = currentRow();
        const bool isChosen = row >= 0 && selectionModel()->hasSelection();
        close();
        if (isChosen)
            m_picked(rows()[row]);
    }

    std::function<void(const Row&)> m_picked;
    QString m_typed;
    QElapsedTimer m_typing;
};

} // namespace

void showPickList(QWidget* field, const GridColumns& columns, ResultSet rows, int selected,
                  std::function<void(const Row&)> picked, PickedBy mouse)
{
    auto* list = new DroppedList(field, std::move(picked), mouse);
    // Must come before sizeHint() is asked below, which takes its height from this number.
    list->setVisibleRows(std::clamp(rows.size(), 2, 12));
    list->changeRows([&](ResultSet& shown) { shown = std::move(rows); });
    list->setColumns(columns);
    // Gives the list its final style and font before any text is measured.
    list->ensurePolished();
    list->fitToRows();

    const QRect room = field->screen()->availableGeometry();
    QRect place(field->mapToGlobal(QPoint(0, field->height())),
                list->sizeHint().expandedTo({std::max(field->width(), columns.size() == 1 ? 230 : 0), 0}));
    // A list that would run off the bottom goes above the field: with the field's top at 700 and a
    // height of 24, the list would start at 724, so its bottom moves to 700.
    if (place.bottom() > room.bottom())
        place.moveBottom(place.top() - field->height());
    place.moveRight(std::min(place.right(), room.right()));
    list->setGeometry(place);
    list->show();
    list->setFocus();
    if (selected >= 0)
        list->selectRow(selected);
}
