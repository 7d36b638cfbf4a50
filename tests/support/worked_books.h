#pragma once

#include "progs/reports/ledger_sums.h"

/// Fills the fresh database of a `Books` or `Office` test with a small set of books that was worked out by hand.
/// The branches are 1 "Delhi" and 2 "Noida". Ravi and Mohan are drivers, Sharma Motors is a sundry creditor.
///
///     document  dated                debited          credited          amount  branch
///     RE-9      31/03/2024 23:59:59  Ravi             Vehicle Rental    700.00  0       the year before
///     RE-1      01/04/2024           Ravi             Vehicle Rental    900.00  0
///     DR-1      30/04/2024 23:59:59  Cash             Ravi              500.25  1
///     JB-1      01/05/2024           Mohan            OPENING BALANCE   300.00  1       an opening entry of May
///     DR-2      01/05/2024 00:00:00  Cash             Ravi              600.00  1
///     RE-2      10/05/2024           Ravi             Vehicle Rental   1000.00  0
///     RE-3      10/05/2024           Mohan            Vehicle Rental    800.00  0
///     BP-1      15/05/2024           Salaries         Bank             2500.00  1
///     JB-2      20/05/2024           Vehicle Repairs  Sharma Motors     450.75  2
///     CP-1      25/05/2024           Bank             Cash             2000.00  1
///     DR-3      31/05/2024 23:59:59  Cash             Mohan            1100.00  2
///     DR-4      01/06/2024 00:00:00  Cash             Ravi              250.00  1
///
///     ledger           stored       on 1 May     May Dr   May Cr   on 31 May    at the year's end
///     Bank             50000.00 Dr  50000.00 Dr  2000.00  2500.00  49500.00 Dr  49500.00 Dr
///     Capital          58000.00 Cr  58000.00 Cr                    58000.00 Cr  58000.00 Cr
///     Cash             10000.00 Dr  10500.25 Dr  1700.00  2000.00  10200.25 Dr  10450.25 Dr
///     Mohan                           300.00 Dr   800.00  1100.00
///     OPENING BALANCE                 300.00 Cr                      300.00 Cr    300.00 Cr
///     Ravi              1200.50 Dr   1600.25 Dr  1000.00   600.00   2000.25 Dr   1750.25 Dr
///     Salaries                                   2500.00            2500.00 Dr   2500.00 Dr
///     Sharma Motors     3200.50 Cr   3200.50 Cr            450.75   3651.25 Cr   3651.25 Cr
///     Vehicle Rental                  900.00 Cr           1800.00   2700.00 Cr   2700.00 Cr
///     Vehicle Repairs                             450.75             450.75 Dr    450.75 Dr
///
/// The stored openings balance. April makes a profit of 900.00, May a loss of 1150.75, the year a loss of 250.75.
void givenWorkedBooks();

inline const Period workedMay{QDate(2024, 5, 1), QDate(2024, 5, 31)};
inline const Period workedYear{QDate(2024, 4, 1), QDate(2025, 3, 31)};
