#pragma once

#include "progs/funcpr/posting_engine.h"
#include "progs/funcpr/statements.h"

/// One of the two kinds of voucher that record what is spent on the operator's own vehicles.
struct ExpenseBook {
    QString table;     ///< per year; its lines are in the table of the same name and a "1"
    QString key;       ///< the column of the voucher's number, in both tables
    QString book_type; ///< of its posting lines

    QString linesTable() const { return table + u'1'; }
};

inline const ExpenseBook documentExpenses{"vd_exp", "vd_no", "VD"};
inline const ExpenseBook vehicleExpenses{"veh_exp", "vm_no", "VE"};

/// Debits the expense head and credits the paying ledger with the voucher's total.
Postings expensePostings(const ExpenseBook& book, const Row& voucher);

/// Carries the dates, remarks and amounts of a stored document expense into the documents that its vehicles have.
/// Of two lines for one document, the one that is valid for longer counts.
bool updateDocumentDates(qint64 vd_no);
