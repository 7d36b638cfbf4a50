#include "libs/application.h"

#include "libs/dialogs.h"
#include "libs/guard.h"
#include "libs/look.h"
#include "libs/main_window.h"
#include "libs/screens/screen.h"

#include <QEvent>
#include <QThread>

cApplication::cApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Dravona");
    setQuitOnLastWindowClosed(false);
    SetEnvir();
    m_mainWindow = std::make_unique<MainWindow>();
    m_messenger = makeDialogMessenger();
    setMessenger(m_messenger.get());
}

cApplication::~cApplication()
{
    Cleanup();
}

int cApplication::show()
{
    if (!exitStatus)
        exec();
    return exitStatus.value_or(EXIT_SUCCESS);
}

void cApplication::ShutDown(int status)
{
    DisConnectFromSQL();
    exitStatus = exitStatus.value_or(status);
    if (thread()->loopLevel() > 0)
        exit(*exitStatus);
}

void cApplication::Cleanup()
{
    setMessenger(nullptr);
    m_mainWindow->closeScreens();
    m_mainWindow.reset();
    DisConnectFromSQL();
}

bool cApplication::notify(QObject* receiver, QEvent* event)
{
    // An event filter would be too late for clicks: Qt moves the focus before it asks the filters.
    const QEvent::Type type = event->type();
    const bool isInput =
        type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (m_mainWindow && receiver->isWidgetType() &&
        (isInput || type == QEvent::ShortcutOverride || type == QEvent::FocusIn)) {
        auto* widget = static_cast<QWidget*>(receiver);
        if (isInput)
            m_mainWindow->showStatus({});
        if (Screen* screen = Screen::of(widget)) {
            bool taken = true;
            guarded([&] { taken = screen->filterEvent(*widget, *event); });
            if (taken) {
                event->accept();
                return true;
            }
        }
    }
    return QApplication::notify(receiver, event);
}

cApplication& goapp()
{
    return *static_cast<cApplication*>(QCoreApplication::instance());
}

bool guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const OrderlyStop&) {
        goapp().ShutDown(EXIT_FAILURE);
    } catch (const std::exception& error) {
        ErrorHandler(QString::fromUtf8(error.what()));
    }
    return false;
}

void ErrorHandler(const QString& description)
{
    DispMess("An unexpected error stopped this action. Nothing of it was saved.\n" + description);
}
