#pragma once

#include "platform/values/result_set.h"

// The System menu's repairs of what the books derive from their rows. Each is written whole or not at all.

/// Numbers the group heads, the sub-groups and the chosen year's ledgers afresh in the order of their names, and
/// carries the ledgers' codes into the year's posting lines.
void UpdateAcNos();

/// The documents of all years whose debits and credits differ: book_type, ref_no, date, dr_amount and cr_amount.
/// Nothing after a failure.
std::optional<ResultSet> unbalancedDocuments();

/// Takes every link from the lines that are linked to another ledger, and works the adjusted amounts out again.
void Update_Bill_Adjustment();
