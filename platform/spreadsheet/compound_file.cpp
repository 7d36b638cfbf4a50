#include "platform/spreadsheet/bytes.h"
#include "platform/spreadsheet/workbook.h"

namespace spreadsheet {
namespace {

constexpr u32 sectorSize = 512;
constexpr u32 linksPerSector = sectorSize / 4;
constexpr u32 tablesInHeader = 109;
constexpr u32 smallestStream = 4096; // a shorter one would have to live in the mini stream

constexpr u32 nothing = 0xFFFFFFFF;
constexpr u32 endOfChain = 0xFFFFFFFE;
constexpr u32 tableSector = 0xFFFFFFFD;
constexpr u32 tableListSector = 0xFFFFFFFC;

u32 sectorsFor(u32 count, u32 perSector)
{
    return (count + perSector - 1) / perSector;
}

void putEntry(QByteArray& file, const QString& name, u8 type, u32 child, u32 firstSector, u32 size)
{
    for (int i = 0; i < 32; ++i)
        put(file, u16(i < name.size() ? name[i].unicode() : 0));
    put(file, u16(name.isEmpty() ? 0 : 2 * name.size() + 2), type, u8(1), nothing, nothing, child);
    file.append(36, '\0'); // class, state and times
    put(file, firstSector, size, u32(0));
}

} // namespace

QByteArray compoundFile(const QString& streamName, QByteArray stream)
{
    // The sectors: the stream, the directory, the allocation tables, and the list of the tables beyond the header's.
    const u32 size = std::max(u32(stream.size()), smallestStream);
    const u32 directory = sectorsFor(size, sectorSize);
    stream.append(qsizetype(directory) * sectorSize - stream.size(), '\0');
    u32 tables = 1;
    u32 lists = 0;
    while (tables * linksPerSector < directory + 1 + tables + lists) {
        ++tables;
        lists = tables > tablesInHeader ? sectorsFor(tables - tablesInHeader, linksPerSector - 1) : 0;
    }
    const u32 firstTable = directory + 1;
    const u32 firstList = firstTable + tables;
    const auto tableAt = [&](u32 place) { return place < tables ? firstTable + place : nothing; };

    QByteArray file = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    put(file, u16(0x3E), u16(3), u16(0xFFFE), u16(9), u16(6), u16(0), u32(0), u32(0), tables, directory, u32(0),
        smallestStream, endOfChain, u32(0), lists > 0 ? firstList : endOfChain, lists);
    for (u32 place = 0; place < tablesInHeader; ++place)
        put(file, tableAt(place));

    file += stream;
    putEntry(file, "Root Entry", 5, 1, endOfChain, 0);
    putEntry(file, streamName, 2, nothing, 0, size);
    putEntry(file, {}, 0, nothing, 0, 0);
    putEntry(file, {}, 0, nothing, 0, 0);

    for (u32 sector = 0; sector < tables * linksPerSector; ++sector) {
        if (sector <= directory)
            put(file, sector + 1 < directory ? sector + 1 : endOfChain);
        else
            put(file, sector < firstList ? tableSector : sector < firstList + lists ? tableListSector : nothing);
    }
    for (u32 list = 0; list < lists; ++list) {
        for (u32 place = 0; place < linksPerSector - 1; ++place)
            put(file, tableAt(tablesInHeader + list * (linksPerSector - 1) + place));
        put(file, list + 1 < lists ? firstList + list + 1 : endOfChain);
    }
    return file;
}

} // namespace spreadsheet
