#pragma once

#include "forms/stock/stock_lists.h"
#include "libs/screens/document_screen.h"
#include "progs/stock/stock_rule.h"

/// What a purchase and an issue share: lines of items that move the stock of the voucher's branch.
class StockVoucher : public DocumentScreen {
protected:
    StockVoucher(const QString& caption, const QString& table, const QString& book_type, Flow flow);

    /// Works out the lines' amounts and the total.
    virtual void calc_amt() = 0;

    void addVoucherDate(const QString& caption);
    void addItemLines();
    /// "Category", and the items of that group, which bring their price as the rate.
    void addItemCells(const QString& itemCaption);

    ResultSet itemLines() const { return lines->linesWith("item_code"); }
    /// Of the current line.
    bool hasQuantityAndRate();
    /// Says in the status window what a line lacks, puts the cursor in the cell and answers false.
    static bool askFor(Field* cell, const QString& text);

    bool startAdd() override;
    bool afterSave() override;
    bool undo() override;

    Field* date = nullptr;
    Field* total = nullptr;
    LineGrid* lines = nullptr;
    mcombobox* item = nullptr;
    Field* qty = nullptr;
    Field* rate = nullptr;

private:
    QString linesTable() const { return document.table + "1"; }
    void takePrice();

    Flow m_flow;
};
