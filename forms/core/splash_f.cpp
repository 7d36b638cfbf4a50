#include "forms/core/product.h"
#include "libs/application.h"
#include "libs/main_window.h"

/// Shown while the program starts. It gives the public state its start values.
class splash_f : public Screen {
public:
    splash_f() : Screen({}, Frame::BareModal) {}

private:
    void build() override
    {
        state() = {};
        state().software_name = addProductPanel(*this);
        goapp().mainWindow().setWindowTitle(state().software_name);
        companyRow(); // a database without it ends the program here, not in the middle of the day
    }

    void escape() override {}
};

template std::unique_ptr<Screen> makeScreen<splash_f>();
