#include "platform/soap/http.h"

#include "platform/soap/error.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace soap {
namespace {

constexpr qint64 largestAnswer = 256 * 1024 * 1024;

QNetworkReply* send(QNetworkAccessManager& network, const HttpRequest& request)
{
    const QUrl url(request.address);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        throw Error("The address of the service must begin with http:// or https://.");
    QNetworkRequest sent(url);
    if (request.body.isEmpty())
        return network.get(sent);
    sent.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
    sent.setRawHeader("SOAPAction", '"' + QUrl::toPercentEncoding(request.action, ":/?#[]@!$&'()*+,;=%") + '"');
    return network.post(sent, request.body);
}

void awaitAnswer(QNetworkReply& reply, std::chrono::milliseconds patience)
{
    QEventLoop waiting;
    QTimer silence;
    QObject::connect(&silence, &QTimer::timeout, &waiting, &QEventLoop::quit);
    QObject::connect(&reply, &QNetworkReply::finished, &waiting, &QEventLoop::quit);
    QObject::connect(&reply, &QNetworkReply::readyRead, &waiting, [&] {
        silence.start();
        if (reply.bytesAvailable() > largestAnswer)
            waiting.quit();
    });
    silence.start(patience);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);

    if (reply.bytesAvailable() > largestAnswer)
        throw Error("The answer is too large.");
    if (!reply.isFinished())
        throw Error("The service did not answer in time.");
}

} // namespace

HttpAnswer exchange(const HttpRequest& request)
{
    constexpr int firstRefusal = 300;
    QNetworkAccessManager network; // owns the reply
    QNetworkReply& reply = *send(network, request);
    awaitAnswer(reply, request.patience);

    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= firstRefusal) {
        const QString phrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return {reply.readAll(), QString("The service answered HTTP %1 %2.").arg(status).arg(phrase)};
    }
    if (reply.error() != QNetworkReply::NoError)
        throw Error(reply.errorString());
    return {.body = reply.readAll(), .isEncrypted = reply.url().scheme() == "https"};
}

} // namespace soap
