/*
 * Tests reverse geocoding against a local HTTP server that stands in for the geocoding service.
 * Before each test, init starts a fresh server and points the geocoder at it through environment
 * variables. Each test then sets what the server answers on the /reverse path and calls
 * reverseGeocodeLocation with a completion that records into a Result. It waits on the event loop
 * for the completion to arrive. The tests cover the query format and user agent, which address
 * field becomes the locality, an empty result versus a reported failure, deadlines, cancellation,
 * destruction mid-request and a second request while one is running.
 */
#include "platform/BuildSettings.h"
#include "platform/Geocoder.h"

#include "LocalHttpServer.h"

#include <QJsonDocument>
#include <QtTest>

using platform::Geocoder;

namespace {

// Inherits the geocoder's constructors and makes setTimeoutMs public, so tests can shorten the
// ten-second deadline to a few hundred milliseconds.
class TestGeocoderObject : public Geocoder
{
public:
    using Geocoder::Geocoder;
    using Geocoder::setTimeoutMs;
};

// Everything one completion reported; calls lets tests check that a completion came exactly once,
// or never.
struct Result
{
    int calls = 0;
    bool onMainThread = false;
    QList<Geocoder::Placemark> placemarks;
    QString error;
};

// The lambda holds the Result by reference, so the Result must outlive any request still pending;
// nothingAfterDestruction keeps its Result alive past the deleted geocoder for this reason.
Geocoder::Completion recordInto(Result &result)
{
    return [&result](const QList<Geocoder::Placemark> &placemarks, const QString &error) {
        ++result.calls;
        // Compares against the application's thread, so tests can require that the completion is
        // delivered on the main thread.
        result.onMainThread = QThread::currentThread() == qApp->thread();
        result.placemarks = placemarks;
        result.error = error;
    };
}

// Only the coordinate is filled in; the rest of the Location keeps its defaults.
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
    void drippedAnswerMeetsTheDeadline();
    void nothingAfterDestruction();
    void cancelReportedOnce();
    void secondRequestWhileRunningFails();

private:
    // Sets what the service answers to the next reverse lookups.
    void answer(int status, const QByteArray &body,
                LocalHttpServer::Mode mode = LocalHttpServer::Mode::Answer)
    {
        // Keyed by the request path, which must match the "/reverse" target the geocoder asks for.
        m_service->setReply(QStringLiteral("/reverse"), {status, body, mode});
    }

    std::unique_ptr<LocalHttpServer> m_service;
};

// Runs before every test, so each test starts with a new server whose default reply is an empty
// 200 and with the scheme and host variables aimed at it.
void TestGeocoder::init()
{
    m_service = std::make_unique<LocalHttpServer>();
    answer(200, QByteArray());
    qputenv("VINDEMARK_GEOCODER_SCHEME", "http");
    qputenv("VINDEMARK_GEOCODER_HOST", m_service->host().toUtf8());
}

void TestGeocoder::requestAsReceived()
{
    // Decimal commas in the user's locale must not reach the query.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Under a German default locale, -33.8688 would print as "-33,8688"; the expected target needs
    // dots and seven decimals, so -33.8688 becomes -33.8688000.
    answer(200, R"({"address":{"city":"Sydney"}})");
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(-33.8688, 151.2093), recordInto(result));
    // The completion is only ever delivered later through the event loop, so right after the call
    // nothing has been reported yet.
    QCOMPARE(result.calls, 0); // never from inside the call
    QTRY_COMPARE(result.calls, 1);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(m_service->targets().last(),
             "/reverse?lat=-33.8688000&lon=151.2093000&format=jsonv2&zoom=10");
    const QByteArray userAgent = m_service->lastHeaders().value("user-agent");
    // The user agent must begin with the app name, its build version and " (".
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
    // A null QString here means the placemark's locality optional must be empty.
    QTest::addColumn<QString>("expected"); // null: no locality
    // The first non-empty field wins, in this order: city, town, village, hamlet, municipality;
    // county and country are never used.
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
    // Wraps the row's address object in a full answer body with a place_id.
    answer(200, R"({"place_id":1,"address":)" + address + "}");
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_COMPARE(result.calls, 1);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.placemarks.size(), 1);
    const std::optional<QString> locality = result.placemarks.first().locality;
    // A null expected string must match an empty optional, and any other string must match a
    // present one.
    QCOMPARE(locality.has_value(), !expected.isNull());
    if (locality)
        QCOMPARE(*locality, expected);
}

void TestGeocoder::noResult_data()
{
    QTest::addColumn<QByteArray>("body");
    // Well-formed answers with no usable address object give no placemarks and a null error:
    // "nothing here" is not a failure.
    QTest::newRow("error answer") << QByteArray(R"({"error":"Unable to geocode"})");
    QTest::newRow("no address") << QByteArray(R"({"place_id":1,"name":"Mare"})");
    QTest::newRow("address not an object") << QByteArray(R"({"address":"Trento"})");
}

void TestGeocoder::noResult()
{
    QFETCH(QByteArray, body);
    answer(200, body);
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(40.0, -30.0), recordInto(result));
    QTRY_COMPARE(result.calls, 1);
    QVERIFY(result.placemarks.isEmpty());
    QCOMPARE(result.error, QString());
}

void TestGeocoder::failureReported_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // A non-success status fails even when its body is valid, as does a 200 whose body is not a
    // JSON object.
    QTest::newRow("server error") << 500 << QByteArray(R"({"address":{"city":"Trento"}})");
    QTest::newRow("refused") << 403 << QByteArray("Access blocked");
    QTest::newRow("not json") << 200 << QByteArray("<html>busy</html>");
    QTest::newRow("json not an object") << 200 << QByteArray("[1,2]");
}

void TestGeocoder::failureReported()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    answer(status, body);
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
    // Never mode: the server takes the request but never answers, so only the 200 ms deadline can
    // end it.
    answer(200, QByteArray(), LocalHttpServer::Mode::Never);
    TestGeocoderObject geocoder;
    geocoder.setTimeoutMs(200);
    Result result;
    geocoder.reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_COMPARE(result.calls, 1);
    QVERIFY(result.placemarks.isEmpty());
    QVERIFY(!result.error.isEmpty());
}

// A byte every 50 ms restarts any time-out between bytes; the request's deadline still holds.
void TestGeocoder::drippedAnswerMeetsTheDeadline()
{
    // 10000 bytes at one every 50 ms would take 500 s; the 300 ms deadline must cut the request
    // off, and the test waits up to 10 s for that.
    answer(200, QByteArray(10000, ' '), LocalHttpServer::Mode::Drip);
    TestGeocoderObject geocoder;
    geocoder.setTimeoutMs(300);
    Result result;
    geocoder.reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, 10000);
    QVERIFY(result.placemarks.isEmpty());
    QCOMPARE(result.error, QStringLiteral("The geocoding service did not answer in time"));
}

void TestGeocoder::nothingAfterDestruction()
{
    answer(200, QByteArray(), LocalHttpServer::Mode::Never);
    Result result;
    // On the heap so it can be deleted once the server has seen the request, while that request is
    // still in flight.
    auto *geocoder = new Geocoder;
    geocoder->reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_VERIFY(!m_service->targets().isEmpty());
    delete geocoder;
    // Gives any queued completion time to run; none may arrive for a deleted geocoder.
    QTest::qWait(50);
    QCOMPARE(result.calls, 0);
}

void TestGeocoder::cancelReportedOnce()
{
    answer(200, QByteArray(), LocalHttpServer::Mode::Never);
    Geocoder geocoder;
    Result result;
    geocoder.reverseGeocodeLocation(at(46.07, 11.12), recordInto(result));
    QTRY_VERIFY(!m_service->targets().isEmpty());
    // Cancelling twice must still report just one failure; the wait below checks that no second
    // report arrives late.
    geocoder.cancelGeocode();
    geocoder.cancelGeocode();
    QTRY_COMPARE(result.calls, 1);
    QVERIFY(!result.error.isEmpty());
    QTest::qWait(50);
    QCOMPARE(result.calls, 1);
}

void TestGeocoder::secondRequestWhileRunningFails()
{
    answer(200, R"({"address":{"town":"Arco"}})");
    Geocoder geocoder;
    Result first;
    Result second;
    // The second call comes while the first is running: it is refused with an error, and the first
    // still completes with Arco.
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
