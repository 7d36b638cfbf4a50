/*
 * Turns amounts, balances, dates and page numbers into the short texts that are printed. Each
 * function works on its arguments alone and keeps no state.
 */
#include "progs/funcpr/amount_texts.h"

#include <array>

namespace {

// Splits off the largest scale that fits and calls itself for both parts: 34,567 gives 34
// "Thousand" and 567, which gives 5 "Hundred" and 67. Zero gives "", and a negative number is not
// allowed, as it would index outside the tables.
QString inWords(qint64 number)
{
    static constexpr std::array upToTwenty{"",         "One",      "Two",      "Three",   "Four",    "Five",
                                           "Six",      "Seven",    "Eight",    "Nine",    "Ten",     "Eleven",
                                           "Twelve",   "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
                                           "Eighteen", "Nineteen", "Twenty"};
    static constexpr std::array tens{"",      "",      "Twenty",  "Thirty", "Fourty",
                                     "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    struct Scale {
        qint64 size;
        const char* word;
        bool alwaysBlankAfter; ///< printed forms have always had "Five Thousand " with its blank
    };
    // Has to run from largest to smallest, because the first scale that fits is taken.
    static constexpr std::array scales{Scale{1'00'00'000, "Crore", true}, Scale{1'00'000, "Lakh", false},
                                       Scale{1'000, "Thousand", true}, Scale{100, "Hundred", false}};

    for (const auto& [size, word, alwaysBlankAfter] : scales) {
        if (number >= size) {
            const qint64 rest = number % size;
            return inWords(number / size) + u' ' + word + (rest != 0 || alwaysBlankAfter ? u' ' + inWords(rest) : "");
        }
    }
    if (number <= 20)
        return upToTwenty.at(number);
    // Only 21 to 99 get here, so the two blank entries of tens are never used.
    return tens.at(number / 10) + (number % 10 != 0 ? u' ' + inWords(number % 10) : "");
}

} // namespace

QString ReturnInDrCR(Money balance)
{
    return balance.isZero() ? QString() : balance.abs().text() + (balance.isPositive() ? " Dr" : " Cr");
}

QString IntegerToWords(Money amount)
{
    if (!amount.isPositive() || amount >= Money::fromWhole(100'00'00'000))
        return {};
    // paise() is the whole amount in paise: 12.29 is 1229, which splits into 12 and 29.
    const qint64 paise = amount.paise() % 100;
    return inWords(amount.paise() / 100) + (paise >= 2 ? " and Paise " + inWords(paise) : "");
}

int GiveLastDay(QDate date)
{
    // Gives 29 for February of a leap year, and 0 for an invalid date.
    return date.daysInMonth();
}

QString PageNo(int page, int pages)
{
    return QString("Page %1 of %2").arg(page).arg(pages);
}

QString JStr(Money number)
{
    // Zero is tested before rounding, so a small amount other than 0 still prints a number.
    return number.isZero() ? QString() : QString::number(number.rounded()) + u':';
}
