#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkAccessManager;

namespace platform {

// Plain HTTP GETs: one request per call, a deadline, a size limit, no retries and no cache.
// Completions run on the main thread, from the event loop, never inside the call that started them.
class UrlSession : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultTimeout{10000};
    // Answers past this size are refused: the ones we ask for are a few kilobytes.
    static constexpr qint64 kMaxBodyBytes = 1024 * 1024;

    struct Response
    {
        QByteArray body;
        int statusCode = 0; // 0 when no HTTP answer arrived
        QString error;      // empty when the transfer completed, whatever the status
        bool timedOut = false;
        bool failed() const { return !error.isEmpty(); }
    };
    using Completion = std::function<void(const Response &response)>;
    using QueryItems = QList<QPair<QString, QString>>;
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit UrlSession(QObject *parent = nullptr,
                        std::chrono::milliseconds timeout = defaultTimeout);
    ~UrlSession() override;

    std::chrono::milliseconds timeout() const { return m_timeout; }
    // Starts a GET at once. The time-out bounds the whole request, from this call to the
    // last byte; when it expires the transfer is abandoned and the completion gets an error
    // (timedOut). So does an answer larger than kMaxBodyBytes, which is logged. The
    // completion is dropped when the session is destroyed first.
    void dataTask(const QUrl &url, Completion completion, const Headers &headers = {});

    // A URL from its parts. `host` may carry a port ("127.0.0.1:8080"). The query is
    // taken as text and percent-encoded where a query needs it, keeping its & and =.
    static QUrl makeUrl(const QString &scheme, const QString &host, const QString &path,
                        const QString &query);
    // The same with query items, each name and value percent-encoded the way URL
    // components encode query items: everything outside the characters a query allows
    // is encoded, and so are & in names and values and = in names.
    static QUrl makeUrl(const QString &scheme, const QString &host, const QString &path,
                        const QueryItems &items);
    static QByteArray encodeQueryItems(const QueryItems &items);

private:
    QNetworkAccessManager *m_network;
    std::chrono::milliseconds m_timeout;
};

} // namespace platform
