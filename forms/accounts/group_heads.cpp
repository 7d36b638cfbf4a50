#include "libs/screens/master_screen.h"
#include "progs/accounts/chart.h"

/// The top level of the chart of accounts.
class group_heads : public MasterScreen {
public:
    group_heads()
        : MasterScreen("Group Head Details",
                       {.tablename = "group_h", .tableorderby = "grdesc", .tablekeyfieldname = "grdesc"})
    {
    }

private:
    void build() override
    {
        AddUserDet("Group Heads Master");
        logAs("Group Heads Master");

        group("Group Head");
        name = unique(addText("Group Desc.", "grdesc")->required());
        behaviour = addCombo("Behaviour", "beha", fixedChoices(behaviours()))->required();
        addWhole("Order in P&&L/BS", "order_no");
        searchBy({name, behaviour});
    }

    bool beforeSave() override
    {
        if (isNewOrChanged(behaviour)) {
            row()["grcode1"] = nextCode(ChartLevel::Head, prefixOf(behaviour->value()));
            if (row()["grcode1"].isEmpty()) {
                if (isadding())
                    whenUnlocked([this] { colour_btls1->Cancel(); });
                return false;
            }
        }
        if (isadding())
            return true;
        return Update_On_Sql("group_sh", {{"grcode1", row()["grcode1"]}, {"beha", row()["beha"]}},
                             keyIs("grcode1", stored()["grcode1"])) &&
               replaceValue("group_sh", "grdesc", stored()["grdesc"], name->text());
    }

    bool beforeDelete() override
    {
        if (anyRow("group_sh", keyIs("grcode1", stored()["grcode1"])))
            return refuse(
                "You are not supposed to delete this group head because some sub group heads are opened in this group.");
        return !stored()["flag"].flag() || refuse("You are not supposed to delete this group head.");
    }

    Field* name = nullptr;
    Field* behaviour = nullptr;
};

template std::unique_ptr<Screen> makeScreen<group_heads>();
