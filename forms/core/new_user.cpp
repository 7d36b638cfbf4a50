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
        return isadding() || (replaceValue("users_r", "user_id", stored()["user_id"], name->text()) &&
                              replaceValue("branch_user", "user_id", stored()["user_id"], name->text()));
    }

    /// Saving a row trims its texts, but a password in the legacy form may begin or end with what reads as a blank.
    bool afterSave() override
    {
        const QString password = isadding() ? QString() : stored()["details"].text();
        return password == row()["details"].text() ||
               RunOnSql({"update users set details = ? where user_id = ?", {password, row()["user_id"]}});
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
            storePassword(name->text(), {})) {
            colour_btls1->getdata(); // the row has a new version
            colour_btls1->showFound();
            DispMess("Password Reset Successfully");
        }
    }

    Field* name = nullptr;
};

template std::unique_ptr<Screen> makeScreen<new_user>();
