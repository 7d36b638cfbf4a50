#pragma once

#include <QString>

#include <map>
#include <vector>

class Control;
class QBoxLayout;
class QGroupBox;
class QWidget;

/// The groups of a screen. They are laid out only when all is built, since a control's settings follow its adding.
class Arrangement {
public:
    enum class Where { NewBand, Beside, Under };

    explicit Arrangement(QBoxLayout& page) : m_page(page) {}

    void startGroup(const QString& title, int columns, Where where);
    void add(QWidget* widget, const Control* control, int span);
    void layOut();

private:
    struct Item {
        QWidget* widget;
        const Control* control;
        int span;
    };
    struct Group {
        QGroupBox* box;
        QBoxLayout* band;
        int place; ///< from the left, within its band
        int columns;
        std::vector<Item> items;
        std::map<int, int> widths; ///< what its labels and fields need, by column of its grid
    };

    void layOut(Group& group) const;
    /// Gives the groups that stand under one another the same columns, so that their fields start at the same places.
    void lineUpFields() const;
    /// Divides the bands that have equally many groups side by side at the same places.
    void lineUpGroups() const;

    QBoxLayout& m_page;
    QBoxLayout* m_band = nullptr;
    QBoxLayout* m_stack = nullptr;
    std::vector<Group> m_groups;
};
