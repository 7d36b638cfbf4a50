#include "forms/reports/book_debts_screen.h"

/// Book debts with each party's payments taken off its oldest bills.
class book_debts_auto : public BookDebtsScreen {
public:
    book_debts_auto() : BookDebtsScreen(bookDebtsOldestFirst, Opening::InOldestSlab) {}
};

template std::unique_ptr<Screen> makeScreen<book_debts_auto>();
