/*
 * Holds one value in a variant and converts it on reading, so callers need not know what it was
 * made from. Conversion to another kind and comparison both rest on the same few readers, and thus
 * agree on what a NULL or a text amounts to. An empty date is held as NULL, which leaves a single
 * state for it.
 */
#include "platform/values/value.h"

#include <array>

namespace {

Money leadingNumber(QStringView text)
{
    text = text.trimmed();
    // Finds how far the number reaches: "12.50 kg" stops after "12.50". A text that begins with no
    // number gives an empty piece or a lone sign, which parse() turns down and which then counts
    // as zero.
    qsizetype end = text.startsWith(u'-') ? 1 : 0;
    bool afterPoint = false;
    for (; end < text.size(); ++end) {
        if (text[end] == u'.' && !afterPoint)
            afterPoint = true;
        else if (text[end] < u'0' || text[end] > u'9')
            break;
    }
    return Money::parse(text.first(end)).value_or(Money());
}

} // namespace

Value::Value(QDate day)
{
    if (day.isValid())
        m_held = day;
}

Value::Value(DateTime moment)
{
    if (!moment.isEmpty())
        m_held = moment;
}

bool Value::isEmpty() const
{
    // Text is settled by its characters and not by its number, so "abc" and "0" are not empty
    // although "abc" reads as zero.
    if (const auto* held = std::get_if<QString>(&m_held))
        return QStringView(*held).trimmed().isEmpty();
    // A date that is held is a real one, so it is never empty. NULL counts as text here and reads
    // as zero money.
    return kind() != Kind::Date && kind() != Kind::DateTime && money().isZero();
}

Kind Value::kind() const
{
    // One entry for each alternative of m_held, in the same order, the first being NULL. A change
    // to the variant has to be made here too.
    constexpr std::array kinds{Kind::Text, Kind::Text,     Kind::Whole, Kind::Amount,
                               Kind::Date, Kind::DateTime, Kind::Flag};
    return kinds[m_held.index()];
}

bool Value::isNumber() const
{
    return kind() == Kind::Whole || kind() == Kind::Amount;
}

QString Value::text() const
{
    struct {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString& text) const { return text; }
        QString operator()(qint64 number) const { return QString::number(number); }
        QString operator()(Money amount) const { return amount.text(); }
        QString operator()(QDate day) const { return dateText(day); }
        QString operator()(DateTime moment) const { return moment.text(); }
        QString operator()(bool flag) const { return flag ? "True" : "False"; }
    } write;
    return std::visit(write, m_held);
}

Money Value::money() const
{
    if (const auto* amount = std::get_if<Money>(&m_held))
        return *amount;
    if (const auto* number = std::get_if<qint64>(&m_held))
        return Money::fromWhole(*number);
    if (const auto* flag = std::get_if<bool>(&m_held))
        return Money::fromWhole(*flag ? 1 : 0);
    if (const auto* text = std::get_if<QString>(&m_held))
        return leadingNumber(*text);
    return {};
}

qint64 Value::whole() const
{
    // A whole number is given back directly, without the detour through paise that multiplies it
    // by 100. Other kinds are rounded, so the text "2.5" gives 3.
    const auto* number = std::get_if<qint64>(&m_held);
    return number ? *number : money().rounded();
}

DateTime Value::dateTime() const
{
    if (const auto* moment = std::get_if<DateTime>(&m_held))
        return *moment;
    // A plain day becomes its midnight.
    if (const auto* day = std::get_if<QDate>(&m_held))
        return *day;
    if (const auto* text = std::get_if<QString>(&m_held))
        return DateTime::fromIso(*text);
    return {};
}

// NULL becomes "" as text and 0 as a number, but remains NULL as a date, since an empty date is
// held that way.
Value Value::as(Kind kind) const
{
    switch (kind) {
    case Kind::Text:
    case Kind::LongText:
        return text();
    case Kind::Whole:
    case Kind::Assigned:
    case Kind::RowVersion:
        return whole();
    case Kind::Amount:
        return money();
    case Kind::Date:
        return date();
    case Kind::DateTime:
        return dateTime();
    case Kind::Flag:
        return flag();
    }
    return {};
}

std::weak_ordering Value::operator<=>(const Value& other) const
{
    // Text gives way to the kind of the other side, so "5" equals 5 whichever comes first. Only
    // two texts, NULL included, are compared as text.
    switch (kind() == Kind::Text ? other.kind() : kind()) {
    case Kind::Text:
        return QStringView(text()).trimmed().compare(QStringView(other.text()).trimmed(), Qt::CaseInsensitive) <=> 0;
    case Kind::Date:
    case Kind::DateTime:
        return dateTime() <=> other.dateTime();
    default:
        // Whole numbers, amounts and flags meet as money, so 12 equals 12.00.
        return money() <=> other.money();
    }
}

bool sameName(QStringView one, QStringView other)
{
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}
