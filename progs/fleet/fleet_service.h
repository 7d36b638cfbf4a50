#pragma once

#include "platform/soap/client.h"

#include <optional>

/// The fleet's card-payment and booking service. A call that fails says "Error in Web Service ..." and answers nothing.
/// A row with a field missing or unreadable is named likewise, and left out. Vehicle numbers come without surrounding
/// blanks.
class FleetService {
public:
    /// The address is the company's `wsdl_credit_card`. Nothing is sent before the first call.
    explicit FleetService(const QString& address);

    /// The payments received in a period, oldest first: id, vehicleno, amount, server_rec_datetime.
    std::optional<ResultSet> cardPayments(const DateTime& from, const DateTime& to);
    /// Each vehicle's last reading by then, in whole kilometres: vehicleno, lasttotalkm.
    std::optional<ResultSet> odometerReadings(const DateTime& moment);
    /// The trips from the start of one day to the end of another: vehicleno, total_day_duties.
    /// A vehicle may have several rows, and is named here without the prefix of its registration number.
    std::optional<ResultSet> bookings(QDate firstDay, QDate lastDay);

private:
    std::optional<ResultSet> ask(const QString& operation, const QString& failure,
                                 const std::vector<DateTime>& arguments, const Columns& fields);

    QString m_descriptionAddress;
    std::optional<soap::Client> m_client;
};
