#include "libs/screens/screen.h"
#include "progs/funcpr/stored_rows.h"

/// Which screens each user may open, and what the user may do on them.
class users_r_f : public Screen {
public:
    users_r_f() : Screen("Users Rights") {}

private:
    bool mayOpen() override
    {
        AddUserDet("User Rights");
        return CheckUser() || refuse("You are not supposed to use this.");
    }

    void build() override
    {
        group({}, 2);
        user =
            addCombo("User ID", {}, namesFrom("users", "user_id", {"user_id <> ?", {superUser}}))->onFreshValue([this] {
                return loadRights();
            });
        addNote();

        group();
        grid = addLineGrid("Rights", CreateCursor("users_r").columns(), 16)->withoutRemoval();
        grid->addText("Form Name", "f_name")->sized(34)->shownOnly();
        grid->addText("Description", "f_desc")->sized(30)->shownOnly();
        grid->addCheck("Rights", "flag");
        grid->addCheck("Add", "add_flag");
        grid->addCheck("Edit", "edit_flag");
        grid->addCheck("Delete", "del_flag");

        group("Select", 5);
        addMarkButtons("Select", true);
        groupBeside("Unselect", 5);
        addMarkButtons("Unselect", false);

        addButton("&Ok", [this] { save(); });
        addCloseButton();
    }

    void addMarkButtons(const QString& title, bool ticked)
    {
        const std::pair<const char*, QStringList> buttons[] = {{"All", {"flag", "add_flag", "edit_flag", "del_flag"}},
                                                               {"Add", {"add_flag"}},
                                                               {"Edit", {"edit_flag"}},
                                                               {"Delete", {"del_flag"}},
                                                               {"Open", {"flag"}}};
        for (auto [caption, columns] : buttons) {
            if (ticked) // no right counts without the right to open
                columns << "flag";
            const Button* button =
                addGroupButton(caption, [this, ticked, marked = columns] { markAll(marked, ticked); });
            button->widget()->setAccessibleName(title + ": " + caption);
        }
    }

    void markAll(const QStringList& columns, bool ticked)
    {
        grid->changeLines([&](ResultSet& lines) {
            for (Row& line : lines) {
                for (const QString& column : columns)
                    line[column] = ticked;
            }
        });
    }

    bool loadRights()
    {
        if (user->text() == shownUser && granted.areCurrent())
            return true;
        if (!granted.read("users_r", keyIs("user_id", user->value())))
            return false;
        ResultSet lines(grid->allLines().columns());
        for (const Row& screen : UseTable("form_name", {}, "f_name")) {
            Row& line = lines.append();
            if (const Row* rights = granted.rows().find("f_name", screen["f_name"]))
                line.copyFrom(*rights);
            line.copyFrom(screen);
            line["user_id"] = user->value();
        }
        grid->setLines(lines);
        shownUser = user->text();
        return true;
    }

    void save()
    {
        if (user->isEmpty()) {
            user->refuse("First select user id");
            return;
        }
        if (unitOfWork([this] {
                return confirmFields() && granted.confirm() && deleteRows("users_r", keyIs("user_id", shownUser)) &&
                       AddInSubRecord("users_r", grid->linesWith("flag"));
            })) {
            grid->clearLines();
            shownUser.clear();
            user->clear();
            user->focus();
        }
    }

    QString shownUser;
    StoredRows granted;
    Field* user = nullptr;
    LineGrid* grid = nullptr;
};

template std::unique_ptr<Screen> makeScreen<users_r_f>();
