#pragma once

#include "progs/funcpr/messages.h"

#include <functional>
#include <memory>

class QWidget;

/// Shows the program's messages, questions and status texts in windows.
std::unique_ptr<Messenger> makeDialogMessenger();

/// The window over which a dialog belongs.
QWidget* dialogParent();

struct FileRequest {
    QString filter; ///< such as "Excel files (*.xls)"
    QString title = "Open";
    QString button = "Open";
    QString newSuffix; ///< given when a new file may be named, and then added to a name without one
};
/// "" when no file was chosen. The working folder stays as it is.
QString askForFile(const FileRequest& request);

/// Cut, Copy, Paste and the rest at the mouse, for a QLineEdit or a QPlainTextEdit.
void addEditPopUp(QWidget* editor, const std::function<void()>& paste);
