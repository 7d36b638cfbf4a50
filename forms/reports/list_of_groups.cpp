/*
 * Lists the sub-groups and sends the one picked on together with the purpose: the two group ledger
 * commands lead to the ledgers of that sub-group, and other purposes go straight to the choice of
 * a period.
 */
#include "forms/reports/name_list_screen.h"
#include "forms/reports/report_commands.h"

/// Picks a sub-group, for its summary or for one of its ledgers.
class list_of_groups : public NameListScreen {
public:
    list_of_groups() : NameListScreen("List of Groups") {}

private:
    std::optional<ResultSet> names() const override { return RunOnSql("select grsubdesc from group_sh", "group_sh"); }

    void picked(const Value& subGroup) const override
    {
        const bool wantsLedger =
            purpose() == reportCommand::dateWiseGroups || purpose() == reportCommand::monthWiseGroups;
        openDirectly(wantsLedger ? "list_of_ledgers" : "from_to_f", {purpose(), subGroup});
    }
};

template std::unique_ptr<Screen> makeScreen<list_of_groups>();
