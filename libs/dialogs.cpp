#include "libs/dialogs.h"

#include "libs/application.h"
#include "libs/controls/text_area.h"
#include "libs/main_window.h"
#include "progs/funcpr/public_state.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

/// A message or a question takes its answer only from a key or a click that the clerk gave after reading it. One typed
/// ahead of it, such as the Enter or the blank of a text that the clerk goes on typing, goes nowhere, and so does every
/// key that follows it without a pause: the dialog waits until keyboard and mouse have been still for a moment.
class TypedAheadGoesNowhere : public QObject {
public:
    explicit TypedAheadGoesNowhere(QWidget& dialog) : m_dialog(dialog)
    {
        m_still.start();
        qApp->installEventFilter(this);
    }
    ~TypedAheadGoesNowhere() override { qApp->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(TypedAheadGoesNowhere)

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!isInput(event->type()) || !isWithin(receiver) || m_still.hasExpired(pause.count()))
            return false;
        if (event->type() != QEvent::KeyRelease && event->type() != QEvent::MouseButtonRelease)
            m_still.restart();
        return true;
    }

private:
    /// Longer than the pause between two keys of a clerk who types on, shorter than reading a line.
    static constexpr std::chrono::milliseconds pause{400};

    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
    bool isWithin(QObject* receiver) const
    {
        auto* widget = qobject_cast<QWidget*>(receiver);
        return widget && (widget == &m_dialog || m_dialog.isAncestorOf(widget));
    }

    QWidget& m_dialog;
    QElapsedTimer m_still;
};

/// Runs a dialog of the messenger.
int answerOf(QDialog& dialog)
{
    const TypedAheadGoesNowhere typedAhead(dialog);
    return dialog.exec();
}

/// The status window in the kind that waits. The key or click that closes it does nothing else.
class WaitingStatus : public QDialog {
public:
    explicit WaitingStatus(const QString& text) : QDialog(dialogParent(), Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName("waitingStatus");
        auto* label = new QLabel(text);
        label->setObjectName("status");
        label->setTextFormat(Qt::PlainText);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(label);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { accept(); }
    void mousePressEvent(QMouseEvent*) override { accept(); }
};

class DialogMessenger : public Messenger {
public:
    void message(const QString& text) override { box(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok); }

    bool question(const QString& text, Preselect preselect) override
    {
        return box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                   preselect == Preselect::Yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
    }

    void status(const QString& text) override { goapp().mainWindow().showStatus(text); }
    void statusAndWait(const QString& text) override
    {
        WaitingStatus status(text);
        answerOf(status);
    }
    void progress(const QString& text) override { goapp().mainWindow().showProgress(text); }

    void longText(const QString& title, const QString& text) override
    {
        QDialog dialog(dialogParent());
        dialog.setWindowTitle(title);
        dialog.resize(640, 360);
        auto* view = new TextArea(text);
        view->setReadOnly(true);
        (new QVBoxLayout(&dialog))->addWidget(view);
        answerOf(dialog);
    }

private:
    static int box(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                   QMessageBox::StandardButton preselected)
    {
        QMessageBox box(icon, state().software_name, text, buttons, dialogParent());
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(preselected);
        scrollIfLong(box);
        return answerOf(box);
    }

    /// A message box grows with its text, and would push its buttons off the display.
    static void scrollIfLong(QMessageBox& box)
    {
        constexpr QSize room(480, 360);
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        if (!label ||
            box.fontMetrics().boundingRect(QRect({}, room), Qt::TextWordWrap, box.text()).height() <= room.height())
            return;
        auto* view = new TextArea(box.text());
        view->setReadOnly(true);
        view->setTabChangesFocus(true);
        view->setMinimumSize(room - QSize(80, 0));
        delete box.layout()->replaceWidget(label, view);
        label->hide();
        view->setFocus();
    }
};

template <class Editor>
void showEditPopUp(Editor* editor, const std::function<void()>& paste, const std::function<void()>& clearSelection)
{
    auto* shortcut = new QMenu(editor);
    shortcut->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const char* prompt, const char* keys, const auto& action, bool changes) {
        QAction* entry = shortcut->addAction(QString(prompt) + u'\t' + keys, editor, action);
        entry->setEnabled(!changes || !editor->isReadOnly());
    };
    add("Cu&t", "Ctrl+X", &Editor::cut, true);
    add("&Copy", "Ctrl+C", &Editor::copy, false);
    add("&Paste", "Ctrl+V", paste, true);
    add("&Undo", "Ctrl+Z", &Editor::undo, true);
    add("Re&do", "Ctrl+R", &Editor::redo, true);
    add("Cle&ar", "", clearSelection, true);
    add("Se&lect All", "Ctrl+A", &Editor::selectAll, false);
    shortcut->popup(QCursor::pos());
}

} // namespace

std::unique_ptr<Messenger> makeDialogMessenger()
{
    return std::make_unique<DialogMessenger>();
}

QWidget* dialogParent()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : &goapp().mainWindow();
}

namespace {

/// Tells a file's kind by its name. Qt's own way opens each file to read its first bytes, and closing the embedded
/// database's file so drops the locks that the program holds on it: another workstation's program could then clean up
/// the write-ahead log under it, and the next save would be lost.
class KindsByName : public QAbstractFileIconProvider {
public:
    QIcon icon(const QFileInfo& file) const override
    {
        return QAbstractFileIconProvider::icon(file.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& file) const override
    {
        return file.isDir() ? "Folder" : file.suffix().toUpper() + " File";
    }
};

} // namespace

QString askForFile(const FileRequest& request)
{
    KindsByName kinds;
    QFileDialog dialog(dialogParent(), request.title, {}, request.filter);
    dialog.setIconProvider(&kinds);
    const bool mayBeNew = !request.newSuffix.isEmpty();
    dialog.setAcceptMode(mayBeNew ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mayBeNew ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.newSuffix);
    dialog.setLabelText(QFileDialog::Accept, request.button);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void addEditPopUp(QWidget* editor, const std::function<void()>& paste)
{
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editor, &QWidget::customContextMenuRequested, editor, [editor, paste] {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            showEditPopUp(line, paste, [line] { line->insert({}); });
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(editor))
            showEditPopUp(lines, paste, [lines] { lines->textCursor().removeSelectedText(); });
    });
}
