#include "libs/controls/control.h"

#include "libs/controls/field.h"

#include "libs/look.h"
#include "libs/screens/screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

class PictureButton : public QPushButton {
public:
    explicit PictureButton(const QString& caption) : QPushButton(caption)
    {
        static const QPixmap hand = picture("h_point.cur");
        setCursor(hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 9, 1));
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return {std::max(66, fontMetrics().size(Qt::TextShowMnemonic, text()).width() + 20), 28};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPixmap face = picture(isEnabled() ? "button.bmp" : "btn-style-disabled.bmp");
        painter.setBrush(face.isNull() ? QBrush(_btn_c) : QBrush(face.scaled(size())));
        painter.setPen(hasFocus() ? QPen(QColor(245, 176, 0), 3) : QPen(_f_c, 1));
        const QRectF outline = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(outline, 4, 4);
        if (isDown())
            painter.fillRect(outline, QColor(0, 0, 0, 50));
        painter.setPen(isEnabled() ? _f_c : QColor(125, 137, 147));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
};

} // namespace

Control::Control(Screen& screen, QWidget* widget, QString caption)
    : QObject(&screen), m_screen(screen), m_widget(widget), m_caption(std::move(caption))
{
    widget->setParent(&screen);
    widget->setAccessibleName(this->caption());
}

QString Control::caption() const
{
    return QString(m_caption).replace("&&", "\t").remove(u'&').replace(u'\t', u'&');
}

void Control::addLabel()
{
    m_label = new QLabel(m_caption, &m_screen);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setBuddy(m_widget);
}

void Control::focus()
{
    m_screen.refresh(); // the handler that sends the cursor here may just have enabled it
    m_widget->setFocus();
    m_screen.setCurrent(this);
}

bool Control::isEnabled() const
{
    return shouldBeEnabled() && shouldBeVisible() && m_widget->isVisibleTo(&m_screen);
}

bool Control::shouldBeEnabled() const
{
    return !m_enabledWhen || m_enabledWhen();
}

void Control::refresh()
{
    m_widget->setEnabled(shouldBeEnabled());
    if (m_visibleWhen) {
        m_widget->setVisible(shouldBeVisible());
        if (m_label)
            m_label->setVisible(shouldBeVisible());
    }
}

bool Control::takesCursor() const
{
    return isTabStop && isEnabled();
}

bool Control::hasAccessKey(const QString& caption, int key)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return !mnemonic.isEmpty() && mnemonic[0].key() == key;
}

Action Control::accessAction(int key)
{
    if (!hasAccessKey(m_caption, key))
        return {};
    return [this] {
        if (m_screen.current() == this || m_screen.leaveCurrent())
            focus();
    };
}

bool isEnterKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !(key.modifiers() & ~Qt::KeypadModifier);
}

bool isCommandKey(const QKeyEvent& key)
{
    return (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !(key.modifiers() & Qt::ControlModifier) &&
           !key.text().isEmpty();
}

std::optional<Direction> movement(const QKeyEvent& key)
{
    if (isEnterKey(key) || (key.key() == Qt::Key_Tab && key.modifiers() == Qt::NoModifier))
        return Direction::Forward;
    if ((key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab) && key.modifiers() == Qt::ShiftModifier)
        return Direction::Back;
    return std::nullopt;
}

invisiblebuttons::invisiblebuttons(Screen& screen, const QString& caption, Action action)
    : Control(screen, new PictureButton(caption), caption), m_action(std::move(action))
{
    connect(static_cast<QPushButton*>(widget()), &QPushButton::clicked, this,
            [this] { this->screen().handle([this] { click(); }); });
}

Button* invisiblebuttons::enabledWhen(Condition condition)
{
    setEnabledWhen(std::move(condition));
    return this;
}

Button* invisiblebuttons::visibleWhen(Condition condition)
{
    setVisibleWhen(std::move(condition));
    return this;
}

Button* invisiblebuttons::withoutChecks()
{
    m_checksFirst = false;
    return this;
}

Button* invisiblebuttons::showingProposals()
{
    m_showsProposals = true;
    return this;
}

void invisiblebuttons::click()
{
    const int proposed = Field::proposalsMade;
    const QStringList shown = m_showsProposals ? screen().shownElsewhere() : QStringList();
    if (!isEnabled() || (m_checksFirst && !screen().leaveCurrent()))
        return;
    if (!m_showsProposals || Field::proposalsMade == proposed || screen().shownElsewhere() == shown)
        m_action();
}

bool invisiblebuttons::handleKey(const QKeyEvent& key)
{
    if (isEnterKey(key) || key.key() == Qt::Key_Space)
        click();
    else if (key.key() == Qt::Key_Right || key.key() == Qt::Key_Down)
        screen().moveOn(Direction::Forward);
    else if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Up)
        screen().moveOn(Direction::Back);
    else
        return false;
    return true;
}

Action invisiblebuttons::accessAction(int key)
{
    return Control::accessAction(key) ? Action([this] { click(); }) : Action();
}
