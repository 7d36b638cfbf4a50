#pragma once

#include "libs/screens/document_screen.h"
#include "progs/upkeep/expense_vouchers.h"

/// What the two expense vouchers share: a head that is debited, a ledger that pays, and a line for each vehicle.
class ExpenseScreen : public DocumentScreen {
public:
    struct Particulars {
        QString caption; ///< also its name in the user log
        ExpenseBook book;
        QString order;
        QString numberDescription;
        Sql payingLedgers; ///< narrows "Cr. A/c" among the ledgers that are no expense heads
    };

    explicit ExpenseScreen(const Particulars& particulars);

protected:
    /// The two fields that follow the bill's.
    virtual void addReference() = 0;
    /// The columns between the vehicle and the amount.
    virtual void addLineColumns() = 0;
    /// Tests the current line, which names a vehicle.
    virtual bool checkLine() = 0;

    void build() override;
    /// Shows what the lines that name a vehicle come to.
    void showTotal();

    LineGrid* lines = nullptr;
    Field* amount = nullptr;
    Field* total = nullptr;

private:
    bool startAdd() override;
    bool savecheck() override;
    Postings postings(const Row& voucher, const ResultSet&) const override
    {
        return expensePostings(m_particulars.book, voucher);
    }
    bool billIsNew();

    Particulars m_particulars;
    Field* number = nullptr;
    Field* date = nullptr;
    Field* creditor = nullptr;
    Field* bill = nullptr;
};
