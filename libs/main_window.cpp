#include "libs/main_window.h"

#include "libs/application.h"
#include "libs/guard.h"
#include "libs/look.h"
#include "libs/screens/screen.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

MainWindow::MainWindow() : m_area(new QMdiArea), m_statusWindow(new QLabel(this))
{
    setWindowTitle(state().software_name);
    setWindowIcon(picture("logo.png"));
    resize(1366, 740);
    setCentralWidget(m_area);
    m_area->setActivationOrder(QMdiArea::StackingOrder);
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    m_area->setBackground(_b_c);
    m_area->viewport()->installEventFilter(this);

    // A click on the background would leave a screen looking active while the keys went nowhere.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && (now == m_area || now == m_background))
            QMetaObject::invokeMethod(this, &MainWindow::returnFocus, Qt::QueuedConnection);
    });

    // Qt puts a minimised screen under everything when another takes over, where it could not be found again.
    const auto lowerBackground = [this] { m_background ? m_background->lower() : void(); };
    connect(m_area, &QMdiArea::subWindowActivated, this, lowerBackground, Qt::QueuedConnection);

    m_statusWindow->setObjectName("status");
    m_statusWindow->setTextFormat(Qt::PlainText);
    m_statusWindow->hide();
    m_statusTimeout.setSingleShot(true);
    m_statusTimeout.setInterval(8000);
    connect(&m_statusTimeout, &QTimer::timeout, this, [this] { showStatus({}); });
}

void MainWindow::place(Screen* screen)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    connect(screen, &QObject::destroyed, this, &MainWindow::returnFocus, Qt::QueuedConnection);
    switch (screen->frame()) {
    case Frame::Window:
        return placeInArea(screen);
    case Frame::Background:
        m_background = screen;
        screen->setParent(m_area->viewport());
        screen->setGeometry(m_area->viewport()->rect());
        screen->lower();
        screen->show();
        return screen->setFocus();
    default:
        screen->setParent(this,
                          screen->frame() == Frame::BareModal ? Qt::Dialog | Qt::FramelessWindowHint : Qt::Dialog);
        screen->setWindowModality(Qt::ApplicationModal);
        screen->ensurePolished();
        screen->resize(screen->sizeHint()); // adjustSize would squeeze it into two thirds of the display
        screen->move(this->screen()->availableGeometry().center() - screen->rect().center());
        screen->show();
        screen->activateWindow();
    }
}

void MainWindow::placeInArea(Screen* screen)
{
    QMdiSubWindow* window = m_area->addSubWindow(screen);
    window->setFocusProxy(screen); // a click on the frame leaves the cursor in its field
    window->setSystemMenu(nullptr);
    connect(window, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before ^ now) & Qt::WindowMinimized)
            QMetaObject::invokeMethod(this, &MainWindow::returnFocus, Qt::QueuedConnection);
    });
    window->setWindowIcon(windowIcon());
    const QSize room = m_area->viewport()->size();
    window->resize(screen->fillsWindow() ? room : window->sizeHint().boundedTo(room));
    window->move(std::max(0, room.width() - window->width()) / 2, std::max(0, room.height() - window->height()) / 3);
    m_lastVisited = screen;
    connect(window, &QMdiSubWindow::aboutToActivate, screen, [this, screen] {
        whenIdle(screen, [this, screen] {
            // Not after a message box, or a message raised by revisited() would bring itself back for ever.
            if (screen->isVisible() && std::exchange(m_lastVisited, screen) != screen)
                screen->handle([screen] { screen->revisited(); });
        });
    });
    window->show();
    m_area->setActiveSubWindow(window);
}

Screen* MainWindow::activeScreen() const
{
    if (auto* modal = dynamic_cast<Screen*>(QApplication::activeModalWidget()))
        return modal;
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::StackingOrder);
    const auto top = std::find_if(windows.rbegin(), windows.rend(),
                                  [](auto* w) { return w->isVisible() && !w->isMinimized() && w->widget(); });
    return top == windows.rend() ? m_background.data() : dynamic_cast<Screen*>((*top)->widget());
}

std::vector<Screen*> MainWindow::openScreens() const
{
    std::vector<Screen*> screens;
    for (const QMdiSubWindow* window : m_area->subWindowList()) {
        if (auto* screen = dynamic_cast<Screen*>(window->widget()); screen && !window->isHidden())
            screens.push_back(screen);
    }
    return screens;
}

void MainWindow::returnFocus()
{
    // A screen in a window of its own that closes straight after its message can leave none of the program's windows
    // active, and the window manager would then keep the keys until a click.
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && isVisible())
        activateWindow();
    if (Screen* screen = activeScreen(); screen && Screen::of(QApplication::focusWidget()) != screen)
        screen->setFocus();
}

void MainWindow::closeScreens()
{
    qDeleteAll(m_area->subWindowList());
    for (QObject* child : QObjectList(children())) {
        if (dynamic_cast<Screen*>(child))
            delete child;
    }
    delete m_background;
}

void MainWindow::showStatus(const QString& text)
{
    if (text == m_status)
        return;
    m_status = text;
    m_statusTimeout.start();
    updateStatusWindow();
}

void MainWindow::showProgress(const QString& text)
{
    m_progress = text;
    updateStatusWindow();
}

void MainWindow::updateStatusWindow()
{
    const QString text = m_progress.isEmpty() ? m_status : m_progress;
    m_statusWindow->setText(text);
    m_statusWindow->adjustSize();
    m_statusWindow->move(width() - m_statusWindow->width() - 12, m_area->y() + 30);
    m_statusWindow->setVisible(!text.isEmpty());
    m_statusWindow->raise();
    m_statusWindow->repaint(); // the event loop will not run until the work is done
}

void MainWindow::closeEvent(QCloseEvent*)
{
    guarded([] { goapp().ShutDown(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_background)
        m_background->setGeometry(m_area->viewport()->rect());
    return QMainWindow::eventFilter(watched, event);
}
