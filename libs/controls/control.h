#pragma once

#include "platform/values/result_set.h"

#include <QObject>

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QWidget;
class Screen;

enum class Direction { Forward, Back };
using Condition = std::function<bool()>;
using Action = std::function<void()>;

/// Something on a screen that can hold the cursor. The screen, not Qt, decides when the cursor moves, so that a
/// control's check runs exactly once and before anything else happens.
class Control : public QObject {
public:
    /// An "&" in the caption marks the access key.
    Control(Screen& screen, QWidget* widget, QString caption);

    Screen& screen() const { return m_screen; }
    QWidget* widget() const { return m_widget; }
    /// Without the mark of the access key.
    QString caption() const;
    /// The label beside it, if it has one.
    QLabel* label() const { return m_label; }

    /// Takes the cursor. No check runs on the control that had it.
    virtual void focus();
    virtual bool isEnabled() const;

    // The screen asks these conditions again after every key and every handler.
    void setEnabledWhen(Condition condition) { m_enabledWhen = std::move(condition); }
    void setVisibleWhen(Condition condition) { m_visibleWhen = std::move(condition); }

    /// How many of its group's columns it takes; 0 is the rest of the line.
    int span = 1;
    bool startsLine = false;
    bool isTabStop = true;

    // What the screen asks of it.

    virtual void refresh();
    virtual bool takesCursor() const;
    /// The cursor arrives by Enter or Tab.
    virtual void enter(Direction) { focus(); }
    /// The cursor is about to leave; false keeps it here.
    virtual bool leave() { return true; }
    /// The cursor has gone.
    virtual void exited() {}
    /// True when it has dealt with the key or the click.
    virtual bool handleKey(const QKeyEvent&) { return false; }
    virtual bool handleClick(QWidget& /*receiver*/, const QMouseEvent&) { return false; }
    virtual void paste(const QString& /*text*/) {}
    /// What Alt and that key do here; nothing when it is not this control's.
    virtual Action accessAction(int key);
    /// Whether a click on it first has to get past the check of the control that has the cursor.
    virtual bool clickMovesCursor() const { return true; }

protected:
    void addLabel();
    static bool hasAccessKey(const QString& caption, int key);
    /// What the conditions and the screen's mode say.
    virtual bool shouldBeEnabled() const;
    bool shouldBeVisible() const { return !m_visibleWhen || m_visibleWhen(); }

private:
    Screen& m_screen;
    QWidget* m_widget;
    QString m_caption;
    QLabel* m_label = nullptr;
    Condition m_enabledWhen;
    Condition m_visibleWhen;
};

bool isEnterKey(const QKeyEvent& key);
/// A letter, digit or sign typed with Alt: a command for a button or a field, never text. AltGr, which some
/// keyboards give as Ctrl+Alt, types a letter.
bool isCommandKey(const QKeyEvent& key);
/// Which way Enter, Tab or Shift+Tab moves the cursor; nothing for any other key.
std::optional<Direction> movement(const QKeyEvent& key);

/// A push button.
class invisiblebuttons : public Control {
public:
    invisiblebuttons(Screen& screen, const QString& caption, Action action);

    invisiblebuttons* enabledWhen(Condition condition);
    invisiblebuttons* visibleWhen(Condition condition);
    /// For Cancel and Close: the field that has the cursor is not checked first.
    invisiblebuttons* withoutChecks();
    /// For Save: when the field that it leaves proposes values for others, it stops there, so that the clerk sees them
    /// before they are stored, and a second press acts.
    invisiblebuttons* showingProposals();
    void click();

    bool handleKey(const QKeyEvent& key) override;
    Action accessAction(int key) override;
    bool clickMovesCursor() const override { return false; } // click() sees to that, once the mouse is released

private:
    Action m_action;
    bool m_checksFirst = true;
    bool m_showsProposals = false;
};
using Button = invisiblebuttons;
