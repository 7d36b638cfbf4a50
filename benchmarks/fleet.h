#pragma once

#include "platform/database/database.h"

// A large fleet's year 2024-2025, with balanced books. With 1,000 cabs it has about 1,000,000 posting lines:
//  - 5 branches with SUPER on each; for each cab a driver, an open issue under the scheme "DAILY", 4 documents
//    ("Insurance", "Permit", "Fitness", "Road Tax") and an odometer reading for each of the last 100 days
//  - a rent entry for each of the 365 days
//  - 300,000 receipts: half into "Cash" (150,000 lines), a third into "Card Collections", a sixth into "Bank"
//  - 3,000 vouchers in each of the five books, with 20 suppliers: the journal holds their bills, and the bank
//    payments of the first half year are linked to them
//  - the lines of "Bank" reconciled up to the end of February

/// Counted from 1: "DL1RY0001", "Driver 0001", "Supplier 01". Cab n is issued to driver n, in branch n % 5 + 1.
QString cabNumber(int cab);
QString driverName(int cab);
QString supplierName(int supplier);

/// A subquery of the numbers 1 to `count` in the column `n`, for making rows by the set.
QString numbersUpTo(int count);

/// Fills an empty database.
void makeFleet(Database& database, int cabs);
/// Gives the database exactly the indexes that the schema describes.
void matchIndexes(Database& database);
