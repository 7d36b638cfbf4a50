/*
 * Starts and ends the program, and stands between Qt and the widgets for keys, clicks and focus
 * changes. notify drops input that the receiver may not take at the moment, then offers the rest
 * to the screen that holds the widget, and gives Qt only what the screen leaves. ShutDown records
 * an exit status, which also stops further input to the main window and the screens.
 */
#include "libs/application.h"

#include "libs/dialogs.h"
#include "libs/guard.h"
#include "libs/look.h"
#include "libs/main_window.h"
#include "libs/screens/screen.h"

#include <QDialog>
#include <QEvent>
#include <QThread>

namespace {

bool isPress(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

bool isInput(QEvent::Type type)
{
    return isPress(type) || type == QEvent::MouseButtonRelease || type == QEvent::ContextMenu ||
           type == QEvent::ShortcutOverride || type == QEvent::Shortcut || type == QEvent::InputMethod ||
           type == QEvent::DragEnter || type == QEvent::Drop;
}

} // namespace

cApplication::cApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Dravona");
    // Closing the last window does not end the program; ShutDown does.
    setQuitOnLastWindowClosed(false);
    SetEnvir();
    m_mainWindow = std::make_unique<MainWindow>();
    m_messenger = makeDialogMessenger();
    setMessenger(m_messenger.get());
}

cApplication::~cApplication()
{
    // Runs in the destructor body, while the members and the QApplication base that widgets need
    // still exist.
    Cleanup();
}

int cApplication::show()
{
    // ShutDown may have been called before the loop started, in which case the loop is not
    // entered.
    if (!exitStatus)
        exec();
    return exitStatus.value_or(EXIT_SUCCESS);
}

void cApplication::ShutDown(int status)
{
    DisConnectFromSQL();
    // The first status wins: after ShutDown(1), a plain ShutDown() still leaves 1.
    exitStatus = exitStatus.value_or(status);
    if (thread()->loopLevel() > 0)
        exit(*exitStatus);
}

void cApplication::Cleanup()
{
    // The messenger is withdrawn before its owner destroys it, and the screens close while their
    // window and the connection still exist.
    setMessenger(nullptr);
    m_mainWindow->closeScreens();
    m_mainWindow.reset();
    DisConnectFromSQL();
}

/// Keys that were typed ahead of a message are still addressed to the window behind it, and Qt keeps only some of them
/// back. Those typed ahead of a screen's closing are still addressed to the screen.
bool cApplication::takesInput(const QWidget& receiver) const
{
    // Climbs from the receiver until a dialog, a hidden screen, a separate screen window or the
    // main window decides.
    for (const QWidget* widget = &receiver; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QDialog*>(widget))
            return true;
        const bool isScreen = dynamic_cast<const Screen*>(widget) != nullptr;
        if (isScreen && !widget->isVisible())
            return false;
        if (widget == m_mainWindow.get() || (isScreen && widget->isWindow()))
            return !handlerIsRunning() && !exitStatus && (!activeModalWidget() || activeModalWidget() == widget);
    }
    return true;
}

bool cApplication::notify(QObject* receiver, QEvent* event)
{
    // An event filter would be too late for clicks: Qt moves the focus before it asks the filters.
    const QEvent::Type type = event->type();
    // With no main window, as during start and teardown, events go straight to Qt.
    if (!m_mainWindow || !receiver->isWidgetType() ||
        !(isInput(type) || type == QEvent::FocusIn || type == QEvent::FocusOut))
        return QApplication::notify(receiver, event);

    auto* widget = static_cast<QWidget*>(receiver);
    bool taken = isInput(type) && !takesInput(*widget);
    if (!taken && isPress(type))
        m_mainWindow->showStatus({});
    if (Screen* screen = taken ? nullptr : Screen::of(widget)) {
        // Set beforehand so that an event whose handler is cut short counts as taken and does not
        // reach the widget as well.
        taken = true;
        guarded([&] {
            // The key may belong to another widget, which then also receives it from Qt if the
            // screen leaves it.
            if (type == QEvent::KeyPress)
                widget = &screen->receiverOfKeys(*widget);
            taken = screen->filterEvent(*widget, *event);
        });
    }
    if (!taken)
        return QApplication::notify(widget, event);
    // Accepting a taken event keeps it from being passed on, while a drag that was not handled
    // must not appear welcome.
    event->setAccepted(type != QEvent::DragEnter && type != QEvent::Drop);
    return true;
}

cApplication& goapp()
{
    return *static_cast<cApplication*>(QCoreApplication::instance());
}
