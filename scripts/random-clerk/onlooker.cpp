// The random clerk's eyes: preloaded into the program, it only looks. It writes a line of JSON for each message shown,
// and one for what is on the display whenever the root window's first cut buffer changes; when the second changes, that
// line also holds what every field and grid of the screen in front shows. Either request queues behind the keys sent
// before it, and a program that hangs leaves it unanswered.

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

/// The access key marked in a caption, in small letters; "" for none.
QString accessKeyOf(const QString& caption)
{
    static const QRegularExpression marked("(?<!&)&([^&])");
    return marked.match(caption).captured(1).toLower();
}

/// The access keys of the buttons and fields that are open on a screen, and of the menu.
QString accessKeysTaken(const QWidget* screen, const QMainWindow* main)
{
    QString taken;
    for (const QWidget* each : screen->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(each);
        const auto* button = qobject_cast<const QAbstractButton*>(each);
        const QWidget* control = label ? label->buddy() : button;
        if (control && control->isVisible() && control->isEnabled())
            taken += accessKeyOf(label ? label->text() : button->text());
    }
    if (const auto* bar = main->findChild<const QMenuBar*>()) {
        for (const QAction* entry : bar->actions())
            taken += accessKeyOf(entry->text());
    }
    return taken;
}

/// What is closed in a widget: buttons with an access key that nothing open takes, and fields, each as its caption, its
/// class and its place.
void addClosed(QJsonArray& closed, const QWidget* widget, const QString& taken)
{
    if (!widget || !widget->isVisible())
        return;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const bool isField =
        !widget->accessibleName().isEmpty() && (widget->inherits("QLineEdit") || widget->inherits("QComboBox") ||
                                                widget->inherits("QPlainTextEdit") || widget->inherits("QCheckBox"));
    const QString key = button ? accessKeyOf(button->text()) : QString();
    if (!widget->isEnabled() && !widget->rect().isEmpty() && ((!key.isEmpty() && !taken.contains(key)) || isField)) {
        const QPoint corner = widget->mapToGlobal(QPoint());
        closed << QJsonArray{button ? button->text() : widget->accessibleName(),
                             widget->metaObject()->className(),
                             corner.x(),
                             corner.y(),
                             widget->width(),
                             widget->height()};
    }
    for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->inherits("QAbstractItemView"))
            addClosed(closed, child, taken);
    }
}

/// What the fields of a screen show, in their order, each as its caption, its class, whether it is open, its text and
/// whether it holds a number (which stands on the right); and each grid as its caption and its lines.
void addShown(QJsonArray& fields, QJsonArray& grids, const QWidget* widget)
{
    if (!widget->isVisible())
        return;
    const QString caption = widget->accessibleName();
    QJsonValue text;
    const auto* line = qobject_cast<const QLineEdit*>(widget);
    if (line)
        text = line->text();
    else if (const auto* box = qobject_cast<const QComboBox*>(widget))
        text = box->currentText();
    else if (const auto* area = qobject_cast<const QPlainTextEdit*>(widget))
        text = area->toPlainText();
    else if (const auto* check = qobject_cast<const QCheckBox*>(widget))
        text = check->isChecked() ? "1" : "0";
    if (!caption.isEmpty() && text.isString())
        fields << QJsonArray{caption, widget->metaObject()->className(), widget->isEnabled(), text,
                             line && (line->alignment() & Qt::AlignRight)};
    if (const auto* grid = qobject_cast<const QAbstractItemView*>(widget); grid && grid->model()) {
        QJsonArray lines;
        const QAbstractItemModel& model = *grid->model();
        for (int row = 0; row < model.rowCount(); ++row) {
            QJsonArray cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells << model.index(row, column).data().toString();
            lines << cells;
        }
        grids << QJsonArray{caption, lines};
        return;
    }
    if (text.isString())
        return;
    for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            addShown(fields, grids, child);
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

void tellView(bool closely)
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
    QJsonArray closed;
    addTargets(targets, front);
    if (!popup && !modal) {
        addTargets(targets, main->menuWidget());
        for (const QWidget* window : area->subWindowList())
            addTargets(targets, window, false);
        if (screen)
            addClosed(closed, screen, accessKeysTaken(screen, main));
    }
    QJsonObject view{{"front", front ? front->objectName() : QString()},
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
                     {"holdsNumber", text && (text->alignment() & Qt::AlignRight)},
                     {"targets", targets},
                     {"closed", closed}};
    if (closely) {
        QJsonArray fields;
        QJsonArray grids;
        if (screen)
            addShown(fields, grids, screen);
        view["screen"] = screen ? screen->objectName() : QString();
        view["fields"] = fields;
        view["grids"] = grids;
    }
    tell(view);
}

class Onlooker : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
        if (event->response_type == XCB_PROPERTY_NOTIFY &&
            (event->atom == XCB_ATOM_CUT_BUFFER0 || event->atom == XCB_ATOM_CUT_BUFFER1)) {
            const bool closely = event->atom == XCB_ATOM_CUT_BUFFER1;
            QTimer::singleShot(0, this, [closely] { tellView(closely); });
        }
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
    QTimer::singleShot(0, onlooker, [] { tellView(false); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startLooking)
