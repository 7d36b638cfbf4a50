#include "libs/controls/field.h"

#include "libs/controls/line_grid.h"
#include "libs/controls/pick_list.h"
#include "libs/dialogs.h"
#include "libs/screens/screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

Field::Field(Screen& screen, QWidget* widget, const QString& caption, QString column)
    : Control(screen, widget, caption), m_column(std::move(column)), m_description(this->caption())
{
}

void Field::setValue(const Value& value)
{
    show(value);
    m_fresh = true;
    if (m_grid)
        m_grid->store(*this, value.as(kind()));
}

void Field::edited()
{
    m_fresh = true;
    screen().handle([this] {
        if (m_grid)
            m_grid->store(*this, value());
        for (const Action& handler : m_changeHandlers)
            handler();
    });
}

Field* Field::described(const QString& description)
{
    m_description = description;
    widget()->setToolTip(description);
    return this;
}

Field* Field::required()
{
    m_required = true;
    return this;
}

Field* Field::capitals()
{
    m_capitals = true;
    return this;
}

Field* Field::shownOnly()
{
    m_shownOnly = true;
    return this;
}

Field* Field::enabledWhen(Condition condition)
{
    setEnabledWhen(std::move(condition));
    return this;
}

Field* Field::visibleWhen(Condition condition)
{
    setVisibleWhen(std::move(condition));
    return this;
}

Field* Field::skippedByTab()
{
    isTabStop = false;
    return this;
}

Field* Field::wide(int columns)
{
    span = columns;
    return this;
}

Field* Field::onNewLine()
{
    startsLine = true;
    return this;
}

Field* Field::limitedTo(int width)
{
    m_limit = width;
    adjust();
    return this;
}

Field* Field::sized(int characters)
{
    m_characters = characters;
    adjust();
    return this;
}

Field* Field::pickFrom(PickList list)
{
    m_pickList = std::move(list);
    return this;
}

Field* Field::naming(Master master)
{
    m_master = std::move(master);
    return this;
}

Field* Field::notNegative(const QString& message)
{
    return onLeave([this, message] { return !money().isNegative() || refuse(message); });
}

Field* Field::onChange(Action action)
{
    m_changeHandlers.push_back(std::move(action));
    return this;
}

bool Field::refuse(const QString& message)
{
    DispMess(message);
    focus();
    return false;
}

bool Field::refuseInStatus(const QString& message)
{
    showStatusAndWait(message);
    focus();
    return false;
}

bool Field::confirm(const Value& stored)
{
    if (isEmpty())
        return true;
    return value() == stored || !hasGone(value()) || refuseAsGone();
}

bool Field::checkAgain()
{
    if (!(isCell() ? shouldBeEnabled() : isEnabled()))
        return true;
    entered(); // a list that follows other fields is read again, as the cursor's arrival would
    m_leftFresh = false;
    return std::ranges::all_of(m_checks, &Condition::operator());
}

bool Field::hasGone(const Value& name) const
{
    return !m_master.table.isEmpty() &&
           !anyRow(m_master.table, keyIs(m_master.column, name.isNumber() ? name : name.text().trimmed()));
}

bool Field::refuseAsGone()
{
    const QString name = kind() == Kind::Text ? text() : description();
    return refuse(m_master.notFound.isEmpty() ? name + " Not Found" : m_master.notFound);
}

void Field::openList(const Value& selected)
{
    auto rows = m_pickList ? m_pickList->rows() : std::nullopt;
    if (!rows)
        return;
    const Row* found = selected.isEmpty() ? nullptr : rows->find(m_pickList->valueColumn, selected);
    const int current = found ? int(found - &(*rows)[0]) : selected.isNull() ? 0 : -1;
    showPickList(widget(), m_pickList->columns, std::move(*rows), current, [this](const Row& row) {
        screen().handle([&] {
            setValue(row[m_pickList->valueColumn]);
            if (m_pickList->picked)
                m_pickList->picked(row);
            edited();
            focus();
        });
    });
}

int Field::shownCharacters() const
{
    if (m_characters > 0)
        return m_characters;
    switch (kind()) {
    case Kind::Date:
        return 11;
    case Kind::DateTime:
        return 19;
    case Kind::Amount:
        return 12;
    case Kind::Whole:
        return 9;
    default:
        return m_limit > 0 ? std::clamp(m_limit + 2, 8, 20) : 20;
    }
}

void Field::sizeWidget(int extraPixels, bool stretches)
{
    const int width = widget()->fontMetrics().horizontalAdvance(u'0') * shownCharacters() + extraPixels;
    widget()->setMinimumWidth(isCell() ? 0 : width);
    widget()->setMaximumWidth(isCell() || stretches ? QWIDGETSIZE_MAX : width);
    widget()->setSizePolicy(stretches ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                            widget()->sizePolicy().verticalPolicy());
}

GridColumn Field::asColumn() const
{
    return {caption(), m_column, shownCharacters(), kind()};
}

bool Field::shouldBeEnabled() const
{
    return !m_shownOnly && Control::shouldBeEnabled() && (m_grid || screen().allowsEntry(*this));
}

void Field::focus()
{
    if (m_grid)
        return m_grid->moveTo(m_grid->currentLine(), this);
    Control::focus();
    entered();
}

bool Field::hasCursor() const
{
    return m_grid ? m_grid->currentCell() == this : screen().current() == this;
}

bool Field::leave()
{
    if (!shouldBeEnabled())
        return true;
    if (!settle())
        return false;
    if (m_grid)
        m_grid->store(*this, value());
    m_leftFresh = m_fresh;
    const bool passed = std::ranges::all_of(m_checks, &Condition::operator());
    m_fresh = m_leftFresh && !passed;
    return passed;
}

void Field::addEditPopUp(QWidget* editor)
{
    ::addEditPopUp(editor, [this] { screen().handle([this] { paste(QGuiApplication::clipboard()->text()); }); });
}

void Field::paste(const QString& text)
{
    // A spreadsheet ends a copied cell with a line end.
    if (const QString pasted = text.trimmed(); !pasted.isEmpty() && !insert(pasted))
        DispMess("Nothing was pasted: this field does not take that text.");
}

bool Field::handleKey(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_F1)
        return false;
    openList();
    return true;
}

bool Field::handleClick(QWidget&, const QMouseEvent& click)
{
    // The first click takes the whole content, as Tab does; the next places the caret.
    if (screen().current() == this || isCell())
        return false;
    focus();
    return click.button() == Qt::LeftButton;
}

bool CHECKEMPTY(Field* field)
{
    return !field->isEmpty() || field->refuse(field->description() + " can't be left blank");
}

bool CHECKEMPTY(std::initializer_list<Field*> fields)
{
    return std::all_of(fields.begin(), fields.end(), [](Field* field) { return CHECKEMPTY(field); });
}
