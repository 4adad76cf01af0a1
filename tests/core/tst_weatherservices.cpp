/*
 * Drives the sea-level and forecast weather services against a local HTTP server and checks what
 * they request and what they deliver. Each test builds a ServiceUnderTest, passes it a location
 * through the location-manager delegate, waits until the server has recorded the weather request,
 * and then inspects the Receiver, the server's targets or the captured log. initTestCase points
 * the OWM, Yahoo, WWO and geocoder hosts at the server and installs a handler that collects
 * info-level log lines; init resets the server, the geocoder reply, the log and the clock before
 * each test. Held and never-answered replies let a test decide when, or whether, an answer
 * arrives.
 */
#include "AppDelegate.h"
#include "ForecastService.h"
#include "SeaLevelService.h"

#include "LocalHttpServer.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/LocationManager.h"
#include "platform/MainQueue.h"
#include "platform/UrlSession.h"

#include <QStandardPaths>
#include <QtTest>
#include <clocale>
#include <cmath>

using platform::Clock;
using platform::Location;
using platform::LocationManager;
using platform::LocationManagerDelegate;
using platform::UrlSession;
using Mode = LocalHttpServer::Mode;

namespace {

// Fixed key values placed in the environment by initTestCase; the expected request targets end
// with them verbatim, so a request that drops or re-encodes its key fails requestUrls.
const QByteArray kOwmKey = "0123456789abcdef0123456789abcdef";
const QByteArray kWwoKey = "abcdef0123456789abcdef0123456";
// Request paths that the local server keys its replies on; pathFor picks one of the first four per
// service kind, and kGeocoderPath is the place-name lookup that init answers in every test.
const QString kOwmPath = QStringLiteral("/data/2.5/weather");
const QString kForecastPath = QStringLiteral("/data/2.5/forecast");
const QString kYahooPath = QStringLiteral("/v1/public/yql");
const QString kWwoPath = QStringLiteral("/free/v2/weather.ashx");
const QString kGeocoderPath = QStringLiteral("/reverse");
// Marks the service column of the tables: the forecast service rather than a sea-level
// setting.
constexpr int kForecast = 100;

// Stands in for the position source: records what the services ask of it.
class FakeLocationManager : public LocationManager
{
public:
    FakeLocationManager() : LocationManager(nullptr, nullptr) {}
    // Returns whatever the test stored in status, so a test sets the authorization answer between
    // building the service and starting it.
    int authorizationStatus() const override { return status; }
    // Only counts calls, so a test can check how many times a service asked for permission without
    // any dialog appearing.
    void requestWhenInUseAuthorization() override { ++permissionRequests; }
    // Counts starts whatever the authorization status is;
    // startingAsksPermissionOnlyWhenUndetermined relies on it to tell a restart from none.
    void startUpdatingLocation() override { ++starts; }

    // Starts as NotDetermined; a test that needs another answer overwrites it before calling
    // startUpdatingWeather.
    int status = NotDetermined;
    int permissionRequests = 0;
    int starts = 0;
};

// Implements both consumer interfaces, so one fixture type can collect readings from either
// service into the same list, in arrival order.
class Receiver : public QObject, public SeaLevelConsumer, public ForecastConsumer
{
public:
    void seaLevelReturnedBarometerReading(const PressureItem &reading) override
    {
        // Sticky flag: once any delivery arrives off the main thread it stays false, so a single
        // check at the end of a test covers every delivery.
        onMainThread = onMainThread && platform::MainQueue::isMainThread();
        readings.append(reading);
    }
    // The forecast callback is routed into the sea-level one, so readings and onMainThread behave
    // the same for both kinds.
    void forcastReturnedBarometerReading(const PressureItem &reading) override
    {
        seaLevelReturnedBarometerReading(reading);
    }
    QList<PressureItem> readings;
    bool onMainThread = true;
};

// One service of either kind behind a fake location manager, reading into a receiver.
struct ServiceUnderTest
{
    // kForecast builds a ForecastService; any other value is written into the shared settings
    // before a SeaLevelService is built, so values that name no service, such as 3 or -1, reach
    // the service unchanged.
    explicit ServiceUnderTest(int kind) : manager(new FakeLocationManager)
    {
        if (kind == kForecast) {
            forecast = std::make_unique<ForecastService>(manager);
            forecast->setConsumer(receiver.get());
        } else {
            // The settings are shared by the whole run and are never restored; every sea-level
            // construction writes the setting afresh, so an earlier test's choice cannot carry
            // over into this service.
            AppDelegate::shared()->currentSettings().seaServiceType = kind;
            seaLevel = std::make_unique<SeaLevelService>(manager);
            seaLevel->setConsumer(receiver.get());
        }
    }
    LocationManagerDelegate *delegate() const
    {
        // The cast gives the conditional operator a common type: ForecastService and
        // SeaLevelService pointers are unrelated to each other, but both convert to the delegate
        // interface.
        return forecast ? static_cast<LocationManagerDelegate *>(forecast.get()) : seaLevel.get();
    }
    void fix(const Location &location)
    {
        // Hands over a one-element list, as the platform would after a position update; the
        // service itself decides whether to accept it, which fixAcceptance checks.
        delegate()->locationManagerDidUpdateLocations(manager, {location});
    }
    std::optional<Location> lastLocation() const
    {
        // Empty until the service has accepted a location.
        return forecast ? forecast->lastLocation() : seaLevel->lastLocation();
    }
    void setRequestTimeout(std::chrono::milliseconds timeout)
    {
        // Both branches return void, so the conditional serves only to pick which service gets the
        // time-out.
        forecast ? forecast->setRequestTimeout(timeout) : seaLevel->setRequestTimeout(timeout);
    }

    // Declared first, so it is destroyed last, after both services; at the end of a test a service
    // therefore never outlives its consumer, unless the test resets this pointer on purpose.
    std::unique_ptr<Receiver> receiver = std::make_unique<Receiver>();
    FakeLocationManager *manager; // owned by the service
    // Exactly one of these two is set; the tests use whichever is non-null to tell the kind apart.
    std::unique_ptr<ForecastService> forecast;
    std::unique_ptr<SeaLevelService> seaLevel;
};

Location fixAt(const QDateTime &timestamp, double latitude = -33.8688, double longitude = 151.2093)
{
    Location location;
    location.coordinate = QGeoCoordinate(latitude, longitude);
    location.timestamp = timestamp;
    return location;
}

QByteArray fixture(const QString &name)
{
    // VINDEMARK_FIXTURES comes from the build. A missing file stops the whole run with qFatal
    // instead of feeding an empty body to a service.
    QFile file(QStringLiteral(VINDEMARK_FIXTURES "/weather/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// The default branch covers OpenWeatherMap and every setting that names no service (3, -1 in the
// tables), matching the rows that expect such settings to request the OWM path.
QString pathFor(int kind)
{
    switch (kind) {
    case kForecast:
        return kForecastPath;
    case SeaServiceYahoo:
        return kYahooPath;
    case SeaServiceWorldWeatherOnline:
        return kWwoPath;
    default:
        return kOwmPath;
    }
}

// Info-level messages seen since init; the tests count lines in it to check that a fault is logged
// exactly once.
QStringList s_logLines;
QtMessageHandler s_previousHandler = nullptr;

// Keeps only QtInfoMsg messages, but passes every message on to the handler it replaced, so test
// output still shows them.
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtInfoMsg)
        s_logLines.append(message);
    s_previousHandler(type, context, message);
}

// A good answer of the service, held until released.
LocalHttpServer::Reply heldAnswerFor(int kind)
{
    // Forecast gets forecast_array.json and every sea-level kind gets the OWM fixture; the rows
    // that use this helper only pair it with OpenWeatherMap or the forecast. Mode::Hold keeps the
    // answer until releaseHeld.
    return {200, fixture(kind == kForecast ? "forecast_array.json" : "owm_sea_level.json"),
            Mode::Hold};
}

// Pinned as the clock reading in init; readings are compared against it, so their dates must come
// from Clock and not from the wall clock.
const QDateTime kNoon(QDate(2024, 6, 11), QTime(12, 0, 0));

} // namespace

// Each slot runs between init and cleanup; m_server, m_app and the log handler persist for the
// whole run.
class TestWeatherServices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void requestUrls_data();
    void requestUrls();
    void answers_data();
    void answers();
    void implausiblePressureIsLoggedOnly_data();
    void implausiblePressureIsLoggedOnly();
    void readingIsDatedWhenTheAnswerArrives();
    void unansweredRequestDeliversNothing_data();
    void unansweredRequestDeliversNothing();
    void releasedConsumerReceivesNothing_data();
    void releasedConsumerReceivesNothing();
    void fixAcceptance_data();
    void fixAcceptance();
    void forceUpdateUsesTheServiceNamedNow_data();
    void forceUpdateUsesTheServiceNamedNow();
    void startingAsksPermissionOnlyWhenUndetermined_data();
    void startingAsksPermissionOnlyWhenUndetermined();
    void placeNameBecomesCurrentCity();
    void missingPlaceNameKeepsCurrentCityAndLogsOnce();
    void urlSessionReportsTransferFailures();
    void newFixReplacesARunningRequest_data();
    void newFixReplacesARunningRequest();

private:
    // Requests to the weather services as the server received them, geocoding left out.
    QList<QByteArray> serviceTargets() const;
    // Waits until the server has seen `count` weather requests in all.
    bool waitForRequests(int count);
    // Gives a request that was answered time to be read and (not) delivered.
    void settle() { QTest::qWait(150); }

    // One server for all tests; a place-name lookup from an earlier test can still arrive late,
    // which is why only weather requests are counted.
    LocalHttpServer m_server;
    // Created in initTestCase only after the environment variables are set.
    std::unique_ptr<platform::Application> m_app;
};

void TestWeatherServices::initTestCase()
{
    // Standard-path lookups go to test locations, so the run does not touch the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    for (const char *service : {"OWM", "YAHOO", "WWO", "GEOCODER"}) {
        // Every service is reached over plain http at the server's host, with the port included as
        // host() returns it.
        qputenv(QByteArray("VINDEMARK_") + service + "_SCHEME", "http");
        qputenv(QByteArray("VINDEMARK_") + service + "_HOST", m_server.host().toLatin1());
    }
    qputenv("VINDEMARK_OWM_API_KEY", kOwmKey);
    qputenv("VINDEMARK_WWO_API_KEY", kWwoKey);
    m_app = std::make_unique<platform::Application>(std::make_unique<AppDelegate>());
    // Installed last, after the application exists; cleanupTestCase puts the previous handler
    // back.
    s_previousHandler = qInstallMessageHandler(captureLog);
}

void TestWeatherServices::init()
{
    // Drops the previous test's recorded targets and replies. The geocoder reply is set in every
    // test because each accepted location also triggers a place-name lookup.
    m_server.clear();
    m_server.setReply(kGeocoderPath, {200, fixture("geocoder_town.json")});
    s_logLines.clear();
    Clock::setNow(kNoon);
}

void TestWeatherServices::cleanup()
{
    // requestUrls switches both the C and the Qt locale to German; resetting both here keeps comma
    // decimals out of every later test, including after a failing row.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

void TestWeatherServices::cleanupTestCase()
{
    qInstallMessageHandler(s_previousHandler);
    Clock::reset();
}

QList<QByteArray> TestWeatherServices::serviceTargets() const
{
    QList<QByteArray> targets = m_server.targets();
    // Place-name lookups run alongside weather requests in either order, so counting them would
    // make the request counts of waitForRequests unstable.
    targets.removeIf([](const QByteArray &target) { return target.startsWith("/reverse"); });
    return targets;
}

bool TestWeatherServices::waitForRequests(int count)
{
    // Processes events while it polls, so the service's network replies can arrive; after 5 s it
    // returns false and the calling QVERIFY fails.
    return QTest::qWaitFor([&] { return serviceTargets().size() >= count; }, 5000);
}

void TestWeatherServices::requestUrls_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QByteArray>("target");

    // Coordinates are written with seven decimals and a dot, for example -9.19 as "-9.1900000";
    // the Yahoo row encodes spaces as %20 inside its query.
    QTest::newRow("OpenWeatherMap")
        << int(SeaServiceOpenWeatherMap) << -33.8688 << 151.2093
        << "/data/2.5/weather?lat=-33.8688000&lon=151.2093000&appid=" + kOwmKey;
    QTest::newRow("forecast") << kForecast << 45.4642 << -9.19
                              << "/data/2.5/forecast?lat=45.4642000&lon=-9.1900000&appid=" +
                                     kOwmKey;
    QTest::newRow("Yahoo") << int(SeaServiceYahoo) << -33.8688 << 151.2093
                           << QByteArray(
                                  "/v1/public/yql?q=select%20units.pressure,%20atmosphere."
                                  "pressure%20from%20weather.forecast%20where%20woeid%20in%20"
                                  "(select%20woeid%20from%20geo.places%20where%20text="
                                  "'(-33.8688000,%20151.2093000)')&format=json");
    QTest::newRow("World Weather Online")
        << int(SeaServiceWorldWeatherOnline) << -33.8688 << 151.2093
        << "/free/v2/weather.ashx?q=-33.8688000,151.2093000&format=json&date=today&fx=no"
           "&show_comments=no&key=" +
               kWwoKey;
}

void TestWeatherServices::requestUrls()
{
    QFETCH(int, kind);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QByteArray, target);
    // A comma-decimal locale must not leak into the coordinates.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // If that locale is not installed, setlocale fails and only the Qt default changes; the
    // QLocale setting alone still exposes locale-dependent formatting.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    ServiceUnderTest service(kind);
    service.fix(fixAt(kNoon, latitude, longitude));
    QVERIFY(waitForRequests(1));
    QCOMPARE(serviceTargets(), QList<QByteArray>{target});

    // Each URL accessor must give exactly the target the server received, prefixed by http and the
    // server's host.
    const QUrl url = kind == kForecast         ? service.forecast->currentLocationURLOWM()
                     : kind == SeaServiceYahoo ? service.seaLevel->currentLocationURLYM()
                     : kind == SeaServiceWorldWeatherOnline
                         ? service.seaLevel->currentLocationURLWWO()
                         : service.seaLevel->currentLocationURLOWM();
    QCOMPARE(url.toEncoded(), "http://" + m_server.host().toLatin1() + target);
}

void TestWeatherServices::answers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("expectedKPa"); // NaN: nothing is delivered

    const double none = std::nan("");
    const int owm = SeaServiceOpenWeatherMap;
    // NaN in the last column means nothing is delivered; an error status with a usable body still
    // yields a reading.
    QTest::newRow("OWM sea_level over pressure") << owm << "owm_sea_level.json" << 200 << 101.32;
    QTest::newRow("OWM pressure only") << owm << "owm_pressure_only.json" << 200 << 100.9;
    QTest::newRow("OWM neither") << owm << "owm_no_pressure.json" << 200 << none;
    QTest::newRow("OWM main not an object") << owm << "owm_main_not_object.json" << 200 << none;
    QTest::newRow("OWM error status, usable body") << owm << "owm_sea_level.json" << 500 << 101.32;
    QTest::newRow("OWM refused key") << owm << "owm_invalid_key.json" << 401 << none;
    QTest::newRow("OWM not JSON") << owm << "not_json.html" << 502 << none;
    // 3 names no service; the reading equals the OWM pressure-only row, and pathFor(3) routes the
    // reply to the OWM path.
    QTest::newRow("setting 3 reads OWM") << 3 << "owm_pressure_only.json" << 200 << 100.9;
    QTest::newRow("Yahoo in") << int(SeaServiceYahoo) << "yahoo_in.json" << 200 << 101.5;
    QTest::newRow("Yahoo mb") << int(SeaServiceYahoo) << "yahoo_mb.json" << 200 << 101.5;
    // Yahoo answers in inches or millibars convert to kPa, while hPa and a missing unit deliver
    // nothing.
    QTest::newRow("Yahoo hPa") << int(SeaServiceYahoo) << "yahoo_hpa.json" << 200 << none;
    QTest::newRow("Yahoo no units") << int(SeaServiceYahoo) << "yahoo_no_units.json" << 200 << none;
    const int wwo = SeaServiceWorldWeatherOnline;
    QTest::newRow("WWO string") << wwo << "wwo_current.json" << 200 << 101.6;
    QTest::newRow("WWO leading blanks") << wwo << "wwo_leading_blanks.json" << 200 << 101.64;
    QTest::newRow("WWO empty current_condition") << wwo << "wwo_empty.json" << 200 << none;
    QTest::newRow("WWO error status, usable body") << wwo << "wwo_current.json" << 404 << 101.6;
    QTest::newRow("forecast grnd_level") << kForecast << "forecast_array.json" << 200 << 100.35;
    QTest::newRow("forecast pressure only")
        << kForecast << "forecast_pressure_only.json" << 200 << 101.5;
    // Unlike the OWM row without pressure, a forecast without pressure delivers a reading of 0 kPa
    // instead of nothing.
    QTest::newRow("forecast neither: 0 kPa")
        << kForecast << "forecast_no_pressure.json" << 200 << 0.0;
    QTest::newRow("forecast list object \"0\"")
        << kForecast << "forecast_object.json" << 200 << 99.85;
    QTest::newRow("forecast list empty") << kForecast << "forecast_empty.json" << 200 << none;
    QTest::newRow("forecast list string") << kForecast << "forecast_string.json" << 200 << none;
    QTest::newRow("forecast error status, usable body")
        << kForecast << "forecast_array.json" << 503 << 100.35;
}

void TestWeatherServices::answers()
{
    QFETCH(int, kind);
    QFETCH(QString, fixtureName);
    QFETCH(int, status);
    QFETCH(double, expectedKPa);
    // The reply is registered before the service exists, so its first request already finds it.
    m_server.setReply(pathFor(kind), {status, fixture(fixtureName)});

    ServiceUnderTest service(kind);
    // The location is dated three hours before kNoon, yet the reading must carry kNoon, so the
    // date comes from the clock and not from the location.
    service.fix(fixAt(kNoon.addSecs(-3 * 3600)));
    QVERIFY(waitForRequests(1));
    if (std::isnan(expectedKPa)) {
        // With nothing expected, the test waits briefly and then asserts that no reading arrived.
        settle();
        QCOMPARE(service.receiver->readings.size(), 0);
        return;
    }
    QTRY_COMPARE(service.receiver->readings.size(), 1);
    const PressureItem reading = service.receiver->readings.first();
    // QCOMPARE on doubles is a relative comparison, which cannot match a zero expectation;
    // shifting both sides by one turns the 0 kPa row into 1.0 against 1.0.
    QCOMPARE(reading.pressure() + 1.0, expectedKPa + 1.0); // fuzzy, 0 included
    QCOMPARE(reading.date(), kNoon);
    QVERIFY(service.receiver->onMainThread);
}

void TestWeatherServices::implausiblePressureIsLoggedOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("body");
    const int owm = SeaServiceOpenWeatherMap;
    QTest::newRow("sea level 1e300") << owm << QByteArray(R"({"main":{"sea_level":1e300}})");
    QTest::newRow("sea level -5") << owm << QByteArray(R"({"main":{"sea_level":-5}})");
    QTest::newRow("sea level a word") << owm << QByteArray(R"({"main":{"sea_level":"high"}})");
    QTest::newRow("ground level 12 hPa")
        << kForecast << QByteArray(R"({"list":[{"main":{"grnd_level":12}}]})");
}

// Nothing is delivered, so the last good reference stays; one log line says why.
void TestWeatherServices::implausiblePressureIsLoggedOnly()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    m_server.setReply(pathFor(kind), {200, body});
    ServiceUnderTest service(kind);
    service.fix(fixAt(kNoon));
    QVERIFY(waitForRequests(1));
    // Waits for the one "outside" line; after settle the count must still be one, so the refusal
    // is not logged again.
    QTRY_COMPARE(s_logLines.filter("outside").size(), 1);
    settle();
    QCOMPARE(service.receiver->readings.size(), 0);
    QCOMPARE(s_logLines.filter("outside").size(), 1);
    // section(':', 0, 0) keeps the host part before the first colon, so "localhost:8080" becomes
    // "localhost"; the log line must end with that name.
    QVERIFY2(s_logLines.filter("outside").first().endsWith(" from " +
                                                           m_server.host().section(':', 0, 0)),
             qPrintable(s_logLines.filter("outside").first()));
}

void TestWeatherServices::readingIsDatedWhenTheAnswerArrives()
{
    // Held, so the clock can move between the request and its answer.
    m_server.setReply(kForecastPath, {200, fixture("forecast_array.json"), Mode::Hold});
    ServiceUnderTest service(kForecast);
    service.fix(fixAt(kNoon));
    QVERIFY(waitForRequests(1));
    // Moved 42 s forward before the answer arrives; the reading must carry this later time.
    Clock::setNow(kNoon.addSecs(42));
    m_server.releaseHeld();
    QTRY_COMPARE(service.receiver->readings.size(), 1);
    QCOMPARE(service.receiver->readings.first().date(), kNoon.addSecs(42));
}

void TestWeatherServices::unansweredRequestDeliversNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sea level") << int(SeaServiceOpenWeatherMap);
    QTest::newRow("forecast") << kForecast;
}

void TestWeatherServices::unansweredRequestDeliversNothing()
{
    QFETCH(int, kind);
    using namespace std::chrono_literals;
    // Both the session default and a new service's time-out are 10 s; the test then shortens it so
    // the never-answered request expires well within the wait.
    QCOMPARE(UrlSession::defaultTimeout, 10s);
    ServiceUnderTest service(kind);
    QCOMPARE(service.forecast ? service.forecast->requestTimeout()
                              : service.seaLevel->requestTimeout(),
             10s);

    m_server.setReply(pathFor(kind), {200, {}, Mode::Never});
    service.setRequestTimeout(200ms);
    service.fix(fixAt(kNoon));
    QVERIFY(waitForRequests(1));
    // Three times the 200 ms time-out, so an expired request has had time to be reported and to
    // deliver nothing.
    QTest::qWait(600);
    QCOMPARE(service.receiver->readings.size(), 0);
}

void TestWeatherServices::releasedConsumerReceivesNothing_data()
{
    // Same rows: the OpenWeatherMap sea-level service and the forecast.
    unansweredRequestDeliversNothing_data();
}

void TestWeatherServices::releasedConsumerReceivesNothing()
{
    QFETCH(int, kind);
    m_server.setReply(pathFor(kind), heldAnswerFor(kind));
    ServiceUnderTest service(kind);
    service.fix(fixAt(kNoon));
    QVERIFY(waitForRequests(1));
    // The receiver is destroyed while the answer is still held; the service must already report no
    // consumer when the answer is released.
    service.receiver.reset();
    QVERIFY(service.forecast ? !service.forecast->consumer() : !service.seaLevel->consumer());
    m_server.releaseHeld();
    settle(); // reaching here without a crash is the point
}

void TestWeatherServices::fixAcceptance_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("secondFixAfterSeconds");
    QTest::addColumn<bool>("accepted");

    for (int kind : {int(SeaServiceOpenWeatherMap), kForecast}) {
        const char *name = kind == kForecast ? "forecast" : "sea level";
        // A second location is accepted only if it is dated more than 300 s after the first: 300 s
        // is refused, 301 s accepted, and same-time or earlier locations are refused.
        QTest::addRow("%s: +5:00 refused", name) << kind << 300 << false;
        QTest::addRow("%s: +5:01 accepted", name) << kind << 301 << true;
        QTest::addRow("%s: earlier refused", name) << kind << -60 << false;
        QTest::addRow("%s: same time refused", name) << kind << 0 << false;
    }
}

void TestWeatherServices::fixAcceptance()
{
    QFETCH(int, kind);
    QFETCH(int, secondFixAfterSeconds);
    QFETCH(bool, accepted);
    m_server.setReply(pathFor(kind), {200, "{}"});
    ServiceUnderTest service(kind);

    // The first fix is taken however old it is.
    const QDateTime first = kNoon.addSecs(-5 * 3600);
    // Five hours old relative to the clock, and accepted all the same.
    service.fix(fixAt(first));
    QCOMPARE(service.lastLocation()->timestamp, first);
    QVERIFY(waitForRequests(1));

    const QDateTime second = first.addSecs(secondFixAfterSeconds);
    // Different coordinates, so a second request is recognisable by "lat=10.0000000".
    service.fix(fixAt(second, 10.0, 20.0));
    QCOMPARE(service.lastLocation()->timestamp, accepted ? second : first);
    if (accepted) {
        QVERIFY(waitForRequests(2));
        QVERIFY(serviceTargets().last().contains("lat=10.0000000&lon=20.0000000"));
    } else {
        settle();
        // A refused location must not send another weather request.
        QCOMPARE(serviceTargets().size(), 1);
    }
}

void TestWeatherServices::forceUpdateUsesTheServiceNamedNow_data()
{
    QTest::addColumn<int>("setting");
    // Each setting maps to a path as pathFor does: 0 to Yahoo, 2 to WWO, and 1, 3 and -1 to
    // OpenWeatherMap.
    QTest::newRow("0: Yahoo") << 0;
    QTest::newRow("1: OpenWeatherMap") << 1;
    QTest::newRow("2: World Weather Online") << 2;
    QTest::newRow("3: OpenWeatherMap") << 3;
    QTest::newRow("-1: OpenWeatherMap") << -1;
}

void TestWeatherServices::forceUpdateUsesTheServiceNamedNow()
{
    QFETCH(int, setting);
    // Built as World Weather Online; the setting changed afterwards must decide the path of the
    // forced request.
    ServiceUnderTest service(SeaServiceWorldWeatherOnline);
    // With no accepted location yet, a forced update must send nothing.
    service.seaLevel->forceUpdateWeather();
    settle();
    // No fix yet: no weather request. (A place-name lookup of the previous case may still
    // reach the shared server late, so only weather requests are counted.)
    QCOMPARE(serviceTargets().size(), 0);

    service.fix(fixAt(kNoon));
    QVERIFY(waitForRequests(1));
    // Changed only after the first request, so the forced request shows the setting read at call
    // time, not at construction.
    AppDelegate::shared()->currentSettings().seaServiceType = setting;
    service.seaLevel->forceUpdateWeather();
    QVERIFY(waitForRequests(2));
    const QByteArray target = serviceTargets().last();
    // Only the path before the query is compared, and the coordinates are those of the earlier
    // location.
    QCOMPARE(target.split('?').first(), pathFor(setting).toLatin1());
    QVERIFY(target.contains("-33.8688000"));
}

void TestWeatherServices::startingAsksPermissionOnlyWhenUndetermined_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("permissionRequests");
    for (int kind : {int(SeaServiceOpenWeatherMap), kForecast}) {
        const char *name = kind == kForecast ? "forecast" : "sea level";
        QTest::addRow("%s: not determined", name)
            << kind << int(LocationManager::NotDetermined) << 1;
        QTest::addRow("%s: denied", name) << kind << int(LocationManager::Denied) << 0;
        QTest::addRow("%s: when in use", name)
            << kind << int(LocationManager::AuthorizedWhenInUse) << 0;
    }
}

void TestWeatherServices::startingAsksPermissionOnlyWhenUndetermined()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(int, permissionRequests);
    ServiceUnderTest service(kind);
    // Set after construction but before the start, which reads it.
    service.manager->status = status;
    service.forecast ? service.forecast->startUpdatingWeather()
                     : service.seaLevel->startUpdatingWeather();
    QCOMPARE(service.manager->permissionRequests, permissionRequests);
    // The start also sets a 2000 m distance filter on the manager.
    QCOMPARE(service.manager->distanceFilter(), 2000.0);
    QCOMPARE(service.manager->starts, 1); // whatever the status

    // Only "when in use" restarts; "always" does not.
    service.delegate()->locationManagerDidChangeAuthorizationStatus(
        service.manager, LocationManager::AuthorizedAlways);
    QCOMPARE(service.manager->starts, 1);
    service.delegate()->locationManagerDidChangeAuthorizationStatus(
        service.manager, LocationManager::AuthorizedWhenInUse);
    // A change to AuthorizedWhenInUse starts updates again; the earlier AuthorizedAlways change
    // did not.
    QCOMPARE(service.manager->starts, 2);
}

void TestWeatherServices::placeNameBecomesCurrentCity()
{
    // Cleared so that only the lookup of this test can set it.
    AppDelegate::shared()->currentCity.reset();
    ServiceUnderTest service(SeaServiceOpenWeatherMap);
    service.fix(fixAt(kNoon));
    // The name comes from geocoder_town.json, which init registers for every test.
    QTRY_COMPARE(AppDelegate::shared()->currentCity, std::optional<QString>(u"Parramatta"_qs));
    // The place-name lookup and the weather request run side by side, in either order.
    const QList<QByteArray> targets = m_server.targets();
    QVERIFY(std::any_of(targets.begin(), targets.end(), [](const QByteArray &target) {
        return target.startsWith("/reverse?lat=-33.8688000&lon=151.2093000");
    }));
}

void TestWeatherServices::missingPlaceNameKeepsCurrentCityAndLogsOnce()
{
    AppDelegate::shared()->currentCity = u"Sydney"_qs;
    // A reply with no result: the city must stay as it was and one info line must be logged.
    m_server.setReply(kGeocoderPath, {200, fixture("geocoder_no_result.json")});
    ServiceUnderTest service(SeaServiceOpenWeatherMap);
    service.fix(fixAt(kNoon));
    QTRY_COMPARE(s_logLines.size(), 1);
    settle();
    // Still one line after settle, so the miss is logged once, not repeatedly.
    QCOMPARE(s_logLines.size(), 1);
    QCOMPARE(AppDelegate::shared()->currentCity, std::optional<QString>(u"Sydney"_qs));

    // A failed lookup logs its error text and keeps the city too.
    s_logLines.clear();
    m_server.setReply(kGeocoderPath, {200, fixture("not_json.html")});
    // Dated 600 s later, past the 300 s threshold, so it is accepted and triggers a new lookup.
    service.fix(fixAt(kNoon.addSecs(600)));
    QTRY_COMPARE(s_logLines.size(), 1);
    // The single line must carry some error text, not an empty message.
    QVERIFY(!s_logLines.first().trimmed().isEmpty());
    QCOMPARE(AppDelegate::shared()->currentCity, std::optional<QString>(u"Sydney"_qs));
}

void TestWeatherServices::urlSessionReportsTransferFailures()
{
    using namespace std::chrono_literals;
    // An explicit time-out; the second check shows that a session built without one gets 10 s.
    UrlSession session(nullptr, 200ms);
    QCOMPARE(session.timeout(), 200ms);
    QCOMPARE(UrlSession(nullptr).timeout(), 10s);

    // An expired time-out is a failure, not an answer.
    m_server.setReply(u"/silent"_qs, {200, {}, Mode::Never});
    std::optional<UrlSession::Response> response;
    // The callback fills response; the first check below shows it is never called from inside
    // dataTask.
    session.dataTask(QUrl("http://" + m_server.host() + "/silent"),
                     [&](const UrlSession::Response &r) { response = r; });
    QVERIFY(!response); // never inside the call
    QTRY_VERIFY(response.has_value());
    // A time-out reports failure with an empty body instead of a status and content.
    QVERIFY(response->failed());
    QVERIFY(response->body.isEmpty());

    // An error status with a body is an answer.
    m_server.setReply(u"/missing"_qs, {404, "{\"a\":1}"});
    response.reset();
    session.dataTask(QUrl("http://" + m_server.host() + "/missing"),
                     [&](const UrlSession::Response &r) { response = r; });
    QTRY_VERIFY(response.has_value());
    // A 404 with a body counts as an answer, with its status and body passed through unchanged.
    QVERIFY(!response->failed());
    QCOMPARE(response->statusCode, 404);
    QCOMPARE(response->body, "{\"a\":1}");
}

void TestWeatherServices::newFixReplacesARunningRequest_data()
{
    unansweredRequestDeliversNothing_data();
}

// Requests never pile up: the one still waiting for an earlier fix is dropped.
void TestWeatherServices::newFixReplacesARunningRequest()
{
    QFETCH(int, kind);
    // Both requests are held, so both answers arrive only after the second location has been
    // accepted.
    m_server.setReply(pathFor(kind), heldAnswerFor(kind));
    ServiceUnderTest service(kind);
    service.fix(fixAt(kNoon));
    QVERIFY(waitForRequests(1));
    // Dated 301 s later, just past the acceptance threshold, so it sends a second request while
    // the first is still open.
    service.fix(fixAt(kNoon.addSecs(301), 10.0, 20.0));
    QVERIFY(waitForRequests(2));
    m_server.releaseHeld();
    QTRY_COMPARE(service.receiver->readings.size(), 1);
    settle();
    // Both held answers are released, yet only one reading may arrive, so the answer to the first
    // request is not delivered.
    QCOMPARE(service.receiver->readings.size(), 1);
}

QTEST_MAIN(TestWeatherServices)
#include "tst_weatherservices.moc"
