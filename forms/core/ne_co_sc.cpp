#include "libs/application.h"
#include "libs/screens/screen.h"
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

    QString storedPassword() const { return user->chosenRow() ? (*user->chosenRow())["details"].text() : QString(); }

    void setMode(Mode next)
    {
        mode = next;
        password->label()->setText(mode == Mode::Change ? "Old Password" : "Enter Password");
        password->widget()->setAccessibleName(password->label()->text());
        newPassword->clear();
        confirmation->clear();
    }

    void followUser() { setMode(user->chosenRow() && storedPassword().isEmpty() ? Mode::NewPassword : Mode::Password); }

    bool passwordIsRight() const
    {
        return passwordMatches(password->text(), storedPassword()) || password->refuseInStatus("Invalid Password ");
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
        // Should this fail, as on an older database whose column is too narrow, the legacy form still serves.
        if (!isSafeForm(storedPassword()))
            storePassword(user->text(), password->text());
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
        return storePassword(user->text(), newPassword->text());
    }

    void logInUser()
    {
        if (user->chosenRow() && (mode == Mode::Password ? checkPassword() : choosePassword()) &&
            logIn(*user->chosenRow())) {
            dismiss();
            openDirectly("set_year_f");
        }
    }

    Mode mode = Mode::Password;
    mcombobox* user = nullptr;
    Field* password = nullptr;
    Field* newPassword = nullptr;
    Field* confirmation = nullptr;
};

template std::unique_ptr<Screen> makeScreen<ne_co_sc>();
