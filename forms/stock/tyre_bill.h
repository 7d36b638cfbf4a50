#pragma once

#include "libs/screens/document_screen.h"

/// What a tyre purchase and a retread share: a party's bill with one line for each tyre.
class TyreBill : public DocumentScreen {
protected:
    TyreBill(const QString& caption, const QString& table, const QString& number, const QString& book_type);

    /// Adds the grid's columns, `tyre` among them, but for the last, "Amount".
    virtual void addCells() = 0;
    virtual bool checkLines() = 0;
    /// Does to the tyres what `row()` and the grid say. An edited bill's old lines are still stored.
    virtual bool applyToTyres() = 0;

    ResultSet tyreLines() const { return lines->linesWith("tyre_no"); }
    /// Null while adding.
    const Row* editedBill() const { return isediting() ? &stored() : nullptr; }
    /// Of the current line.
    bool isTyreListedOnce();

    Field* date = nullptr;
    Field* party = nullptr;
    LineGrid* lines = nullptr;
    Field* tyre = nullptr;
    Field* amount = nullptr;

private:
    void build() override;
    bool startAdd() override;
    bool savecheck() override;
    bool beforeSave() override;
    Postings postings(const Row& bill, const ResultSet& tyres) const override;
    void addUp();

    Field* total = nullptr;
};
