#pragma once

#include <QByteArray>
#include <QtEndian>

namespace spreadsheet {

/// Appends numbers, each in its own size and lowest byte first.
template <class... Numbers>
void put(QByteArray& bytes, Numbers... numbers)
{
    const auto one = [&](auto number) {
        const auto stored = qToLittleEndian(number);
        bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
    };
    (one(numbers), ...);
}

using u8 = quint8;
using u16 = quint16;
using u32 = quint32;

} // namespace spreadsheet
