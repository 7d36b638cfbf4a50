#include "tests/support/recorded_service.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>

RecordedService::RecordedService()
{
    m_server.listen(QHostAddress::LocalHost);
    answers = {{"WSDL", altered("service.wsdl", "8089", QByteArray::number(m_server.serverPort()))},
               {"GetTransactionDetails", http(recording("payments.response.xml"))},
               {"GetLastKiloMeter", http(recording("odometers.response.xml"))},
               {"GetCabBookingsSummary", http(recording("bookings.response.xml"))}};
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        QTcpSocket* socket = m_server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(*socket); });
    });
}

QString RecordedService::address() const
{
    return QString("http://127.0.0.1:%1/FleetService.asmx").arg(m_server.serverPort());
}

QByteArray RecordedService::recording(const QString& file)
{
    QFile recorded(PROJECT_FOLDER "/tests/support/fleet-service/" + file);
    return recorded.open(QFile::ReadOnly) ? recorded.readAll() : QByteArray();
}

QByteArray RecordedService::http(const QByteArray& body, const QByteArray& status)
{
    return "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

QByteArray RecordedService::altered(const QString& file, const QByteArray& piece, const QByteArray& replacement)
{
    return http(recording(file).replace(piece, replacement));
}

void RecordedService::serve(QTcpSocket& socket)
{
    const QString request = socket.peek(socket.bytesAvailable());
    const auto header = [&](const QString& pattern) {
        return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(request).captured(1);
    };
    const QByteArray body = request.section("\r\n\r\n", 1).toUtf8();
    if (!request.contains("\r\n\r\n") || body.size() < header(R"(Content-Length: (\d+))").toInt())
        return;

    const QString operation = request.startsWith("GET /FleetService.asmx?WSDL ")
                                  ? "WSDL"
                                  : header(R"re(SOAPAction: "http://fleet.example/service/(\w+)")re");
    requests[operation] = body;
    if (meanwhile)
        meanwhile(operation);
    if (!answers.value(operation).isEmpty()) {
        socket.write(answers[operation]);
        socket.disconnectFromHost();
    }
}
