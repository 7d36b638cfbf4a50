#include "forms/reports/book_debts_screen.h"

/// Book debts as bill adjustment has left them.
class book_debts : public BookDebtsScreen {
public:
    book_debts() : BookDebtsScreen(bookDebtsByAdjustment, Opening::Apart) {}
};

template std::unique_ptr<Screen> makeScreen<book_debts>();
