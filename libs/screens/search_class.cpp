/*
 * Builds a search row in a master screen's bar and turns the chosen column and the typed value
 * into an SQL condition for the screen's navigator. Columns have to be offered before the panel
 * opens, because opening reloads the combo from that list. Leaving the combo gives the value box
 * the kind of the chosen column, and the search later reads that kind to pick its comparison. One
 * flag, m_isOpen, decides whether the controls and buttons are visible.
 */
#include "libs/screens/search_class.h"

#include "libs/screens/master_screen.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace {

/// Starts from its first entry whenever the cursor comes to it.
class SearchCombo : public mcombobox {
public:
    using mcombobox::mcombobox;

private:
    void entered() override
    {
        setValue(rows().firstOrBlank()["caption"]);
        mcombobox::entered();
    }
};

/// Takes quotes too, since narrations and imported names hold them.
class SearchValue : public mtextbox {
public:
    SearchValue(Screen& screen, const QString& caption) : mtextbox(screen, caption, {}, Kind::Text)
    {
        auto* edit = static_cast<QLineEdit*>(widget());
        // The box's own validator is captured before it is replaced and still judges every kind
        // but Text. Text passes on length alone: 254 characters are accepted, 255 are not.
        edit->setValidator(makeValidator(this, [this, byKind = edit->validator()](QString& typed, int& caret) {
            return kind() == Kind::Text ? typed.size() <= 254
                                        : byKind->validate(typed, caret) == QValidator::Acceptable;
        }));
    }

    bool handleKey(const QKeyEvent& key) override
    {
        // A quote answers false before mtextbox sees it, so the base class cannot act on that key.
        return key.text() != "'" && key.text() != "\"" && mtextbox::handleKey(key);
    }
};

} // namespace

// The combo's row source captures this and reads m_offered when it is asked, so columns offered
// after construction still appear. The panel must therefore stay alive, at the same address, as
// long as its controls.
search_class::search_class(MasterScreen& screen)
    : m_screen(screen),
      Search_Combo(new SearchCombo(screen, "Search In", {}, {[this] { return m_offered; }, "caption"})),
      Search_value(new SearchValue(screen, "Search For"))
{
    const Condition whileOpen = [this] { return m_isOpen; };
    for (Field* field : std::initializer_list<Field*>{Search_Combo, Search_value}) {
        field->visibleWhen(whileOpen)->sized(20);
        field->label()->setContentsMargins(6, 0, 6, 0);
        screen.bar().addWidget(field->label());
        screen.bar().addWidget(field->widget(), 2);
        screen.enlistInBar(field);
    }
    Search_value->limitedTo(15); // the digits of any number that is stored
    Search_Combo->onLeave([this] { Search_value->setKind(chosenKind()); });
    screen.bar().addSpacing(6);

    screen.addButton("&Find First", [this] { find(Find::First); })->visibleWhen(whileOpen);
    screen.addButton("&Next", [this] { find(Find::Next); })->visibleWhen(whileOpen);
    screen.addButton("&Last", [this] { find(Find::Last); })->visibleWhen(whileOpen);
    screen.addButton("&Cancel", [this] { close(); })->visibleWhen(whileOpen)->withoutChecks();
}

void search_class::offer(const QString& caption, const QString& column)
{
    // Columns of type L or U are left out silently; the caller is not told.
    if (!QStringView(u"LU").contains(FTYPE(m_screen.boundColumns(), column)))
        m_offered.append({{"caption", caption}, {"column", column}});
}

void search_class::open()
{
    // The flag goes up before the focus call because the controls' visibility condition reads it.
    m_isOpen = true;
    Search_Combo->reload();
    Search_Combo->focus();
}

void search_class::close()
{
    m_isOpen = false;
    m_screen.colour_btls1->focus();
}

Kind search_class::chosenKind() const
{
    const Row* chosen = Search_Combo->chosenRow();
    // With no row chosen the type falls back to C, which ends as Text below.
    const QChar type = chosen ? FTYPE(m_screen.boundColumns(), (*chosen)["column"].text()) : QChar(u'C');
    if (type == u'N' || type == u'I')
        return Kind::Amount;
    return type == u'T' || type == u'D' ? Kind::Date : Kind::Text;
}

void search_class::find(Find which)
{
    const Row* chosen = Search_Combo->chosenRow();
    if (!chosen) {
        Search_Combo->refuse("Select Search Field.");
        return;
    }
    const Kind kind = Search_value->kind();
    // An empty text or date searches for nothing and returns silently. An empty amount goes on,
    // and matches rows whose column is zero or null.
    if (Search_value->isEmpty() && kind != Kind::Amount)
        return;

    const QString column = quoted((*chosen)["column"].text());
    const Sql match = kind == Kind::Text        ? contains(column, Search_value->text())
                      : kind == Kind::Date      ? onDays(column, Search_value->date(), Search_value->date())
                      : Search_value->isEmpty() ? Sql::any({column + " = 0", column + " is null"})
                                                : keyIs(column, Search_value->value());
    colour_btls& navigator = *m_screen.colour_btls1;
    if (which == Find::First  ? navigator.findFirst(match)
        : which == Find::Next ? navigator.findNext(match)
                              : navigator.findLast(match))
        navigator.showFound();
    else
        showStatus("No Record Found.");
}
