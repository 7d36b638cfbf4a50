/*
 * Does decimal arithmetic on whole paise, without binary fractions. Products and quotients go
 * through one helper that multiplies first, rounds once at the end and holds the result within a
 * fixed limit. Parsing keeps one decimal more than it returns and rounds with the same division.
 */
#include "platform/values/money.h"

#include <QtNumeric>

#include <algorithm>

namespace {

constexpr qint64 beyondAnyColumn = 10'000'000'000'000'000;

qint64 divideRounded(qint64 dividend, qint64 divisor)
{
    // Half the divisor is added to the magnitude and the sign put back afterwards: -125 by 10
    // gives (125 + 5) / 10 = 13, then -13.
    const qint64 quotient = (qAbs(dividend) + qAbs(divisor) / 2) / qAbs(divisor);
    return (dividend < 0) == (divisor < 0) ? quotient : -quotient;
}

Money scaled(qint64 paise, qint64 multiplier, qint64 divisor)
{
    qint64 product = 0;
    if (qMulOverflow(paise, multiplier, &product))
        return Money::fromPaise((paise < 0) == (multiplier < 0) ? beyondAnyColumn : -beyondAnyColumn);
    return Money::fromPaise(std::clamp(divideRounded(product, divisor), -beyondAnyColumn, beyondAnyColumn));
}

} // namespace

std::optional<Money> Money::parse(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);

    // "1.005" counts up to 1005 and rounds to 101 paise; from the fourth decimal on, the place is
    // 0 and digits add nothing.
    qint64 thousandths = 0;
    int place = 0; // what the next decimal counts in thousandths
    bool afterPoint = false;
    bool hasDigit = false;
    for (const QChar character : text) {
        if (character == u'.' && !afterPoint) {
            afterPoint = true;
            place = 100;
            continue;
        }
        const int digit = character.unicode() - u'0';
        // The size is tested before the next multiplication by ten, which therefore cannot
        // overflow.
        if (digit < 0 || digit > 9 || thousandths > 10 * beyondAnyColumn)
            return std::nullopt;
        thousandths = afterPoint ? thousandths + digit * place : thousandths * 10 + digit * 1000;
        place /= 10;
        hasDigit = true;
    }
    if (!hasDigit)
        return std::nullopt;
    return Money(divideRounded(negative ? -thousandths : thousandths, 10));
}

qint64 Money::rounded() const
{
    return divideRounded(m_paise, 100);
}

QString Money::text() const
{
    QString digits = QString::number(qAbs(m_paise)).rightJustified(3, u'0');
    digits.insert(digits.size() - 2, u'.');
    return isNegative() ? u'-' + digits : digits;
}

Money Money::times(Money factor) const
{
    return scaled(m_paise, factor.m_paise, 100);
}

Money Money::percent(Money rate) const
{
    // 200.00 at 18.00 percent is 20000 * 1800 / 10000 = 3600 paise.
    return scaled(m_paise, rate.m_paise, 100 * 100);
}

Money Money::dividedBy(Money divisor) const
{
    return divisor.isZero() ? Money() : scaled(m_paise, 100, divisor.m_paise);
}
