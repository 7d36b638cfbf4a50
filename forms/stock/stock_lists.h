#pragma once

#include "libs/controls/choice_fields.h"
#include "progs/funcpr/public_state.h"
#include "progs/stock/stock_postings.h"

// The lists that the stock and tyre screens share.

inline Choices ledgersOf(const QString& subGroup)
{
    return ledgersWhere(keyIs("grsubdesc", subGroup));
}

inline Choices itemGroups()
{
    return namesFrom("item_g", "item_g");
}

inline Choices itemCodes()
{
    return namesFrom(FinTable("item"), "item_code");
}
