// The random clerk's eyes: preloaded into the program, it only looks. It writes a line of JSON for each message shown,
// and one for what is on the display whenever the root window's first cut buffer changes. That request queues behind
// the keys sent before it, and a program that hangs leaves it unanswered.

#include <QtWidgets>

#include <xcb/xcb.h>

#include <iostream>

namespace {

void tell(const QJsonObject& line)
{
    std::cout << QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString() << std::endl;
}

/// Whatever can be clicked in a widget, each as its name, its class and its place on the display.
void addTargets(QJsonArray& targets, const QWidget* widget, bool withChildren = true)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return;
    const auto add = [&](QString name, const char* kind, QRect place) {
        place.moveTopLeft(widget->mapToGlobal(place.topLeft()));
        if (!place.isEmpty())
            targets << QJsonArray{name.remove(u'&'), kind, place.x(), place.y(), place.width(), place.height()};
    };
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (menu || bar) {
        for (QAction* entry : widget->actions()) {
            if (entry->isEnabled() && !entry->isSeparator())
                add(entry->text(), "entry", menu ? menu->actionGeometry(entry) : bar->actionGeometry(entry));
        }
    } else if (qobject_cast<const QMdiSubWindow*>(widget)) {
        add({}, "title", {0, 0, widget->width(), 22});
        add({}, "title", {widget->width() - 64, 4, 60, 16}); // its buttons
    } else if (!widget->inherits("QLabel") && !widget->inherits("QGroupBox")) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        add(button ? button->text() : QString(), widget->metaObject()->className(), widget->rect());
    }
    if (widget->isModal())
        add({}, "title", {widget->width() - 54, -18, 52, 16}); // the window manager's buttons
    for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (withChildren && !child->isWindow())
            addTargets(targets, child);
    }
}

/// Qt may go on taking a window for the active one after the window manager has shaded it, minimised it or given the
/// keyboard to nothing, and keys sent then are lost.
bool hasKeyboard(const QWidget* window)
{
    xcb_connection_t* x = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const bool has = reply && reply->focus == window->internalWinId();
    free(reply);
    return has;
}

void tellView()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::ranges::find_if(windows, [](QWidget* each) { return each->inherits("QMainWindow"); });
    const auto* main = static_cast<QMainWindow*>(*found);
    const auto* area = main->findChild<QMdiArea*>();
    const QWidget* popup = QApplication::activePopupWidget();
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* window = modal ? modal : main;
    const QWidget* screen = area->currentSubWindow() ? area->currentSubWindow()->widget() : nullptr;
    const QWidget* front = popup ? popup : modal ? modal : screen;
    const QWidget* focus = QApplication::focusWidget();
    const auto* text = focus ? focus->findChild<const QLineEdit*>() : nullptr;
    text = text ? text : qobject_cast<const QLineEdit*>(focus);

    QJsonArray targets;
    addTargets(targets, front);
    if (!popup && !modal) {
        addTargets(targets, main->menuWidget());
        for (const QWidget* window : area->subWindowList())
            addTargets(targets, window, false);
    }
    tell({{"front", front ? front->objectName() : QString()},
          {"frontClass", front ? front->metaObject()->className() : ""},
          {"covered", popup || modal},
          {"screens", area->subWindowList().size()},
          {"title", main->windowTitle()},
          {"asleep", popup || (window == QApplication::activeWindow() && hasKeyboard(window))
                         ? 0
                         : qint64(window->internalWinId())},
          {"focus", focus ? focus->accessibleName() : QString()},
          {"focusClass", focus ? focus->metaObject()->className() : ""},
          {"text", text ? text->text() : QString()},
          {"targets", targets}});
}

class Onlooker : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
        if (event->response_type == XCB_PROPERTY_NOTIFY && event->atom == XCB_ATOM_CUT_BUFFER0)
            QTimer::singleShot(0, this, tellView);
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (const auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr)
            tell({{"said", box->text()}});
        return false;
    }
};

void startLooking()
{
    auto* onlooker = new Onlooker(qApp);
    qApp->installNativeEventFilter(onlooker);
    qApp->installEventFilter(onlooker);
    QTimer::singleShot(0, onlooker, tellView);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startLooking)
