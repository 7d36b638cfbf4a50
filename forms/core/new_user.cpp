#include "libs/screens/master_screen.h"

/// The users, whom only SUPER keeps.
class new_user : public MasterScreen {
public:
    new_user()
        : MasterScreen("User  Maintanance",
                       {.tablename = "users", .tableorderby = "user_id", .tablekeyfieldname = "user_id"})
    {
    }

private:
    bool mayOpen() override { return CheckUser() || refuse("You are not supposed to use this."); }

    void build() override
    {
        group("User", 3);
        name = unique(addText("User Name", "user_id")->described("User Id")->capitals()->required());
        addWhole("Entry Days", "entry_days")->notNegative("Invalid Days.");
        addCheck("Audit A/c", "audit_ac");
        addBrowsingButton("&Reset Password", [this] { resetPassword(); });
        searchBy({name});
    }

    bool showsSuper() const { return stored()["user_id"] == superUser; }

    bool startEdit() override { return !showsSuper() || refuse("Unable to Edit id SUPER."); }

    bool beforeSave() override
    {
        if (isadding())
            return true;
        // The password is not written back, for a legacy one may not have been read byte for byte.
        Columns edited = row().columns();
        std::erase_if(edited, [](const Column& column) { return column.name == "details"; });
        row() = ResultSet(edited).appendFrom(row());
        return replaceValue("users_r", "user_id", stored()["user_id"], name->text()) &&
               replaceValue("branch_user", "user_id", stored()["user_id"], name->text());
    }

    bool beforeDelete() override
    {
        if (showsSuper())
            return refuse("Unable to Delete id SUPER.");
        const Sql user = keyIs("user_id", stored()["user_id"]);
        return deleteRows("users_r", user) && deleteRows("branch_user", user);
    }

    void resetPassword()
    {
        if (hasRow() && askYesNo("Are you sure wants to reset password?", Preselect::Yes) &&
            clearPassword(name->text())) {
            colour_btls1->getdata(); // the row has a new version
            colour_btls1->showFound();
            DispMess("Password Reset Successfully");
        }
    }

    Field* name = nullptr;
};

template std::unique_ptr<Screen> makeScreen<new_user>();
