/*
 * Collects the group boxes of a screen and their widgets, then lays them out in one pass. Boxes
 * stand in stacks, and stacks stand side by side in bands down the page. The final layOut fills a
 * grid for each group and notes the widths that its columns need; only then can the groups be
 * compared and lined up across bands. It is meant to run once, after the last add, since Qt
 * refuses a second layout on a box.
 */
#include "libs/screens/arrangement.h"

#include "libs/controls/choice_fields.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <array>

void Arrangement::startGroup(const QString& title, int columns, Where where)
{
    // The first group opens a band and a stack whatever it asks for. After that, NewBand, Beside,
    // Under give one band with two stacks, the second holding two boxes.
    if (where == Where::NewBand || !m_band)
        m_page.addLayout(m_band = new QHBoxLayout);
    if (where != Where::Under || !m_stack)
        m_band->addLayout(m_stack = new QVBoxLayout);
    auto* box = new QGroupBox(title);
    if (title.isEmpty())
        box->setObjectName("untitled");
    m_stack->addWidget(box);
    // The place is the index of the group's stack in its band. It stays valid because stacks are
    // only appended, but the band's count may still grow and is therefore read later.
    m_groups.push_back({box, m_band, m_band->count() - 1, columns});
}

void Arrangement::add(QWidget* widget, const Control* control, int span)
{
    if (m_groups.empty())
        startGroup({}, 1, Where::NewBand);
    m_groups.back().items.push_back({widget, control, span});
}

void Arrangement::layOut()
{
    for (Group& group : m_groups)
        layOut(group);
    lineUpFields();
    lineUpGroups();
}

void Arrangement::layOut(Group& group) const
{
    // Each column of the group takes two in the grid: 2 * column for the label and the next one
    // for the field.
    auto* grid = new QGridLayout(group.box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    const auto isField = [](const Item& item) { return item.control && item.control->label(); };
    if (group.box->title().isEmpty() && std::none_of(group.items.begin(), group.items.end(), isField)) {
        group.box->setStyleSheet("QGroupBox#untitled { border: none; }");
        grid->setContentsMargins({});
    } else {
        grid->setContentsMargins(8, group.box->title().isEmpty() ? 7 : 10, 8, 7);
    }

    const auto need = [&](int column, int width) { group.widths[column] = std::max(group.widths[column], width); };
    int row = 0;
    int column = 0;
    bool grows = false;
    for (const auto& [widget, control, givenSpan] : group.items) {
        // The control's own span wins and is read only now, as it may have been set after the
        // adding.
        const int wanted = control ? control->span : givenSpan;
        const bool fillsHeight =
            widget->sizePolicy().verticalPolicy() == QSizePolicy::Expanding && !(control && control->label());
        // With 3 columns, a span of 2 at column 2 would reach 4 and so starts a new row. The test
        // for column > 0 avoids leaving an empty row behind.
        if (column > 0 &&
            (column + std::max(wanted, 1) > group.columns || fillsHeight || (control && control->startsLine))) {
            ++row;
            column = 0;
        }
        // A span of 0 or less takes the rest of the row, so 4 columns at column 1 give 3; a larger
        // one is cut to the group's width.
        const int span = wanted > 0 ? std::min(wanted, group.columns) : group.columns - column;
        if (QLabel* label = control ? control->label() : nullptr) {
            label->setIndent(column > 0 ? 8 : 0);
            grid->addWidget(label, row, 2 * column);
            const bool isNarrow = widget->maximumWidth() < QWIDGETSIZE_MAX;
            grid->addWidget(widget, row, 2 * column + 1, 1, 2 * span - 1, isNarrow ? Qt::AlignLeft : Qt::Alignment());
            need(2 * column, label->sizeHint().width());
            // A field over several columns asks for no width in its first one, but the entry of 0
            // still lets that column take part in lineUpFields.
            need(2 * column + 1, span == 1 ? widget->minimumWidth() : 0);
        } else {
            grid->addWidget(widget, row, 2 * column, 1, 2 * span);
        }
        grid->setColumnStretch(2 * column + 1, 1);
        grid->setRowStretch(row, fillsHeight ? 1 : 0);
        grows |= fillsHeight;
        column += span;
    }
    // An option group that stands alone is as tall as its neighbours; fields keep to the top of theirs.
    if (!grows && !(group.items.size() == 1 && dynamic_cast<const OptionGroup*>(group.items[0].control)))
        grid->setRowStretch(row + 1, 1);
    group.box->setSizePolicy(QSizePolicy::Preferred, grows ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    if (grows) // spare height goes to the grids, each in its proportion
        m_page.setStretchFactor(group.band, group.box->sizeHint().height());
}

void Arrangement::lineUpFields() const
{
    // The labels at an edge are one column. The rest is shared by groups that are placed and divided alike.
    const auto familyOf = [](const Group& group, int column) {
        // Labels at the left edge of the page share one key across all bands. Other columns share
        // theirs only where the band's count and the place agree, and beyond the first column the
        // group's column count too.
        const int beside = group.place == 0 && column == 0 ? 0 : group.band->count();
        return std::array{beside, group.place, column == 0 ? 0 : group.columns, column};
    };
    std::map<std::array<int, 4>, int> widths;
    for (const Group& group : m_groups) {
        for (const auto& [column, width] : group.widths) {
            int& widest = widths[familyOf(group, column)];
            widest = std::max(widest, width);
        }
    }
    // A second pass, because the widest of a family is known only when every group has been seen.
    for (const Group& group : m_groups) {
        for (const auto& [column, width] : group.widths)
            static_cast<QGridLayout*>(group.box->layout())
                ->setColumnMinimumWidth(column, widths[familyOf(group, column)]);
    }
}

void Arrangement::lineUpGroups() const
{
    for (const Group& group : m_groups) {
        int least = 0;
        int wanted = 0;
        bool hasPeers = false;
        for (const Group& other : m_groups) {
            // The group matches itself too, so both widths start from its own; only a match in
            // another band makes it a peer.
            if (other.place == group.place && other.band->count() == group.band->count()) {
                least = std::max(least, other.box->minimumSizeHint().width());
                wanted = std::max(wanted, other.box->sizeHint().width());
                hasPeers |= other.band != group.band;
            }
        }
        if (hasPeers && group.band->count() > 1) {
            group.box->setMinimumWidth(least);
            // Peers get the same stretch: first places that want 300 and 420 both get 420, and
            // second places of 200 and 280 both get 280, so both bands divide at 3 to 2.
            group.band->setStretch(group.place, wanted);
        }
    }
}
