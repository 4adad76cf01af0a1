/*
 * Checks UrlSession against a local HTTP server: the body size cap, the deadline for the whole
 * request, and redirects kept to the same origin. Each test sets replies on the server, fetches
 * through a new session with `fetch`, then checks the response, the captured log lines and the
 * paths the server saw. `init` clears the server before every test run, including each data row,
 * so replies from one row never reach the next.
 */
#include "platform/UrlSession.h"

#include "LocalHttpServer.h"
#include "LogCapture.h"

#include <QtTest>

using platform::UrlSession;
using Mode = LocalHttpServer::Mode;
using Reply = LocalHttpServer::Reply;
using namespace std::chrono_literals;

class TestUrlSession : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void bodySizeIsCapped_data();
    void bodySizeIsCapped();
    void drippedAnswerMeetsTheDeadline();
    void redirectsOnlyToTheSameOrigin_data();
    void redirectsOnlyToTheSameOrigin();

private:
    // Fetches `path` and waits for the completion.
    std::optional<UrlSession::Response> fetch(UrlSession &session, const QString &path);
    LocalHttpServer m_server;
};

void TestUrlSession::init()
{
    m_server.clear();
}

std::optional<UrlSession::Response> TestUrlSession::fetch(UrlSession &session, const QString &path)
{
    std::optional<UrlSession::Response> response;
    session.dataTask(QUrl("http://" + m_server.host() + path),
                     [&](const UrlSession::Response &r) { response = r; });
    // Runs the event loop until the callback has stored a response or 20 s pass; nullopt then
    // makes the caller's QVERIFY(response) fail.
    if (!QTest::qWaitFor([&] { return response.has_value(); }, 20000))
        return std::nullopt;
    return response;
}

void TestUrlSession::bodySizeIsCapped_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    // The first two rows sit on each side of the cap: exactly kMaxBodyBytes passes, one byte more
    // fails.
    QTest::newRow("at the limit") << int(Mode::Answer) << UrlSession::kMaxBodyBytes << true;
    QTest::newRow("one byte past") << int(Mode::Answer) << UrlSession::kMaxBodyBytes + 1 << false;
    // In this row the size is 0 and only the Endless mode shapes the reply.
    QTest::newRow("endless, no length") << int(Mode::Endless) << qint64(0) << false;
}

void TestUrlSession::bodySizeIsCapped()
{
    QFETCH(int, mode);
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    // The mode travels through the data table as an int and is cast back here.
    m_server.setReply("/big", {200, QByteArray(size, '1'), Mode(mode)});

    LogCapture log;
    UrlSession session(nullptr, 5s);
    const auto response = fetch(session, "/big");
    QVERIFY(response);
    QCOMPARE(!response->failed(), accepted);
    QCOMPARE(response->timedOut, false);
    if (accepted) {
        QCOMPARE(response->body.size(), size);
        QVERIFY(LogCapture::lines().isEmpty());
    } else {
        QVERIFY(response->body.isEmpty());
        // A refused body leaves exactly one log line, and that line names the server's address.
        QCOMPARE(LogCapture::lines().size(), 1);
        QVERIFY(LogCapture::lines().first().contains("127.0.0.1"));
    }
}

// A byte every 50 ms keeps the transfer time-out from ever expiring: only the deadline of
// the whole request ends it.
void TestUrlSession::drippedAnswerMeetsTheDeadline()
{
    m_server.setReply("/drip", {200, QByteArray(10000, '1'), Mode::Drip});
    // The deadline is 300 ms, far shorter than a 10000-byte body takes at one byte every 50 ms.
    UrlSession session(nullptr, 300ms);
    const auto response = fetch(session, "/drip");
    QVERIFY(response);
    QVERIFY(response->failed());
    QVERIFY(response->timedOut);
    QVERIFY(response->body.isEmpty());
}

void TestUrlSession::redirectsOnlyToTheSameOrigin_data()
{
    QTest::addColumn<QString>("location"); // "PORT" stands for the server's port
    QTest::addColumn<bool>("followed");
    QTest::newRow("same host, path only") << "/there" << true;
    QTest::newRow("same host and scheme") << "http://127.0.0.1:PORT/there" << true;
    // Localhost reaches the same server but under another host name, so it counts as a different
    // origin.
    QTest::newRow("another host") << "http://localhost:PORT/there" << false;
    QTest::newRow("another scheme") << "https://127.0.0.1:PORT/there" << false;
}

void TestUrlSession::redirectsOnlyToTheSameOrigin()
{
    QFETCH(QString, location);
    QFETCH(bool, followed);
    location.replace("PORT", m_server.host().section(':', 1));
    Reply moved{302, "{}"};
    moved.location = location.toLatin1();
    m_server.setReply("/here", moved);
    m_server.setReply("/there", {200, "{\"v\":1}"});

    LogCapture log;
    UrlSession session(nullptr, 5s);
    const auto response = fetch(session, "/here");
    QVERIFY(response);
    QCOMPARE(!response->failed(), followed);
    QCOMPARE(response->body, followed ? QByteArray("{\"v\":1}") : QByteArray());
    // The server sees two requests when the redirect is followed and only "/here" when it is
    // refused.
    QCOMPARE(m_server.targets().size(), followed ? 2 : 1);
    QCOMPARE(LogCapture::lines().size(), followed ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestUrlSession)
#include "tst_urlsession.moc"
