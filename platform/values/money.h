#pragma once

#include <QString>

#include <compare>
#include <optional>

/// An exact number of two decimals: an amount in whole paise, and likewise a quantity, a rate or a percentage.
/// Whatever has to be rounded is rounded half away from zero.
class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromPaise(qint64 paise) { return Money(paise); }
    static constexpr Money fromWhole(qint64 rupees) { return Money(rupees * 100); }
    /// Reads "-1234.5" and the like; nothing when the text is not a plain decimal number.
    static std::optional<Money> parse(QStringView text);

    constexpr qint64 paise() const { return m_paise; }
    qint64 rounded() const;
    /// Two decimals and no separators: "-1234.50".
    QString text() const;

    constexpr bool isZero() const { return m_paise == 0; }
    constexpr bool isPositive() const { return m_paise > 0; }
    constexpr bool isNegative() const { return m_paise < 0; }
    constexpr Money abs() const { return isNegative() ? -*this : *this; }
    /// A signed balance (Dr positive) as it stands in a Dr column and in a Cr column.
    constexpr Money debitPart() const { return isPositive() ? *this : Money(); }
    constexpr Money creditPart() const { return (-*this).debitPart(); }

    /// A product too large to hold comes out larger than any column, so that saving it is refused.
    Money times(Money factor) const;
    Money percent(Money rate) const;
    /// Zero when the divisor is zero.
    Money dividedBy(Money divisor) const;

    constexpr Money operator-() const { return Money(-m_paise); }
    constexpr Money operator+(Money other) const { return Money(m_paise + other.m_paise); }
    constexpr Money operator-(Money other) const { return Money(m_paise - other.m_paise); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 paise) : m_paise(paise) {}

    qint64 m_paise = 0;
};
