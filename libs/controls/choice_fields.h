#pragma once

#include "libs/controls/field.h"
#include "platform/database/sql.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class ResultModel;

/// What a combo box offers.
struct Choices {
    /// Asked when the screen opens and when it reloads its lists.
    std::function<ResultSet()> rows;
    QString shown;       ///< the column that the box shows
    QString bound;       ///< the column that is its value, where that is another
    GridColumns columns; ///< of the dropped list, where it shows more than the box
    QString table;       ///< where a save finds the chosen value again, in the column of the same name
    bool takesAnyText = false;
    bool followsOtherFields = false; ///< `rows` is asked again whenever the cursor arrives

    Choices keptIn(const QString& masterTable) const;
    Choices orTyped() const;
    Choices refreshedOnEntry() const;
};

Choices fixedChoices(const QStringList& texts);
/// A column of rows that the screen has loaded, and keeps.
Choices choicesAmong(const ResultSet& rows, const QString& column);
/// A column of a table's rows, in its order.
Choices namesFrom(const QString& table, const QString& column, const Sql& condition = {});
/// The chosen year's ledgers, by name.
Choices ledgersWhere(const Sql& condition = {});

/// A combo box. Typing completes to the first entry that begins so; F1 drops the list.
class mcombobox : public Field {
public:
    mcombobox(Screen& screen, const QString& caption, const QString& column, Choices choices);

    Value value() const override;
    Kind kind() const override { return m_choices.bound.isEmpty() ? Kind::Text : Kind::Whole; }
    /// The list's row that it shows, or null.
    const Row* chosenRow() const;
    const ResultSet& rows() const { return m_rows; }
    /// Asks for the rows again; the value stays.
    void reload();

    GridColumn asColumn() const override;
    bool handleKey(const QKeyEvent& key) override;
    bool handleClick(QWidget& receiver, const QMouseEvent& click) override;
    void exited() override;

protected:
    void show(const Value& value) override;
    bool settle() override;
    void entered() override;
    bool insert(const QString& text) override;
    bool hasGone(const Value& name) const override;
    bool refuseAsGone() override;
    void adjust() override;

private:
    QString shownAt(int row) const { return m_rows[row][m_choices.shown].text(); }
    int rowBeginning(const QString& typed) const;
    bool accepts(QString& typed, int& caret) const;
    void complete(const QString& typed);
    void choose(int row);
    void dropList();

    QComboBox* m_box;
    Choices m_choices;
    ResultSet m_rows;
    int m_chosen = -1;
    Value m_unlisted; ///< a stored value that the list lacks, kept until the clerk changes it
    bool m_erasing = false;
};

/// A check box; the space bar ticks it.
class CheckBox : public Field {
public:
    CheckBox(Screen& screen, const QString& caption, const QString& column);

    Value value() const override;
    Kind kind() const override { return Kind::Flag; }
    void toggle();

    GridColumn asColumn() const override;
    bool handleKey(const QKeyEvent& key) override;
    bool handleClick(QWidget& receiver, const QMouseEvent& click) override;
    Action accessAction(int key) override;

protected:
    void show(const Value& value) override;

private:
    QCheckBox* m_box;
};

/// One choice among a few, the first at the start. Its value is the chosen caption; the arrow keys move it.
class OptionGroup : public Field {
public:
    OptionGroup(Screen& screen, const QString& title, const QStringList& captions, int perLine);

    Value value() const override;
    Kind kind() const override { return Kind::Text; }
    int index() const;

    bool handleKey(const QKeyEvent& key) override;
    bool handleClick(QWidget& receiver, const QMouseEvent& click) override;
    Action accessAction(int key) override;

protected:
    void show(const Value& value) override;

private:
    void check(int option);
    void choose(int option);

    std::vector<QRadioButton*> m_options;
};
