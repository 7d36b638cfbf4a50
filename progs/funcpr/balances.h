#pragma once

#include "progs/funcpr/statements.h"

/// An expression for a posting line's amount with its sign: Dr positive, Cr negative.
/// `line` is the name under which the statement knows FATRNS, where it needs one.
QString signedAmount(const QString& line = {});

/// The signed opening balance in a ledger's row of MAST.
Money storedOpening(const Row& ledger);

enum class Balance { Opening, Closing };

/// A ledger's signed balance at a moment, which is first held within the chosen year. A plain day opens with its
/// "OPENING BALANCE" lines and closes with all of its lines.
Money GiveOpBal(const DateTime& asOf, const QString& ledger, Balance balance = Balance::Opening);
