#include "libs/form_opener.h"

#include "libs/application.h"
#include "libs/main_window.h"
#include "libs/screens/screen.h"
#include "progs/core/users.h"

namespace {

ScreenTable screens;

} // namespace

void installScreens(const ScreenTable& table)
{
    screens = table;
}

Screen* doform(const QString& name, const Arguments& arguments)
{
    if (registerAndAllow(name))
        return openDirectly(name, arguments);
    DispMess("Access Denied");
    return nullptr;
}

Screen* openDirectly(const QString& name, const Arguments& arguments)
{
    if (!screens.contains(name))
        throw std::logic_error("There is no screen " + name.toStdString());
    std::unique_ptr<Screen> screen = screens[name]();
    screen->setObjectName(name);
    return openDirectly(std::move(screen), arguments);
}

Screen* openDirectly(std::unique_ptr<Screen> screen, const Arguments& arguments)
{
    if (!screen->prepare(arguments))
        return nullptr;
    Screen* opened = screen.release();
    goapp().mainWindow().place(opened);
    opened->takeFocus();
    return opened;
}
