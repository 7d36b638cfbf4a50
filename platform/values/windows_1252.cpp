/*
 * Converts text to and from the code page with one table for both directions. Other codes up to
 * 0xFF pass through as they are in Latin-1.
 */
#include "platform/values/windows_1252.h"

namespace {

/// Bytes 0x80 to 0x9F, the only ones that differ from Latin-1.
constexpr int firstSpecial = 0x80;
// The position in the table plus firstSpecial is the byte, so the euro sign at position 0 is 0x80.
// The escapes hold the places of bytes without a printable character; dropping one would shift all
// that follow.
constexpr QStringView specials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";

} // namespace

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        if (character.unicode() <= 0xFF)
            bytes += static_cast<char>(character.unicode());
        else if (const qsizetype special = specials.indexOf(character); special >= 0)
            bytes += static_cast<char>(firstSpecial + special);
        else
            bytes += '?';
    }
    return bytes;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (const int special = character.unicode() - firstSpecial; special >= 0 && special < specials.size())
            character = specials[special];
    }
    return text;
}
