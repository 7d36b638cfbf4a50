/*
 * Answers SOAP requests on loopback from recorded files, over plain HTTP or TLS. The constructor
 * starts the server and fills in the usual answers. Whenever bytes arrive on a connection, serve
 * looks whether the request is whole, notes its body, runs the hook and sends the answer for its
 * operation. It all runs on signals, so the thread that made the service has to keep its event
 * loop going.
 */
#include "tests/support/recorded_service.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslServer>

namespace {

QSslConfiguration selfSigned()
{
    QProcess openssl;
    // The key and the certificate both come out on standard output as PEM, so the same bytes go to
    // both constructors below and each finds its own block. The address stands in subjectAltName
    // because clients compare the host with that.
    openssl.start("openssl", QProcess::splitCommand(u"req -x509 -newkey rsa:2048 -nodes -keyout - -days 1"
                                                    " -subj /CN=fleet -addext subjectAltName=IP:127.0.0.1"));
    openssl.waitForFinished();
    const QByteArray keyAndCertificate = openssl.readAllStandardOutput();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPrivateKey(QSslKey(keyAndCertificate, QSsl::Rsa));
    configuration.setLocalCertificate(QSslCertificate(keyAndCertificate));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace

RecordedService::RecordedService(Scheme scheme)
{
    if (scheme == Https) {
        auto secured = std::make_unique<QSslServer>();
        secured->setSslConfiguration(selfSigned());
        m_certificate = secured->sslConfiguration().localCertificate();
        m_server = std::move(secured);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    m_server->listen(QHostAddress::LocalHost);
    // The recorded description names the address in its text, which has to become this service's
    // own. That is possible only after listening has begun, when the port is known.
    answers = {{"WSDL", altered("service.wsdl", "http://127.0.0.1:8089", origin().toUtf8())},
               {"GetTransactionDetails", http(recording("payments.response.xml"))},
               {"GetLastKiloMeter", http(recording("odometers.response.xml"))},
               {"GetCabBookingsSummary", http(recording("bookings.response.xml"))}};
    // With TLS this signal comes once the handshake is over, so the socket is ready for the
    // request.
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, [this] {
        QTcpSocket* socket = m_server->nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(*socket); });
    });
}

RecordedService::~RecordedService()
{
    if (m_trustedBefore)
        QSslConfiguration::setDefaultConfiguration(*m_trustedBefore);
}

void RecordedService::trustCertificate()
{
    // The default configuration holds for the whole process, so the earlier one is kept for the
    // destructor to put back.
    m_trustedBefore = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = *m_trustedBefore;
    trusting.addCaCertificate(m_certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
}

QString RecordedService::origin() const
{
    return QString("%1://127.0.0.1:%2").arg(m_certificate.isNull() ? "http" : "https").arg(m_server->serverPort());
}

QString RecordedService::address() const
{
    return origin() + "/FleetService.asmx";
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
    // Peeking leaves the bytes in the socket, so each call sees the request from its start. With a
    // Content-Length of 300 and 120 bytes of body, it returns and waits for the next arrival. A
    // request without that header counts as having length zero.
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
    // The answer is looked up after this call, so the hook can still change it.
    if (meanwhile)
        meanwhile(operation);
    // With an empty or absent answer the connection stays open and the client is left waiting.
    if (!answers.value(operation).isEmpty()) {
        socket.write(answers[operation]);
        socket.disconnectFromHost();
    }
}
