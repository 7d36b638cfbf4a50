#include "libs/application.h"
#include "libs/main_window.h"
#include "menus/mainmenu.h"

int main(int argc, char* argv[])
{
    cApplication application(argc, argv);
    application.mainWindow().showMaximized();
    startProgram();
    return application.show();
}
