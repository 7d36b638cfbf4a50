#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace soap {

struct HttpRequest {
    QString address;
    /// How long the other side may stay silent.
    std::chrono::milliseconds patience;
    /// With a body the request is a POST of that action; without, a GET.
    QByteArray body;
    QString action;
};

struct HttpAnswer {
    QByteArray body;
    /// Such as "The service answered HTTP 404 Not Found."; empty on success. A fault comes with such a status.
    QString refusal;
    /// Whether it came over https, be it after a redirect.
    bool isEncrypted = false;
};

/// Waits for the whole answer, while windows are still painted but take no input. Throws an Error when there is none.
/// Only http and https addresses are called, and certificates are checked.
HttpAnswer exchange(const HttpRequest& request);

} // namespace soap
