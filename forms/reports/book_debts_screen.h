#pragma once

#include "libs/screens/screen.h"
#include "progs/reports/book_debts.h"

/// The parties of a sub-group with their balances by age. The two screens differ only in how they age them.
class BookDebtsScreen : public Screen {
protected:
    using Ageing = std::optional<BookDebts> (*)(const QString& subGroup, QDate onDate);
    enum class Opening { Apart, InOldestSlab };
    BookDebtsScreen(Ageing ageing, Opening opening);

private:
    void build() override;
    void query();
    void openLedger(const Row& party);
    void print();

    Ageing m_ageing;
    Opening m_opening;
    BookDebts m_debts = noBookDebts();
    int m_openedPlace = 0; ///< among the sub-group's ledgers, so that it holds when others are settled
    Field* m_subGroup = nullptr;
    Field* m_onDate = nullptr;
    DataGrid* m_grid = nullptr;
};
