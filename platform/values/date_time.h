#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <compare>

/// A wall-clock date and time to the second, with no zone. It may be empty; an empty one is before every other.
class DateTime {
public:
    DateTime() = default;
    /// A plain day is its midnight.
    DateTime(QDate day, QTime time = QTime(0, 0));

    static DateTime endOf(QDate day) { return {day, QTime(23, 59, 59)}; }
    /// The workstation's clock.
    static DateTime now();
    /// Reads "2024-05-10", "2024-05-10 15:30:00" or "2024-05-10T15:30:00.5+05:30", keeping the wall-clock time.
    /// Empty when the text is none of these.
    static DateTime fromIso(QStringView text);

    bool isEmpty() const { return !m_day.isValid(); }
    bool isMidnight() const { return m_second == 0; }
    QDate date() const { return m_day; }
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(m_second * 1000); }

    /// "10/05/2024 15:30:00"
    QString text() const;
    /// "2024-05-10 15:30:00"
    QString iso() const;

    bool operator==(const DateTime&) const = default;
    std::strong_ordering operator<=>(const DateTime& other) const;

private:
    QDate m_day;
    int m_second = 0;
};

/// "10/05/2024"; "" for an empty date.
QString dateText(QDate day);
