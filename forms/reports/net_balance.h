#pragma once

#include "platform/values/value.h"

// A printed net balance stands on its own side and leaves the other empty. One of 0 stands among the debits.

inline Value netDebit(Money net)
{
    return net.isNegative() ? Value() : net;
}

inline Value netCredit(Money net)
{
    return net.isNegative() ? net : Value();
}
