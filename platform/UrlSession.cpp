#include "UrlSession.h"

#include "Log.h"
#include "MainQueue.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

// Characters a query may carry as they are, besides the unreserved ones: sub-delims, ':',
// '@', '/' and '?'.
const QByteArray kQueryAllowed = "!$&'()*+,;=:@/?";

QByteArray without(QByteArray set, char c)
{
    set.replace(c, QByteArray());
    return set;
}

// True when the reply ended without a complete HTTP answer: nothing arrived, the
// connection broke, or the time-out expired. An HTTP error status with its body counts
// as an answer.
bool transferFailed(QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        return false;
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    return error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure ||
           error == QNetworkReply::ProtocolUnknownError;
}

QUrl baseUrl(const QString &scheme, const QString &host, const QString &path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setAuthority(host); // a host may carry a port
    url.setPath(path);
    return url;
}

} // namespace

UrlSession::UrlSession(QObject *parent, std::chrono::milliseconds timeout)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_timeout(timeout)
{
}

UrlSession::~UrlSession() = default;

void UrlSession::dataTask(const QUrl &url, Completion completion, const Headers &headers)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(int(m_timeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // A redirection is followed only to the same scheme, host and port: an answer from
    // another server is never taken for the one asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    auto tooLarge = std::make_shared<bool>(false);
    // The transfer time-out restarts with every byte; a server that drips its answer is
    // cut off here, once the whole request has taken this long.
    QTimer::singleShot(m_timeout, reply, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [reply, tooLarge](qint64 received, qint64 total) {
                if (*tooLarge || (received <= kMaxBodyBytes && total <= kMaxBodyBytes))
                    return;
                *tooLarge = true;
                Log::line(QStringLiteral("Refused an answer of more than %1 bytes from %2")
                              .arg(kMaxBodyBytes)
                              .arg(reply->url().host()));
                reply->abort();
            });
    connect(reply, &QNetworkReply::finished, this, [this, reply, completion, tooLarge] {
        Response response;
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (*tooLarge) {
            response.error =
                QStringLiteral("The answer was larger than %1 bytes").arg(kMaxBodyBytes);
        } else if (transferFailed(reply)) {
            response.error = reply->errorString();
            if (reply->error() == QNetworkReply::InsecureRedirectError)
                Log::line(
                    QStringLiteral("Refused a redirection away from %1").arg(reply->url().host()));
            // Qt reports an expired transfer time-out as a cancellation, and the deadline
            // cancels; nothing else does.
            response.timedOut = reply->error() == QNetworkReply::OperationCanceledError;
        } else {
            response.body = reply->readAll();
        }
        reply->deleteLater();
        // Run the completion outside the reply's signal, so that it may destroy the
        // session (or its owner) safely.
        MainQueue::async(this, [completion, response] { completion(response); });
    });
}

QUrl UrlSession::makeUrl(const QString &scheme, const QString &host, const QString &path,
                         const QString &query)
{
    QUrl url = baseUrl(scheme, host, path);
    url.setQuery(QString::fromLatin1(QUrl::toPercentEncoding(query, kQueryAllowed)),
                 QUrl::StrictMode);
    return url;
}

QUrl UrlSession::makeUrl(const QString &scheme, const QString &host, const QString &path,
                         const QueryItems &items)
{
    QUrl url = baseUrl(scheme, host, path);
    url.setQuery(QString::fromLatin1(encodeQueryItems(items)), QUrl::StrictMode);
    return url;
}

QByteArray UrlSession::encodeQueryItems(const QueryItems &items)
{
    static const QByteArray valueAllowed = without(kQueryAllowed, '&');
    static const QByteArray nameAllowed = without(valueAllowed, '=');
    QByteArray query;
    for (const auto &[name, value] : items) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(name, nameAllowed) + '=' +
                 QUrl::toPercentEncoding(value, valueAllowed);
    }
    return query;
}

} // namespace platform
