#pragma once

#include "libs/screens/screen.h"

/// A list of names on the way to a report. It is opened with its purpose, and stays open after a name is picked.
class NameListScreen : public Screen {
protected:
    using Screen::Screen;

    /// One column, in any order. Nothing after a failure, which keeps the screen closed.
    virtual std::optional<ResultSet> names() const = 0;
    virtual void picked(const Value& name) const = 0;

    QString purpose() const { return argument(0).text().trimmed(); }

private:
    bool mayOpen() override { return (m_names = names()).has_value(); }

    void build() override
    {
        const QString column = m_names->columns().front().name;
        m_names->sortBy(column);
        addGrid(windowTitle(), {{"", column, 50}}, 18)
            ->onChoose([this](const Row& row) { picked(row.at(0)); })
            ->setRows(*m_names);
    }

    std::optional<ResultSet> m_names;
};
