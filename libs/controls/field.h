#pragma once

#include "libs/controls/control.h"
#include "libs/controls/grid_column.h"

class LineGrid;

/// A list that F1 opens under a field. Enter or a double click puts the chosen row's value into the field.
struct PickList {
    GridColumns columns;
    QString valueColumn;
    /// Asked each time that the list opens; nothing keeps it closed.
    std::function<std::optional<ResultSet>()> rows;
    /// For companion fields that the list carries.
    std::function<void(const Row&)> picked;
};

/// Where the things that a field names are kept.
struct Master {
    QString table;
    QString column;
    QString notFound; ///< the refusal of a name that is not there; by default the name and " Not Found"
};

/// A control with a value: a field of a screen, or the cell of a line grid's column in the current line.
class Field : public Control {
public:
    Field(Screen& screen, QWidget* widget, const QString& caption, QString column);

    /// How many times a field has proposed values for others as it was left, in the program's life.
    static inline int proposalsMade = 0;

    virtual Value value() const = 0;
    virtual Kind kind() const = 0;
    void setValue(const Value& value);
    void clear() { setValue({}); }

    /// Without surrounding blanks.
    QString text() const { return value().text().trimmed(); }
    Money money() const { return value().money(); }
    qint64 whole() const { return value().whole(); }
    QDate date() const { return value().date(); }
    DateTime dateTime() const { return value().dateTime(); }
    bool flag() const { return value().flag(); }
    bool isEmpty() const { return value().isEmpty(); }

    /// The column that it is bound to; "" for none.
    const QString& column() const { return m_column; }
    /// What messages call it: its caption unless described otherwise.
    const QString& description() const { return m_description; }
    bool isRequired() const { return m_required; }
    /// Whether it has been typed in, picked or filled since it was last left, be it with the same value.
    bool isFresh() const { return m_fresh; }
    void setFresh(bool fresh) { m_fresh = fresh; }

    // Settings, each of which answers the field.

    Field* described(const QString& description);
    /// The default checks at save refuse it empty.
    Field* required();
    Field* capitals();
    /// It is shown and never typed in.
    Field* shownOnly();
    Field* enabledWhen(Condition condition);
    Field* visibleWhen(Condition condition);
    Field* skippedByTab();
    /// It takes that many of its group's columns, or the rest of the line.
    Field* wide(int columns = 0);
    Field* onNewLine();
    /// The most characters or digits that it takes. A bound field has its column's.
    Field* limitedTo(int width);
    /// How many characters it shows, where its limit is no good guide.
    Field* sized(int characters);
    Field* pickFrom(PickList list);
    /// A save confirms that what it newly names still exists. A list of names or of vehicles says this by itself.
    Field* naming(Master master);

    /// A check that runs when the field is left, after those given before. It shows its own message and answers
    /// false to keep the cursor; a handler that answers nothing always passes.
    template <class Check>
    Field* onLeave(Check check)
    {
        m_checks.push_back(asCondition(std::move(check)));
        return this;
    }
    /// The same, but only when the field is left with a value.
    template <class Check>
    Field* onValue(Check check)
    {
        return onLeave([this, check = asCondition(std::move(check))] { return isEmpty() || check(); });
    }
    /// The same, but only when that value is fresh: for what the field proposes for others, which passing through it
    /// must not undo.
    template <class Proposal>
    Field* onFreshValue(Proposal proposal)
    {
        return onValue([this, proposal = asCondition(std::move(proposal))] {
            if (!m_leftFresh)
                return true;
            ++proposalsMade;
            return proposal();
        });
    }
    /// Refuses a number below 0 with that message.
    Field* notNegative(const QString& message);
    /// Runs whenever the clerk changes the value; not when the program does.
    Field* onChange(Action action);

    /// Shows the message, takes the cursor and answers false.
    bool refuse(const QString& message);
    /// The same in the status window that waits for a key.
    bool refuseInStatus(const QString& message);
    /// For a save, under the write lock: runs its checks again, as passing through it would, so that a save refuses
    /// what typing the same entry afresh would refuse. What it proposes for others it proposed when it was left.
    bool checkAgain();
    /// For a save, under the write lock: refuses a name that has gone unless it is the stored one.
    bool confirm(const Value& stored);
    /// Opens its pick list, on the row with that value if there is one.
    void openList(const Value& selected = {});

    /// How a grid shows a value of this field.
    virtual GridColumn asColumn() const;

    void focus() override;
    bool leave() override;
    void paste(const QString& text) override;
    bool handleKey(const QKeyEvent& key) override;
    bool handleClick(QWidget& receiver, const QMouseEvent& click) override;

protected:
    virtual void show(const Value& value) = 0;
    /// Gives what was typed its final form; false, after a message, when it has none.
    virtual bool settle() { return true; }
    /// The cursor has arrived.
    virtual void entered() {}
    /// Puts a text in the place of the selection; false, and nothing done, when the field does not take it.
    virtual bool insert(const QString& /*text*/) { return true; }
    virtual bool hasGone(const Value& name) const;
    virtual bool refuseAsGone();
    /// A setting has changed.
    virtual void adjust() {}
    /// To be called when the clerk has changed the value.
    void edited();
    bool shouldBeEnabled() const override;

    bool isCell() const { return m_grid != nullptr; }
    bool hasCursor() const;
    void addEditPopUp(QWidget* editor);
    int shownCharacters() const;
    /// Gives the widget the width of its characters; one that stretches also takes what room there is.
    void sizeWidget(int extraPixels, bool stretches);

    int m_limit = 0;
    bool m_capitals = false;

private:
    friend class LineGrid;

    template <class Check>
    static Condition asCondition(Check check)
    {
        if constexpr (std::is_void_v<decltype(check())>)
            return [check] { return check(), true; };
        else
            return check;
    }

    QString m_column;
    QString m_description;
    bool m_required = false;
    bool m_shownOnly = false;
    int m_characters = 0;
    bool m_fresh = false;
    bool m_leftFresh = false; ///< while its checks run, which may themselves rewrite the value
    std::vector<Condition> m_checks;
    Master m_master;
    std::vector<Action> m_changeHandlers;
    std::optional<PickList> m_pickList;
    LineGrid* m_grid = nullptr;
};

/// Refuses an empty field with its description and " can't be left blank".
bool CHECKEMPTY(Field* field);
/// The same for several, stopping at the first that is empty.
bool CHECKEMPTY(std::initializer_list<Field*> fields);
