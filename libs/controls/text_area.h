#pragma once

#include <QPlainTextEdit>

/// A text of several lines, to edit or only to read. Its selection can be dragged out over its edge and dropped.
class TextArea : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
