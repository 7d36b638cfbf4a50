#pragma once

#include "progs/funcpr/statements.h"

// Finding a posting line again. Its key recurs in other years, and passes to another line when its document is edited.

/// The line of FATRNS that was read with this `e_no`, `date`, `ac_desc`, `drcr` and amount, while it is still that
/// line.
Sql lineAsListed(const Row& line, const Value& amount);

/// The posting line named `line` is side 1 or 2 of the link named `link`.
QString isSide(const QString& line, int side, const QString& link);
