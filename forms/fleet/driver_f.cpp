/*
 * Edits the driver rows, whose key is a name shared with the ledgers, so much of the code guards
 * what happens when that name changes. savecheck() refuses a name that is taken or a change that
 * accounts stand in the way of, beforeSave() carries an accepted change into other tables, and
 * beforeDelete() refuses while issues or vouchers know the driver. These hooks compare the fields
 * with stored(), the row as it was before the edit.
 */
#include "libs/controls/photo_slot.h"
#include "libs/screens/master_screen.h"
#include "progs/accounts/chart.h"
#include "progs/fleet/drivers.h"

/// The drivers. Each is known by the name of a ledger.
class driver_f : public MasterScreen {
public:
    driver_f()
        : MasterScreen("Driver Master",
                       {.tablename = "driver", .tableorderby = "driver", .tablekeyfieldname = "driver"})
    {
    }

private:
    void build() override
    {
        AddUserDet("Driver Master");
        logAs("Driver Master");

        group("Driver", 5);
        // Besides the ledgers under DRIVER the combo accepts typed text, so the name need not be
        // that of a ledger in the list. savecheck() does the real tests on it.
        name = unique(addCombo("Driver", "driver", ledgersWhere(keyIs("grsubdesc", "DRIVER")).orTyped())
                          ->described("Driver (List from Ledger of under group Driver)")
                          ->wide(2));
        id = unique(addWhole("Driver Unique ID", "driver_id")->described("Driver ID")->notNegative("Invalid ID."));
        branch = addBranch("Branch", "br_code");
        working = addCheck("Working", "working");
        addText("Father Name", "fath_name")->wide(2);
        addDate("D.O.B.", "dob");
        addText("Blood Group", "blood_group");
        addCombo("Marital Status", "marital_st", fixedChoices({"Married", "Unmarried"}).orTyped())->onNewLine();
        addText("Spouse Name", "spouse_name");
        addWhole("Childerens", "no_of_childeren");

        group("Present Address", 2);
        addAddress("Address", "add", "");
        groupBeside("Permanent Address", 2);
        addAddress("Perm.Address", "perm_add", "pa_");

        group("Licence", 2);
        addText("License No.", "license_no");
        addText("Authority", "authority");
        addDate("Issue Date", "iss_dt");
        addDate("Expiry Date", "exp_dt");
        addCombo(
            "Class to Driver", "class_drive",
            fixedChoices({"Two Wheeler", "Passenger Car", "Light Vehicle", "Heavy Vehicle", "All Above"}).orTyped());
        addText("Badge No.", "badge_no");
        addMemo("Documents Collected", "document_collected", 1)->wide();

        groupBeside("Employment", 3);
        addDate("D.O.J.", "doj");
        addDate("D.O.R.", "dor");
        addAmount("Salary", "salary");
        addMemo("Guarantor", "guarantor")->wide();
        addMemo("Privious Service Details", "prev_empl")->wide();

        group("Background", 2);
        addDeclaration("Involved in criminal / civil cases", "criminal");
        addDeclaration("Debts of Govt./private institution", "govt_debts");
        addDeclaration("Convicted by any court", "court");
        groupBeside("Habits", 2);
        // The caption in lower case is the column, so "Smoking" is kept in smoking. Rewording a
        // caption here would point the box at another column.
        for (const QString habit : {"Smoking", "Drinking", "Gambling", "Drugs"})
            addCheck(habit, habit.toLower());

        group({}, 2);
        // The picture slots are tied to the name field, which may hold an unsaved name during
        // entry, so they are enabled only while browsing.
        const Condition browsing = [this] { return !isEntering(); };
        addPhotoSlot(*this, "Photo", PictureColumn::ofDriver("image"), name).enableWhen(browsing);
        addPhotoSlot(*this, "License Photo", PictureColumn::ofDriver("image_license"), name).enableWhen(browsing);

        searchByColumns({"driver", "license_no", "authority", "dob", "marital_st", "doj", "dor", "driver_id", "exp_dt",
                         "iss_dt", "salary", "phone_no", "mobile_no"});
    }

    // The prefix keeps the two sets of columns apart: with "pa_" the phone number goes to
    // pa_phone_no. It does not apply to the memo, whose column is passed whole.
    void addAddress(const QString& caption, const QString& column, const QString& prefix)
    {
        addMemo(caption, column)->wide();
        addText("Phone No.", prefix + "phone_no");
        addText("Mobile No.", prefix + "mobile_no");
        addText("Police Station", prefix + "police_station")->wide();
    }

    // One prefix names two columns: "criminal" gives the check box criminal_yn and the details
    // criminal_doc.
    void addDeclaration(const QString& caption, const QString& prefix)
    {
        addCheck(caption, prefix + "_yn");
        addText("if yes, details of Documents", prefix + "_doc")->sized(30);
    }

    bool startAdd() override
    {
        working->setValue(true);
        // The number is only a proposal. savecheck() looks it up again before the row is saved.
        id->setValue(GiveNewRecId("driver", "driver_id"));
        return true;
    }

    // A new driver's name also counts as new or changed, but he has no old name to carry along,
    // hence the test for an edit.
    bool isRenamed() const { return isediting() && isNewOrChanged(name); }

    bool savecheck() override
    {
        if (!CHECKEMPTY({name, id, branch}) || !MyLocate(id) || !MyLocate(name))
            return false;
        if (isNewOrChanged(name)) {
            if (const QString why = whyNotTheLatestName(name->text()); !why.isEmpty())
                return name->refuse(why);
            // Another driver may still have the account under a name that an older program gave him.
            if (anotherRowHas(oneOf("driver", namesOfAccount(name->text()))))
                return name->refuse(name->description() + " Already Exists.");
        }
        // For a new driver isRenamed() is false and the chain ends there, so stored() is read only
        // when there is an old name to ask about.
        return !isRenamed() || !isBoundToName(stored()["driver"].text(), name->text()) ||
               name->refuse("The driver has a ledger or entries under the old name.\n"
                            "Rename the ledger in Ledger Master, and the driver follows.");
    }

    bool beforeSave() override
    {
        // These tables refer to the driver by name. Without this step his pictures and tyre rows
        // would stay behind under the old one.
        if (isRenamed()) {
            for (const char* table : {"driver_image", "tyre1"})
                replaceValue(table, "driver", stored()["driver"], name->text());
        }
        // Receipts keep the number beside the name, so a change from 12 to 15 has to reach the
        // receipts of every year. They are found by the name now in the field; a rename gets this
        // far only if savecheck() found nothing bound to the old name.
        if (isediting() && isNewOrChanged(id)) {
            for (const QString& receipts : tablesOfEveryYear("payment_receipt"))
                Update_On_Sql(receipts, {{"driver_id", id->value()}}, keyIs("driver", name->value()));
        }
        return true;
    }

    bool beforeDelete() override
    {
        // Other years, and issues that ended in them, know the driver by the names that those years give his ledger.
        const Sql driver = oneOf("driver", namesOfAccount(stored()["driver"].text()));
        // The order matters: the pictures are deleted last, once no issue, rent entry or receipt
        // has been found. A refusal at any earlier step leaves them in place.
        return notUsedIn("veh_issue", driver, "Entry exits in Vehicle Issue.") &&
               notUsedInAnyYear({{"rent_entry1", "Entry exits in Rent Entry."},
                                 {"payment_receipt", "Entry exits in Payment Receipt Entry."}},
                                driver) &&
               deleteRows("driver_image", driver);
    }

    Field* name = nullptr;
    Field* id = nullptr;
    Field* branch = nullptr;
    Field* working = nullptr;
};

template std::unique_ptr<Screen> makeScreen<driver_f>();
