#include "progs/fleet/fleet_service.h"

#include "progs/funcpr/messages.h"

#include <QRegularExpression>

namespace {

// The widths are those of the columns in which the fields are stored.
const Column vehicleno{"vehicleno", Kind::Text, 15};
constexpr int mostDigits = 12;

/// "4.82106E4" as "48210.6"; any other text as it is.
QString withoutExponent(const QString& text)
{
    static const QRegularExpression scientific(R"(^([-+]?)(\d+)\.?(\d*)[eE]([-+]?\d\d?)$)");
    const QRegularExpressionMatch parts = scientific.match(text);
    if (!parts.hasMatch())
        return text;
    const int exponent = parts.captured(4).toInt();
    const QString zeros(qAbs(exponent), u'0');
    QString digits = zeros + parts.captured(2) + parts.captured(3) + zeros;
    return parts.captured(1) + digits.insert(zeros.size() + parts.capturedLength(2) + exponent, u'.');
}

Value numberFrom(const QString& text, const Column& field)
{
    const QString plain = withoutExponent(text);
    const std::optional<Money> amount = Money::parse(plain);
    if (!amount)
        return {};
    if (field.kind == Kind::Amount)
        return QString::number(amount->abs().paise()).size() <= field.width ? Value(*amount) : Value();
    // Rounded by its first decimal alone, since 0.496 would come to 1 by way of 0.50.
    const qint64 whole = Value(plain.section(u'.', 0, 0) + u'.' + plain.section(u'.', 1).left(1)).whole();
    return QString::number(qAbs(whole)).size() <= field.width ? Value(whole) : Value();
}

/// NULL when the text is not what the field should hold.
Value valueFrom(const QString& text, const Column& field)
{
    switch (field.kind) {
    case Kind::Text:
        return text.size() <= field.width ? Value(text) : Value();
    case Kind::DateTime:
        return DateTime::fromIso(text);
    default:
        return numberFrom(text, field);
    }
}

ResultSet checkedRows(const ResultSet& written, const Columns& fields)
{
    constexpr int longestShown = 40;
    ResultSet rows(fields);
    for (const Row& record : written) {
        Row& row = rows.append();
        for (const Column& field : fields) {
            const QString text = record.has(field.name) ? record[field.name].text().trimmed() : QString();
            if (text.isEmpty())
                throw soap::Error(QString("Row %1 of the answer has no %2.").arg(rows.size()).arg(field.name));
            row[field.name] = valueFrom(text, field);
            if (row[field.name].isNull())
                throw soap::Error(QString("Row %1 of the answer has an unreadable %2: %3")
                                      .arg(rows.size())
                                      .arg(field.name, text.left(longestShown)));
        }
    }
    return rows;
}

} // namespace

FleetService::FleetService(const QString& address) : m_descriptionAddress(address.trimmed() + "?WSDL") {}

std::optional<ResultSet> FleetService::cardPayments(const DateTime& from, const DateTime& to)
{
    auto payments = ask("GetTransactionDetails", "Error in Web Service GetTransactionDetails ", {from, to},
                        {{"id", Kind::Whole, mostDigits},
                         vehicleno,
                         {"amount", Kind::Amount, mostDigits},
                         {"server_rec_datetime", Kind::DateTime}});
    if (payments)
        payments->sortBy("server_rec_datetime");
    return payments;
}

std::optional<ResultSet> FleetService::odometerReadings(const DateTime& moment)
{
    return ask("GetLastKiloMeter", "Error in Web Service KMDetails ", {moment},
               {vehicleno, {"lasttotalkm", Kind::Whole, mostDigits}});
}

std::optional<ResultSet> FleetService::bookings(QDate firstDay, QDate lastDay)
{
    return ask("GetCabBookingsSummary", "Error in Web Service GetCabBookingsSummary ", {firstDay, lastDay.addDays(1)},
               {vehicleno, {"total_day_duties", Kind::Whole, mostDigits}});
}

std::optional<ResultSet> FleetService::ask(const QString& operation, const QString& failure,
                                           const std::vector<DateTime>& arguments, const Columns& fields)
{
    try {
        const Progress progress("Calling the web service ...");
        if (!m_client)
            m_client.emplace(m_descriptionAddress);
        return checkedRows(m_client->call(operation, arguments), fields);
    } catch (const soap::Error& error) {
        DispMess(failure + error.reason());
        return std::nullopt;
    }
}
