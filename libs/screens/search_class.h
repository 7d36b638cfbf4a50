#pragma once

#include "libs/controls/choice_fields.h"
#include "libs/controls/text_fields.h"

class MasterScreen;

/// The search panel of a master screen, which takes the toolbar's place while it is open.
class search_class {
public:
    explicit search_class(MasterScreen& screen);

    /// Offers a column of the screen's table under a caption.
    void offer(const QString& caption, const QString& column);
    bool isOpen() const { return m_isOpen; }
    void open();
    void close();
    bool owns(const Control& control) const { return &control == Search_Combo || &control == Search_value; }

private:
    enum class Find { First, Next, Last };
    void find(Find which);
    Kind chosenKind() const;

    MasterScreen& m_screen;
    ResultSet m_offered{Columns{{"caption"}, {"column"}}};
    bool m_isOpen = false;
    mcombobox* Search_Combo;
    mtextbox* Search_value;
};
