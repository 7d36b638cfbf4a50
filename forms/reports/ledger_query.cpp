/*
 * Turns two choices, by date or by month and by ledger or by group, into one of four commands, and
 * opens the list of ledgers or of groups with it.
 */
#include "forms/reports/report_commands.h"
#include "libs/screens/screen.h"

/// Asks which kind of ledger report is wanted.
class ledger_query : public Screen {
public:
    ledger_query() : Screen("Ledger Query") {}

private:
    void build() override
    {
        detail = addOptions("Show", {"&Date Wise", "&Month Wise"}, 1);
        groupBeside();
        route = addOptions("Choose", {"&Ledger Wise", "&Group Wise"}, 1);
        setDefaultButton(addButton("&Ok", [this] { openList(); }));
        addCloseButton("&Cancel");
    }

    void openList() const
    {
        using namespace reportCommand;
        // Options count from 0, so "Month Wise" with "Group Wise" is 1 and 1 and opens
        // list_of_groups with monthWiseGroups.
        const bool byDate = detail->index() == 0;
        if (route->index() == 0)
            openDirectly("list_of_ledgers", {byDate ? dateWiseLedger : monthWiseLedger});
        else
            openDirectly("list_of_groups", {byDate ? dateWiseGroups : monthWiseGroups});
    }

    OptionGroup* detail = nullptr;
    OptionGroup* route = nullptr;
};

template std::unique_ptr<Screen> makeScreen<ledger_query>();
