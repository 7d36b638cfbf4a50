#include "libs/controls/text_area.h"

#include <QGuiApplication>
#include <QMouseEvent>

/// The text scrolls by itself while the mouse selects past its edge, with moves of its own that hold the button. A drag
/// of the selection that starts from there takes the button's release, so the text would go on and start another drag
/// with no button held, which then takes every key and click. Such a move, once the button is up, ends the press.
void TextArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || (QGuiApplication::mouseButtons() & Qt::LeftButton))
        return QPlainTextEdit::mouseMoveEvent(event);
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(), event->globalPosition(),
                        Qt::LeftButton, Qt::NoButton, event->modifiers());
    QPlainTextEdit::mouseReleaseEvent(&release);
}
