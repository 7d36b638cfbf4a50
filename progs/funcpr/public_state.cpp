/*
 * Keeps the one PublicState that the whole program shares, and turns its user, branch and year
 * fields into SQL conditions and quoted per-year table names. Results follow what those fields
 * hold at the moment of the call.
 */
#include "progs/funcpr/public_state.h"

#include "progs/funcpr/messages.h"

PublicState& state()
{
    static PublicState shared;
    return shared;
}

bool CheckUser()
{
    return state()._user.trimmed() == superUser;
}

Sql userBranches(const QString& column)
{
    if (state()._user_branch.empty())
        return {};
    // Codes 3 and 5 admit rows of branches 3, 5 and 0.
    std::vector<Value> codes(state()._user_branch.begin(), state()._user_branch.end());
    codes.emplace_back(0);
    return oneOf(column, codes);
}

Sql inChosenYear(const QString& column)
{
    // Not a filter: without a year it admits nothing.
    return {"(" + column + " >= ? and " + column + " < ?)", {state()._fi_st_dt, state()._fi_ed_dt.addDays(1)}};
}

QString FinTable(const QString& table, Alias alias)
{
    if (state()._comp_path.isEmpty())
        showStatus("_Comp_Path not defind.");
    return yearTable(table, state()._comp_path) + (alias == Alias::PlainName ? " as " + unquoted(table) : "");
}

QString yearTable(const QString& table, const QString& yearCode)
{
    return quoted(table.trimmed() + u'@' + yearCode);
}
