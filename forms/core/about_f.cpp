#include "forms/core/product.h"

class about_f : public Screen {
public:
    about_f() : Screen({}, Frame::BareModal) {}

private:
    void build() override
    {
        addProductPanel(*this);
        addCloseButton("&OK");
    }
};

template std::unique_ptr<Screen> makeScreen<about_f>();
