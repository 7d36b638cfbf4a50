#pragma once

#include "platform/values/result_set.h"

// A tyre that names a transporter is charged to it once, at its latest fitting: TI, against "Purchase Tyre".
// Tyres belong to no year, so the charge lies in the books of its own date, whichever year is chosen.

/// Brings the charge in step with the saved tyre. One that says the same as for `storedTyre`, which is null for a new
/// tyre, is left as it is while its lines are there and balance.
bool chargeTyre(const Row& tyre, const Row* storedTyre);
bool removeTyreCharge(const Row& storedTyre);
