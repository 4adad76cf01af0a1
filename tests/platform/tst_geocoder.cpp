#include "platform/BuildSettings.h"
#include "platform/Geocoder.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using platform::Geocoder;

namespace {

// A one-answer-fits-all HTTP server on 127.0.0.1 that keeps what it was sent.
class FakeService : public QObject
{
public:
    FakeService()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }

    QByteArray status = "200 OK";
    QByteArray body;
    bool silent = false; // never answers
    QByteArray target;   // path and query of the last request
    QMap<QByteArray, QByteArray> headers;

private:
    void read(QTcpSocket *socket)
    {
        m_received += socket->readAll();
        if (!m_received.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = m_received.left(m_received.indexOf("\r\n\r\n")).split('\n');
        target = lines.first().split(' ').value(1);
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
        }
        m_received.clear();
        if (silent)
            return;
        socket->write("HTTP/1.1 " + status +
                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_received;
};

class TestGeocoderObject : public Geocoder
{
public:
    using Geocoder::Geocoder;
    using Geocoder::setTimeoutMs;
};

struct Result
{
    int calls = 0;
    bool onMainThread = false;
    QList<Geocoder::Placemark> placemarks;
    QString error;
};

Geocoder::Completion recordInto(Result &result)
{
    return [&result](const QList<Geocoder::Placemark> &placemarks, const QString &error) {
        ++result.calls;
        result.onMainThread = QThread::currentThread() == qApp->thread();
        result.placemarks = placemarks;
        result.error = error;
    };
}

platform::Location at(double latitude, double longitude)
{
    platform::Location location;
    location.coordinate = QGeoCoordinate(latitude, longitude);
    return location;
}

} // namespace

class TestGeocoder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void requestAsReceived();
    void locality_data();
    void locality();
    void noResult_data();
    void noResult();
    void failureReported_data();
    void failureReported();
    void realTimeoutIsTenSeconds();
    void timeoutReported();
    void nothingAfterDestruction();
    void cancelReportedOnce();
    void secondRequestWhileRunningFails();

private:
    std::unique_ptr<FakeService> m_service;
};

void TestGeocoder::init()
{
    m_service = std::make_unique<FakeService>();
    qputenv("VINDEMARK_GEOCODER_SCHEME", "http");
    qputenv("VINDEMARK_GEOCODER_HOST", "127.0.0.1:" + QByteArray::number(m_service->port()));
}

void TestGeocoder::requestAsReceived()
{
    // Decimal commas in the user's locale must not reach the query.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_service->body = R"({"address":{"city":"Sydney"}})";
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(-33.8688, 151.2093), recordInto(result));
    QCOMPARE(result.calls, 0); // never from inside the call
    QTRY_COMPARE(result.calls, 1);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(m_service->target, "/reverse?lat=-33.8688000&lon=151.2093000&format=jsonv2&zoom=10");
    const QByteArray userAgent = m_service->headers.value("user-agent");
    QVERIFY2(
        userAgent.startsWith("Vindemark/" + platform::BuildSettings::appVersion().toUtf8() + " ("),
        userAgent);
    QVERIFY(result.onMainThread);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.placemarks.size(), 1);
    QCOMPARE(result.placemarks.first().locality, std::optional<QString>(u"Sydney"_qs));
}

void TestGeocoder::locality_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("expected"); // null: no locality
    QTest::newRow("city first") << QByteArray(R"({"city":"Trento","town":"T","village":"V"})")
                                << "Trento";
    QTest::newRow("town") << QByteArray(R"({"town":"Rovereto","village":"V","hamlet":"H"})")
                          << "Rovereto";
    QTest::newRow("village") << QByteArray(R"({"village":"Vigolo","hamlet":"H"})") << "Vigolo";
    QTest::newRow("hamlet") << QByteArray(R"({"hamlet":"Maso","municipality":"M"})") << "Maso";
    QTest::newRow("municipality") << QByteArray(R"({"municipality":"Altopiano"})") << "Altopiano";
    QTest::newRow("empty city skipped") << QByteArray(R"({"city":"","town":"Arco"})") << "Arco";
    QTest::newRow("none") << QByteArray(R"({"county":"Trentino","country":"Italia"})") << QString();
}

void TestGeocoder::locality()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, expected);
    m_service->body = R"({"place_id":1,"address":)" + address + "}";
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_COMPARE(result.calls, 1);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.placemarks.size(), 1);
    const std::optional<QString> locality = result.placemarks.first().locality;
    QCOMPARE(locality.has_value(), !expected.isNull());
    if (locality)
        QCOMPARE(*locality, expected);
}

void TestGeocoder::noResult_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("error answer") << QByteArray(R"({"error":"Unable to geocode"})");
    QTest::newRow("no address") << QByteArray(R"({"place_id":1,"name":"Mare"})");
    QTest::newRow("address not an object") << QByteArray(R"({"address":"Trento"})");
}

void TestGeocoder::noResult()
{
    QFETCH(QByteArray, body);
    m_service->body = body;
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(40.0, -30.0), recordInto(result));
    QTRY_COMPARE(result.calls, 1);
    QVERIFY(result.placemarks.isEmpty());
    QCOMPARE(result.error, QString());
}

void TestGeocoder::failureReported_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("server error") << QByteArray("500 Internal Server Error")
                                  << QByteArray(R"({"address":{"city":"Trento"}})");
    QTest::newRow("refused") << QByteArray("403 Forbidden") << QByteArray("Access blocked");
    QTest::newRow("not json") << QByteArray("200 OK") << QByteArray("<html>busy</html>");
    QTest::newRow("json not an object") << QByteArray("200 OK") << QByteArray("[1,2]");
}

void TestGeocoder::failureReported()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    m_service->status = status;
    m_service->body = body;
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_COMPARE(result.calls, 1);
    QVERIFY(result.placemarks.isEmpty());
    QVERIFY(!result.error.isEmpty());
}

void TestGeocoder::realTimeoutIsTenSeconds()
{
    QCOMPARE(Geocoder().timeoutMs(), 10000);
}

void TestGeocoder::timeoutReported()
{
    m_service->silent = true;
    TestGeocoderObject geocoder;
    geocoder.setTimeoutMs(200);
    Result result;
    geocoder.reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_COMPARE(result.calls, 1);
    QVERIFY(result.placemarks.isEmpty());
    QVERIFY(!result.error.isEmpty());
}

void TestGeocoder::nothingAfterDestruction()
{
    m_service->silent = true;
    Result result;
    auto *geocoder = new Geocoder;
    geocoder->reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_VERIFY(!m_service->target.isEmpty());
    delete geocoder;
    QTest::qWait(50);
    QCOMPARE(result.calls, 0);
}

void TestGeocoder::cancelReportedOnce()
{
    m_service->silent = true;
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_VERIFY(!m_service->target.isEmpty());
    geocoder.cancelGeocode();
    geocoder.cancelGeocode();
    QTRY_COMPARE(result.calls, 1);
    QVERIFY(!result.error.isEmpty());
    QTest::qWait(50);
    QCOMPARE(result.calls, 1);
}

void TestGeocoder::secondRequestWhileRunningFails()
{
    m_service->body = R"({"address":{"town":"Arco"}})";
    Geocoder geocoder;
    Result first;
    Result second;
    geocoder.reverseGeocodeLocation(at(45.9, 10.9), recordInto(first));
    geocoder.reverseGeocodeLocation(at(46.0, 11.0), recordInto(second));
    QTRY_COMPARE(first.calls, 1);
    QTRY_COMPARE(second.calls, 1);
    QCOMPARE(first.placemarks.first().locality, std::optional<QString>(u"Arco"_qs));
    QVERIFY(second.placemarks.isEmpty());
    QVERIFY(!second.error.isEmpty());
}

QTEST_GUILESS_MAIN(TestGeocoder)
#include "tst_geocoder.moc"
