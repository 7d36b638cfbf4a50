#pragma once

#include "progs/funcpr/posting_engine.h"

/// One of the five books of hand-made entries.
struct VoucherBook {
    enum class Account { Cash, Bank, None };

    QString book_type;
    QString page;
    Account account; ///< the kind of ledger that stands against every line
    bool isReceipt = false;

    QString table() const { return "books_" + book_type.toLower(); }
    QString linesTable() const { return table() + "1"; }
    bool isJournal() const { return account == Account::None; }
    /// The side on which its lines usually stand.
    QString usualSide() const { return isReceipt ? "Cr" : "Dr"; }

    static const std::vector<VoucherBook>& all();
    /// Null for the book type of any other document.
    static const VoucherBook* find(const QString& book_type);
};

// `lines` are those that name an account, in their order.

/// The Dr total less the Cr total.
Money netDebit(const ResultSet& lines);
Money voucherAmount(const VoucherBook& book, const ResultSet& lines);

Postings voucherPostings(const VoucherBook& book, const Row& voucher, const ResultSet& lines);

/// Whether an edited voucher's posting lines will get the same keys, dates, sides and amounts as before, so that its
/// bill adjustments still fit.
Links linksAfterEdit(const Row& before, const ResultSet& linesBefore, const Row& after, const ResultSet& linesAfter);

/// Rebuilds and stores the lines of a voucher that has lost them, from its posting lines.
bool recoverLines(const VoucherBook& book, const Row& voucher);
