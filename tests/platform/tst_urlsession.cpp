#include "platform/UrlSession.h"

#include "LocalHttpServer.h"
#include "LogCapture.h"

#include <QtTest>

using platform::UrlSession;
using Mode = LocalHttpServer::Mode;
using namespace std::chrono_literals;

class TestUrlSession : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void bodySizeIsCapped_data();
    void bodySizeIsCapped();
    void drippedAnswerMeetsTheDeadline();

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
    if (!QTest::qWaitFor([&] { return response.has_value(); }, 20000))
        return std::nullopt;
    return response;
}

void TestUrlSession::bodySizeIsCapped_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("at the limit") << int(Mode::Answer) << UrlSession::kMaxBodyBytes << true;
    QTest::newRow("one byte past") << int(Mode::Answer) << UrlSession::kMaxBodyBytes + 1 << false;
    QTest::newRow("endless, no length") << int(Mode::Endless) << qint64(0) << false;
}

void TestUrlSession::bodySizeIsCapped()
{
    QFETCH(int, mode);
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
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
        QCOMPARE(LogCapture::lines().size(), 1);
        QVERIFY(LogCapture::lines().first().contains("127.0.0.1"));
    }
}

// A byte every 50 ms keeps the transfer time-out from ever expiring: only the deadline of
// the whole request ends it.
void TestUrlSession::drippedAnswerMeetsTheDeadline()
{
    m_server.setReply("/drip", {200, QByteArray(10000, '1'), Mode::Drip});
    UrlSession session(nullptr, 300ms);
    const auto response = fetch(session, "/drip");
    QVERIFY(response);
    QVERIFY(response->failed());
    QVERIFY(response->timedOut);
    QVERIFY(response->body.isEmpty());
}

QTEST_GUILESS_MAIN(TestUrlSession)
#include "tst_urlsession.moc"
