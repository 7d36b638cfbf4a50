#include "libs/screens/screen.h"
#include "progs/core/delete_all_data.h"

/// Asks for the super password, and then runs the command that it was opened with.
class get_pass_f : public Screen {
public:
    get_pass_f() : Screen("Enter Super Password", Frame::Modal) {}

private:
    bool mayOpen() override
    {
        if (argument(0) == "Delete_Data_All")
            command = Delete_Data_All;
        return bool(command);
    }

    void build() override
    {
        password = addPassword("Password");
        setDefaultButton(addButton("&Ok", [this] { runCommand(); }));
        addCloseButton("&Cancel");
    }

    void runCommand()
    {
        if (password->isEmpty()) {
            password->refuse("Enter Password");
        } else if (!isSuperPassword(password->text())) {
            password->refuse("Invalid Password");
        } else {
            const Action accepted = command; // the screen may be gone before the command has ended
            dismiss();
            accepted();
        }
    }

    Action command;
    Field* password = nullptr;
};

template std::unique_ptr<Screen> makeScreen<get_pass_f>();
