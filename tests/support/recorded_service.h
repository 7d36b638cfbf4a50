#pragma once

#include <QMap>
#include <QSslConfiguration>
#include <QTcpServer>

/// The fleet's web service on loopback, answering with the recordings in tests/support/fleet-service.
class RecordedService {
public:
    enum Scheme { Http, Https };

    /// Answers the description, and each operation with its recorded rows.
    explicit RecordedService(Scheme scheme = Http);
    ~RecordedService();
    Q_DISABLE_COPY_MOVE(RecordedService)

    /// Over https the service shows a certificate for 127.0.0.1 that it has signed itself. From now on, and for as
    /// long as the service lasts, the program trusts that signature.
    void trustCertificate();

    /// What goes into the company's `wsdl_credit_card`.
    QString address() const;
    void shutDown() { m_server->close(); }

    static QByteArray recording(const QString& file);
    /// A whole HTTP answer.
    static QByteArray http(const QByteArray& body, const QByteArray& status = "200 OK");
    /// A recorded answer with one piece of its text replaced.
    static QByteArray altered(const QString& file, const QByteArray& piece, const QByteArray& replacement);

    /// The bytes to send back, by operation or "WSDL". Without any the service stays silent.
    QMap<QString, QByteArray> answers;
    /// The body of the last request, likewise.
    QMap<QString, QByteArray> requests;
    /// Runs before an operation is answered, for what another workstation does in that time.
    std::function<void(const QString& operation)> meanwhile;

private:
    void serve(QTcpSocket& socket);

    QString origin() const;

    std::unique_ptr<QTcpServer> m_server;
    QSslCertificate m_certificate;
    std::optional<QSslConfiguration> m_trustedBefore;
};
