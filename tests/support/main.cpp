#include "libs/application.h"
#include "tests/support/workstation.h"

#include <gmock/gmock.h>

/// With --server the tests run on the server that DRAVONA_TEST_SERVER names.
int main(int argc, char* argv[])
{
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false"); // the offscreen platform lists all that it cannot do
    cApplication application(argc, argv);

    if (QApplication::arguments().contains(Workstation::option))
        return Workstation::obeyOrders();
    if (QApplication::arguments().contains("--server") && !GTEST_FLAG_GET(list_tests)) {
        const QString server = qEnvironmentVariable("DRAVONA_TEST_SERVER");
        if (server.isEmpty()) {
            std::cerr << "DRAVONA_TEST_SERVER is not set; ./test starts a server and sets it.\n";
            return EXIT_FAILURE;
        }
        FreshDatabase::useServer(server);
    }
    return RUN_ALL_TESTS();
}
