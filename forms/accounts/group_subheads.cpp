#include "libs/screens/master_screen.h"
#include "progs/accounts/chart.h"

/// The sub-groups, under which the ledgers stand.
class group_subheads : public MasterScreen {
public:
    group_subheads()
        : MasterScreen("Sub Group Head Details",
                       {.tablename = "group_sh", .tableorderby = "grsubdesc", .tablekeyfieldname = "grsubdesc"})
    {
    }

private:
    void build() override
    {
        AddUserDet("Group Sub Heads Master");
        logAs("Group Sub Heads Master");

        group("Sub Group Head", 3);
        name = unique(addText("Sub Group Desc.", "grsubdesc")->described("Sub Group Description")->required()->wide())
                   ->enabledWhen([this] { return !row()["flag"].flag(); });
        head = addCombo("Group Desc.", "grdesc", {[] { return UseTable("group_h", {}, "grdesc"); }, "grdesc"});
        head->described("Group Description")->naming({"group_h", "grdesc"})->required()->wide()->onChange([this] {
            behaviour->setValue(head->chosenRow() ? (*head->chosenRow())["beha"] : Value());
        });
        behaviour = addText("Behaviour", "beha")->shownOnly()->wide();
        addCheck("Accept Address", "acpt_add")->wide();
        addWhole("Order in P&&L/BS", "order_no")->wide();
        addCheck("Detailed in P&&L/BS", "pl_bs_det")->wide();
        searchBy({name, head, behaviour});
    }

    bool beforeSave() override
    {
        // Read again, since its code may have changed since the list was loaded.
        const ResultSet heads = UseTable("group_h", keyIs("grdesc", head->value()));
        if (heads.empty())
            return reportLostRow();
        row()["grcode1"] = heads[0]["grcode1"];
        row()["beha"] = heads[0]["beha"];
        if (isNewOrChanged(head))
            row()["code1"] = nextCode(ChartLevel::SubGroup, row()["grcode1"].text().left(2));
        if (isNewOrChanged(head) && row()["code1"].isEmpty())
            return false;
        // Its ledgers keep their codes, by whose letters the statements count them, until the books are updated.
        if (isediting() && row()["code1"].text().left(2) != stored()["code1"].text().left(2))
            DispMess("Pls. do update books because you changed the group.");

        const QString oldName = stored()["grsubdesc"].text();
        return isadding() || (!isNewOrChanged(head) && name->text() == oldName) || followSubGroup(oldName, row());
    }

    bool beforeDelete() override
    {
        for (const QString& ledgers : tablesOfEveryYear("mast")) {
            if (anyRow(ledgers, keyIs("grsubdesc", stored()["grsubdesc"])))
                return refuse(
                    "You are not supposed to delete this group head because some Ledgers are opened in this group.");
        }
        return !stored()["flag"].flag() || refuse("You are not supposed to delete this Sub Group Head");
    }

    Field* name = nullptr;
    mcombobox* head = nullptr;
    Field* behaviour = nullptr;
};

template std::unique_ptr<Screen> makeScreen<group_subheads>();
