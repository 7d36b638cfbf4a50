#include "libs/application.h"
#include "libs/screens/screen.h"
#include "progs/core/schema_upgrade.h"
#include "progs/core/users.h"
#include "progs/funcpr/passwords.h"

#include <QLabel>
#include <QLayout>

/// The login.
class ne_co_sc : public Screen {
public:
    ne_co_sc() : Screen({}, Frame::BareModal) {}

private:
    enum class Mode { Password, NewPassword, Change };

    void build() override
    {
        state()._user.clear();
        addHeading("Company Password");
        group();
        user = addCombo("User ID", {}, {[] { return UseTable("users", {}, "user_id"); }, "user_id"});
        user->enabledWhen([this] { return user->rows().size() > 1; })
            ->onChange([this] { followUser(); })
            ->onLeave([this] {
                if (!user->chosenRow())
                    showStatus("Select " + user->description() + " From the List");
                return user->chosenRow() != nullptr;
            });

        const Condition choosing = [this] { return mode == Mode::NewPassword; };
        password =
            addPassword("Enter Password")->visibleWhen([this] { return mode != Mode::NewPassword; })->onLeave([this] {
                return mode != Mode::Change || acceptOldPassword();
            });
        newPassword = addPassword("Password")->visibleWhen(choosing);
        confirmation = addPassword("Confirm Password")->visibleWhen(choosing);

        setDefaultButton(
            addButton("Ok", [this] { logInUser(); })->enabledWhen([this] { return mode != Mode::Change; }));
        addButton("Cancel", [this] { escape(); })->withoutChecks();
        addButton("C&hange Pass..", [this] {
            setMode(Mode::Change);
            password->clear();
            password->focus();
        })->enabledWhen([this] { return mode == Mode::Password; });
    }

    bool start() override
    {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        user->setValue(superUser);
        followUser();
        return true;
    }

    void escape() override { goapp().ShutDown(); }

    void setMode(Mode next)
    {
        mode = next;
        password->label()->setText(mode == Mode::Change ? "Old Password" : "Enter Password");
        password->widget()->setAccessibleName(password->label()->text());
        newPassword->clear();
        confirmation->clear();
    }

    void followUser()
    {
        account = user->chosenRow() ? *user->chosenRow() : Row();
        startOver();
    }

    QString storedPassword() const { return account.has("details") ? account["details"].text() : QString(); }

    void startOver()
    {
        checked.clear();
        setMode(user->chosenRow() && storedPassword().isEmpty() ? Mode::NewPassword : Mode::Password);
    }

    /// The login may have stood open for days, so the list's rows decide nothing.
    bool readAccount()
    {
        const auto row = storedUser(user->text());
        if (row)
            account = *row;
        return row.has_value();
    }

    bool passwordIsRight()
    {
        if (!readAccount())
            return false;
        if (passwordMatches(password->text(), storedPassword())) {
            checked = storedPassword();
            return true;
        }
        password->refuseInStatus("Invalid Password ");
        if (storedPassword().isEmpty()) { // it was reset meanwhile
            startOver();
            newPassword->focus();
        }
        return false;
    }

    bool isStillAsChecked()
    {
        if (!readAccount())
            return false;
        if (storedPassword() == checked)
            return true;
        reportLostRow();
        startOver();
        password->clear();
        (mode == Mode::Password ? password : newPassword)->focus();
        return false;
    }

    bool acceptOldPassword()
    {
        if (!passwordIsRight())
            return false;
        setMode(Mode::NewPassword);
        newPassword->focus();
        return true;
    }

    bool checkPassword()
    {
        if (password->isEmpty())
            return password->refuseInStatus("Password Can't be left blank");
        if (password->text().contains(u'\''))
            DispMess("Special character not allowed");
        if (!passwordIsRight())
            return false;
        // Until an older database has room for the safe form, and should storing it fail, the legacy form serves.
        if (!isSafeForm(checked) && passwordsHaveRoom())
            storePassword(user->text(), password->text(), checked);
        return true;
    }

    bool choosePassword()
    {
        if (newPassword->isEmpty())
            return newPassword->refuseInStatus("Password Can't be left blank");
        if (newPassword->text().contains(u'\''))
            return newPassword->refuse("Special character not allowed");
        if (newPassword->text() != confirmation->text()) {
            showStatus("Passwords does not match");
            newPassword->focus();
            return false;
        }
        if (!isStillAsChecked())
            return false;
        if (widenPasswords())
            return storePassword(user->text(), newPassword->text(), checked);
        DispMess("The new password was not stored. Choose it again when SUPER has run System > Update Software.");
        return true;
    }

    void logInUser()
    {
        if (user->chosenRow() && (mode == Mode::Password ? checkPassword() : choosePassword()) && logIn(account)) {
            dismiss();
            openDirectly("set_year_f");
        }
    }

    Mode mode = Mode::Password;
    Row account;     ///< the chosen user's row, as it was last read
    QString checked; ///< the stored password that the user has shown to know, or found empty
    mcombobox* user = nullptr;
    Field* password = nullptr;
    Field* newPassword = nullptr;
    Field* confirmation = nullptr;
};

template std::unique_ptr<Screen> makeScreen<ne_co_sc>();
