#include "progs/fleet/card_number.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int shortestNumber = 13;
constexpr int keptReadable = 4;

bool holdsCardNumber(const QString& text)
{
    return std::ranges::count_if(text, [](QChar character) { return character.isDigit(); }) >= shortestNumber;
}

QRegularExpressionMatch find(const char* pattern, const QString& text)
{
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption).match(text);
}

/// The text with blanks in place of its expiry, unless that could be a piece of the number itself.
QString withoutExpiry(const QString& text)
{
    const auto expiry = find(R"((?:(?<!\d)|(?<=\d{16}))(?:0?[1-9]|1[0-2])[-/.](?:20)?\d\d(?!\d))", text);
    if (!expiry.hasMatch())
        return text;
    const qsizetype length = expiry.capturedLength();
    const QString rest = QString(text).replace(expiry.capturedStart(), length, QString(length, u' '));
    return holdsCardNumber(rest) ? rest : text;
}

/// Where the number most likely ends. A wrong guess leaves four other digits readable, and never more.
qsizetype endOfNumber(const QString& text)
{
    for (const char* shape : {R"((?<!\d)\d{13,19}(?!\d))",                        // in one piece
                              R"((?<!\d)\d{4}(?:\D+\d{4}){3}(?:\D\d{3})?(?!\d))", // in fours
                              R"(\d{16})"}) {                                     // run together with what follows
        if (const auto number = find(shape, text); number.hasMatch())
            return number.capturedEnd();
    }
    return text.size();
}

} // namespace

QString maskedCardNumber(QString text)
{
    if (!holdsCardNumber(text))
        return text;
    const QString secret = withoutExpiry(text);
    const qsizetype end = endOfNumber(secret);
    int kept = 0;
    for (qsizetype place = secret.size() - 1; place >= 0; --place) {
        if (secret[place].isDigit() && (place >= end || ++kept > keptReadable))
            text[place] = u'X';
    }
    return text;
}
