#include "libs/application.h"
#include "libs/guard.h"
#include "libs/main_window.h"
#include "menus/mainmenu.h"
#include "platform/process/end_request.h"

int main(int argc, char* argv[])
{
    cApplication application(argc, argv);
    // A logout, a shutdown or a closed terminal closes the file as Company > Exit does, so that no save stays outside.
    whenAskedToEnd(&application, [] { guarded([] { goapp().ShutDown(); }); });
    application.mainWindow().showMaximized();
    startProgram();
    return application.show();
}
