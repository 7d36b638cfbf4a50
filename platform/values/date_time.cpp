/*
 * Reads, holds and writes wall-clock times as a day and a count of whole seconds. Reading ends in
 * the constructor, which leaves the object empty unless both parts are valid, so a bad month or
 * minute needs no check of its own. Writing gives an empty string for an empty object.
 */
#include "platform/values/date_time.h"

#include <QDateTime>

#include <utility>

namespace {

/// The number in those places of the text, or -1.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    // Tested first, because sliced() needs a range that lies within the text.
    if (from + count > text.size())
        return -1;
    int number = 0;
    for (const QChar character : text.sliced(from, count)) {
        if (character < u'0' || character > u'9')
            return -1;
        number = number * 10 + (character.unicode() - u'0');
    }
    return number;
}

} // namespace

DateTime::DateTime(QDate day, QTime time)
{
    if (day.isValid() && time.isValid()) {
        m_day = day;
        m_second = time.msecsSinceStartOfDay() / 1000;
    }
}

DateTime DateTime::now()
{
    const QDateTime clock = QDateTime::currentDateTime();
    return {clock.date(), clock.time()};
}

DateTime DateTime::fromIso(QStringView text)
{
    const int year = digitsAt(text, 0, 4);
    if (year < 0 || text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    const QDate day(year, digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (text.size() == 10)
        return day;
    // What follows the seconds is left unread, so "15:30:00.5+05:30" gives 15:30:00.
    return {day, QTime(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2))};
}

QString DateTime::text() const
{
    return isEmpty() ? QString() : dateText(m_day) + u' ' + time().toString(Qt::ISODate);
}

QString DateTime::iso() const
{
    return isEmpty() ? QString() : m_day.toString(Qt::ISODate) + u' ' + time().toString(Qt::ISODate);
}

std::strong_ordering DateTime::operator<=>(const DateTime& other) const
{
    // An empty day has the lowest Julian day number there is, which puts it before every real one.
    return std::pair(m_day.toJulianDay(), m_second) <=> std::pair(other.m_day.toJulianDay(), other.m_second);
}

QString dateText(QDate day)
{
    return day.isValid() ? QString::asprintf("%02d/%02d/%04d", day.day(), day.month(), day.year()) : QString();
}
