/*
 * Enters branches, drivers and a creditor first, then the stored openings, then twelve entries,
 * because the later steps name the ledgers that the earlier ones need to have made.
 */
#include "tests/support/worked_books.h"

#include "tests/support/books.h"

namespace {

/// Derives from the fixture only to reach its builders.
struct Bookkeeper : Books {
    using Books::givenEntry;

    static void openLedgers()
    {
        givenBranch(1, "Delhi");
        givenBranch(2, "Noida");
        givenDriver("Ravi");
        givenDriver("Mohan", {{"br_code", 2}});
        givenLedger("Sharma Motors", "Sundry Creditors");
    }
};

// This only updates, so the ledger must exist already. The side is stored apart from the amount,
// which is given without a sign.
void storeOpening(const QString& ledger, Money amount, const QString& side)
{
    ASSERT_TRUE(RunOnSql(
        {"update " + FinTable("mast") + " set y_obal = ?, drcr = ? where ac_desc = ?", {amount, side, ledger}}));
}

} // namespace

void givenWorkedBooks()
{
    Bookkeeper::openLedgers();
    // The debits are 50000.00 + 10000.00 + 1200.50 = 61200.50, and the credits 58000.00 + 3200.50
    // come to the same. A changed opening needs its counterpart.
    storeOpening("Bank", "50000"_rs, "Dr");
    storeOpening("Capital", "58000"_rs, "Cr");
    storeOpening("Cash", "10000"_rs, "Dr");
    storeOpening("Ravi", "1200.50"_rs, "Dr");
    storeOpening("Sharma Motors", "3200.50"_rs, "Cr");

    const auto post = Bookkeeper::givenEntry;
    post("RE", 9, "31/03/2024 23:59:59"_at, "Ravi", "Vehicle Rental", "700"_rs, 0);
    post("RE", 1, "01/04/2024"_at, "Ravi", "Vehicle Rental", "900"_rs, 0);
    // Dated in April's last second, this must count before May: Cash then opens May at 10000.00 +
    // 500.25 = 10500.25.
    post("DR", 1, "30/04/2024 23:59:59"_at, "Cash", "Ravi", "500.25"_rs, 1);
    post("JB", 1, "01/05/2024"_at, "Mohan", "OPENING BALANCE", "300"_rs, 1);
    post("DR", 2, "01/05/2024"_at, "Cash", "Ravi", "600"_rs, 1);
    post("RE", 2, "10/05/2024"_at, "Ravi", "Vehicle Rental", "1000"_rs, 0);
    post("RE", 3, "10/05/2024"_at, "Mohan", "Vehicle Rental", "800"_rs, 0);
    post("BP", 1, "15/05/2024"_at, "Salaries", "Bank", "2500"_rs, 1);
    post("JB", 2, "20/05/2024"_at, "Vehicle Repairs", "Sharma Motors", "450.75"_rs, 2);
    post("CP", 1, "25/05/2024"_at, "Bank", "Cash", "2000"_rs, 1);
    // The last second of May still belongs to May, whose debits to Cash are 600.00 + 1100.00 =
    // 1700.00. The entry after it falls just outside.
    post("DR", 3, "31/05/2024 23:59:59"_at, "Cash", "Mohan", "1100"_rs, 2);
    post("DR", 4, "01/06/2024"_at, "Cash", "Ravi", "250"_rs, 1);
}
