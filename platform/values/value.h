#pragma once

#include "platform/values/date_time.h"
#include "platform/values/money.h"

#include <concepts>
#include <variant>

/// What a column holds.
enum class Kind {
    Text,
    LongText, ///< of unlimited width; never compared, sorted or grouped
    Whole,
    Amount, ///< two decimals
    Date,
    DateTime,
    Flag,
    Assigned,  ///< a whole number that the database gives to each new row
    RowVersion ///< changed by the database with every change of the row
};

/// One value of a row, or NULL. It can be read as any kind; NULL reads as the blank of that kind.
class Value {
public:
    Value() = default;
    Value(QString text) : m_held(std::move(text)) {}
    Value(const char* text) : m_held(QString::fromUtf8(text)) {}
    Value(Money amount) : m_held(amount) {}
    /// An empty date is NULL.
    Value(QDate day);
    Value(DateTime moment);
    template <std::integral Number>
    Value(Number number)
    {
        if constexpr (std::same_as<Number, bool>)
            m_held = number;
        else
            m_held = static_cast<qint64>(number);
    }

    bool isNull() const { return m_held.index() == 0; }
    /// NULL, blank text, 0 or an unticked flag.
    bool isEmpty() const;
    /// The kind that it was made from; NULL counts as text.
    Kind kind() const;
    bool isNumber() const;

    /// As a clerk reads it: "12", "12.50", "10/05/2024", "10/05/2024 15:30:00", "True".
    QString text() const;
    /// A text gives the number with which it begins.
    Money money() const;
    qint64 whole() const;
    bool flag() const { return !isEmpty(); }
    QDate date() const { return dateTime().date(); }
    DateTime dateTime() const;
    /// The same value as that kind; NULL becomes its blank.
    Value as(Kind kind) const;

    /// As the database compares: texts without regard to case, and numbers or dates of either kind with each other.
    /// NULL equals the blank of any kind.
    std::weak_ordering operator<=>(const Value& other) const;
    bool operator==(const Value& other) const { return (*this <=> other) == 0; }

private:
    std::variant<std::monostate, QString, qint64, Money, QDate, DateTime, bool> m_held;
};

/// Whether two names are the same to the database, which ignores case and surrounding blanks.
bool sameName(QStringView one, QStringView other);
