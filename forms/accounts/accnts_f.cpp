/*
 * Edits the ledgers in mast, whose key is the ledger's own name, so a rename or a change of group
 * has to be carried through to other records. build() lays out the fields and ties their state to
 * the chosen group and the opening balance. On saving, savecheck() tests the entries, then
 * beforeSave() settles the codes and has the changes followed elsewhere. beforeDelete() refuses
 * while the ledger is still in use. Most decisions compare row(), the values being edited, with
 * stored(), the values as last saved.
 */
#include "libs/screens/master_screen.h"
#include "progs/accounts/chart.h"

/// The ledgers of the chosen year.
class accnts_f : public MasterScreen {
public:
    accnts_f()
        : MasterScreen(
              "Ledger Master",
              {.tablename = "mast", .tablenameinfy = true, .tableorderby = "ac_desc", .tablekeyfieldname = "ac_desc"})
    {
    }

private:
    void build() override
    {
        AddUserDet("Ledger Master");
        logAs("Ledger Master");

        group("Ledger", 3);
        // A flagged ledger keeps its name; beforeDelete() refuses to delete it by the same flag.
        name = unique(addText("A/c desc", "ac_desc")->described("A/c Description")->wide(2))->enabledWhen([this] {
            return !row()["flag"].flag();
        });
        addText("Code", "aac_no")->shownOnly();
        subGroup =
            addCombo("Under Group", "grsubdesc", {[] { return UseTable("group_sh", {}, "grsubdesc"); }, "grsubdesc"});
        subGroup->wide(2)->naming({"group_sh", "grsubdesc"})->onFreshValue([this] { takeSubGroup(); });
        subGroupCode = addText("Code", "code1")->shownOnly();
        // Amount and side go together: emptying the amount clears and closes Dr/Cr, and
        // savecheck() demands a side once there is an amount.
        opening = addAmount("Balance Opening", "y_obal")->notNegative("Invalid Entry.")->onLeave([this] {
            if (opening->isEmpty())
                side->clear();
        });
        side =
            addCombo("Dr/Cr", "drcr", fixedChoices({"Dr", "Cr"}))->enabledWhen([this] { return !opening->isEmpty(); });
        addBranch("Branch", "br_code");
        addWhole("Order", "order_no")->notNegative("Invalid Entry.");
        addAmount("Tax", "tax")->notNegative("Invalid Entry.");
        addAmount("On(Tax)", "tax1")->notNegative("Invalid Entry.");
        addCheck("Vehicle Exp.", "veh_exp");

        group("Address", 3);
        address = {addText("Address1", "ac_add1")->wide(),
                   addText("Address2", "ac_add2")->wide(),
                   addText("Contact Person", "c_pers"),
                   addText("Phone", "phone"),
                   addText("Fax", "fax"),
                   addText("E-Mail", "e_mail"),
                   addText("CST/LST No.", "cst_no"),
                   addText("PAN NO.", "pan_no"),
                   addCheck("Bank Account", "bank_acc")};
        for (Field* field : address)
            field->enabledWhen([this] { return acceptsAddress(); });
        // Added after the loop above, so that their narrower condition is the one they keep. Being
        // in the list, they are cleared along with the rest of the address.
        for (Field* field : std::initializer_list<Field*>{
                 addAmount("Tds Rate", "tds_rate"), addCombo("Type", "comp_type", fixedChoices({"Company", "Others"}))})
            address.push_back(
                field->enabledWhen([this] { return acceptsAddress() && subGroup->text() == "Sundry Creditors"; }));
        searchBy({name, subGroup});
    }

    // False while no group is chosen, which also keeps the address fields closed on an empty form.
    bool acceptsAddress() const { return subGroup->chosenRow() && (*subGroup->chosenRow())["acpt_add"].flag(); }

    void takeSubGroup()
    {
        if (const Row* chosen = subGroup->chosenRow())
            subGroupCode->setValue((*chosen)["code1"]);
        // Loops over an empty list when the group takes an address, so what was typed is lost only
        // on moving to a group that does not.
        for (Field* field : acceptsAddress() ? std::vector<Field*>() : address)
            field->clear();
    }

    bool savecheck() override
    {
        // An untouched name is not cleaned again, since any difference would count as a rename in
        // beforeSave().
        if (isadding() || name->text() != stored()["ac_desc"].text())
            name->setValue(cleanLedgerName(name->text()));
        return CHECKEMPTY({name, subGroup}) && (opening->isEmpty() || CHECKEMPTY(side)) && MyLocate(name);
    }

    /// An edited ledger keeps its code unless it has moved under other letters.
    bool needsNewCode(const QString& prefix) const
    {
        // If code1 goes from AS1 to AS2, a ledger coded AS5 keeps its code; going to BK1 it needs
        // a new one. It also needs one if its code did not start with AS to begin with. Expects
        // row() to hold the new code1 already.
        const QString oldPrefix = stored()["code1"].text().left(2);
        return row()["code1"] != stored()["code1"] &&
               (prefix != oldPrefix || oldPrefix != stored()["aac_no"].text().left(2));
    }

    bool beforeSave() override
    {
        // Read again, since its code may have changed since the list was loaded.
        const ResultSet groups = UseTable("group_sh", keyIs("grsubdesc", subGroup->value()));
        if (groups.empty())
            return reportLostRow();
        // Has to come before needsNewCode() and followLedgerCodes(), which both work from this
        // value in row().
        row()["code1"] = groups[0]["code1"];

        const QString prefix = row()["code1"].text().left(2);
        const bool movesCode = isediting() && needsNewCode(prefix);
        if (isadding() || movesCode) {
            // An empty code means none could be given, and the save stops.
            row()["aac_no"] = nextCode(ChartLevel::Ledger, prefix);
            if (row()["aac_no"].isEmpty())
                return false;
        }
        // A new ledger ends here, as it has no old name or codes for other records to follow.
        if (isadding()) {
            row()["account_no"] = accountOfNewLedger(name->text());
            return !row()["account_no"].isEmpty();
        }

        const QString oldName = stored()["ac_desc"].text();
        // Codes are followed first, while the ledger is still looked up by its old name. Each step
        // is skipped when its value is unchanged, and a failure in the first leaves the name
        // alone.
        const bool followed = (row()["code1"] == stored()["code1"] || followLedgerCodes(oldName, row())) &&
                              (name->text() == oldName || followLedgerName(oldName, name->text()));
        // Said only of a move that is saved: a name that is refused leaves the ledger where it was.
        if (followed && movesCode)
            DispMess("Pls. do update books because you changed the group.");
        return followed;
    }

    bool beforeDelete() override
    {
        const Value& ledger = stored()["ac_desc"];
        if (stored()["flag"].flag())
            return refuse("You are not supposed to delete this record");
        // Looks at the chosen year alone; lines in other years do not hold up the deletion.
        if (anyRow("fatrns", Sql::all({keyIs("ac_desc", ledger), inChosenYear(R"("date")")})))
            return refuse(
                "You are not supposed to delete this record\nbecause this account have transaction.\nFirst delete its transaction.");
        // They name it as the latest year does, which may be another name than this year's.
        const std::vector<Value> names = namesOfAccount(ledger.text());
        // Stops at the first use found, so the user gets one reason at a time. The opening balance
        // comes last.
        return notUsedIn("driver", oneOf("driver", names), "Entry exits in Driver.") &&
               notUsedIn("vehicle", oneOf("tran_name", names), "Entry exits in Vehicle.") &&
               notUsedIn("branch",
                         Sql::any({oneOf("cash_ac", names), oneOf("bank_ac", names), oneOf("credit_ac", names)}),
                         "Entry exits in Branch.") &&
               (stored()["y_obal"].isEmpty() ||
                refuse("You are not supposed to delete this record\nbecause this account has an opening balance.\n"
                       "First remove its opening balance."));
    }

    QString logLine(Change change) const override
    {
        // An edit is logged with the name now in the field, even when it has not changed.
        return MasterScreen::logLine(change) + (change == Change::Edited ? " To " + name->text() : "");
    }

    // These pointers are null until build() has run; the handlers set there read them later
    // through this.
    Field* name = nullptr;
    mcombobox* subGroup = nullptr;
    Field* subGroupCode = nullptr;
    Field* opening = nullptr;
    Field* side = nullptr;
    std::vector<Field*> address;
};

// The class is defined in this file alone, so the template is instantiated here for other files to
// link to.
template std::unique_ptr<Screen> makeScreen<accnts_f>();
