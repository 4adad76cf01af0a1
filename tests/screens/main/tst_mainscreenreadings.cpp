/*
 * Tests the main screen's readings: pressure, sea-level reference, GPS and barometric altitude,
 * the GPS accuracy grade, the high/low line, the location notice and the rows written to the
 * history. Each test resets the shared MainScreenApp and shows a screen, either through
 * ShownMainScreen or through ScreenWithManager over a real location manager. It then feeds
 * readings straight to the ViewController's delivery methods, or through a location source, and
 * checks labels, markers and row counts. The clock is pinned to kStart before each test and reset
 * after it; tests that rely on real polling or real feeds reset it themselves. Row counts are
 * always compared as differences, so rows left by earlier tests do not matter.
 */
#include "MainScreenFixture.h"

#include "screens/main/DDArrowView.h"
#include "screens/main/DDScaleLines.h"

#include "platform/Button.h"
#include "platform/CountingLabel.h"
#include "platform/ImageView.h"

#include "LogCapture.h"
#include "NmeaFeedServer.h"

#include "platform/PositionSourceChooser.h"
#include "platform/SharedPositionSource.h"

#include <QGeoPositionInfoSource>

#include <cmath>

namespace {
// Instant the clock is pinned to before each test; readings and fixes are dated with it, so dates
// taken from the clock compare equal to it exactly.
const QDateTime kStart(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);

// Fires a timer of the screen as if its interval had passed.
void fire(QTimer *timer)
{
    // A null timer fails the test here; QVERIFY returns only from this helper, so the caller goes
    // on once the failure is recorded.
    QVERIFY(timer);
    // Emitting timeout by name through the meta-object runs the connected slots at once, with no
    // wait for the interval.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

// The screen's placeholder, converted once so that labels' texts can be compared with it.
const QString kNoValue = QString::fromLatin1(ViewController::kNoValue);

// A number and its unit as the screen shows them: the placeholder stands for both.
bool showsPlaceholder(platform::CountingLabel *number, platform::Label *unit)
{
    // Both parts must agree: the number shows the placeholder and the unit is empty, so a
    // placeholder next to a leftover unit does not count.
    return number->text() == kNoValue && unit->text().isEmpty();
}

// A location manager with no position source at all, as on a desktop without GeoClue2 or
// NMEA: it starts restricted and says nothing until its status changes.
class NoSourceLocationManager : public platform::LocationManager
{
public:
    // Built with no position source; startingStatusApplied checks that this leaves the status at
    // Restricted before any screen sees the manager.
    NoSourceLocationManager() : platform::LocationManager(nullptr, nullptr) {}
    using platform::LocationManager::deliverAuthorizationStatus;
};

// A position source that starts without an error and never says anything, as Qt's GeoClue2
// plugin does on a machine without a system bus; it gives a position when told to.
class SilentSource : public QGeoPositionInfoSource
{
public:
    SilentSource() : QGeoPositionInfoSource(nullptr) {}
    // Returns an invalid position, so nothing is known before send is called.
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override
    {
        return AllPositioningMethods;
    }
    int minimumUpdateInterval() const override { return 0; }
    // Never reports an error, so silence is the only sign that something is wrong, and the silence
    // limit of the shared source has to catch it.
    Error error() const override { return NoError; }
    // Start, stop and request do nothing, so positions arrive only through send.
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {}
    // Emitting the signal directly lets the test check the screen right after the call, without
    // processing events.
    void send(const QGeoPositionInfo &info) { emit positionUpdated(info); }
};

// The main screen with a real location manager over `manager`'s source, shown in a window.
struct ScreenWithManager
{
    // The window takes the whole main screen, and the screen is built over the given manager
    // rather than a fake one.
    explicit ScreenWithManager(platform::LocationManager *manager)
        : window(platform::Screen::main().bounds()), screen(new ViewController(nullptr, manager))
    {
        window.setRootViewController(screen);
        window.show();
        window.grab(); // the first paint starts the position and the weather services
        // Lets queued work started by the first paint run before the test reads anything.
        QCoreApplication::processEvents();
    }
    platform::Window window;
    ViewController *screen;
};

// A fake IIO barometer under its own root, found by the altimeter through VINDEMARK_IIO_ROOT.
class FakeBarometer
{
public:
    FakeBarometer()
    {
        // mkpath creates the temporary root's device folder with its parents.
        QDir().mkpath(folder());
        write("name", "bmp280\n");
        // A value of 99 kPa, which the screen shows as 990.00 in mbar.
        write("in_pressure_input", "99.000000\n");
        // Points the altimeter at the temporary tree; the variable has to be set before the screen
        // is shown, so tests create the barometer first.
        qputenv("VINDEMARK_IIO_ROOT", m_root.path().toUtf8());
    }
    // Unsetting the variable keeps later tests off the fake root, which the QTemporaryDir member
    // removes when it is destroyed after this body.
    ~FakeBarometer() { qunsetenv("VINDEMARK_IIO_ROOT"); }
    QString root() const { return m_root.path(); }
    QString folder() const { return m_root.path() + QStringLiteral("/iio:device0"); }
    void write(const char *file, const QByteArray &content) const
    {
        // Truncate makes each write replace the whole value, so a shorter text leaves no trailing
        // digits of the previous one.
        QFile out(folder() + u'/' + QLatin1String(file));
        // A file that cannot be opened fails the test; QVERIFY returns only from this method.
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }

private:
    // Removes the whole fake tree when the barometer goes away.
    QTemporaryDir m_root;
};
} // namespace

// Test slots for the readings of the main screen; one application object serves every test, and
// each test resets it with its own options.
class TestMainScreenReadings : public QObject
{
    Q_OBJECT
private slots:
    // The application is created once and kept for the whole run; tests call reset on it instead
    // of making a new one.
    void initTestCase() { m_app = std::make_unique<MainScreenApp>(); }
    void cleanupTestCase() { m_app.reset(); }
    // Pins the clock before each test so that dates taken from it equal kStart.
    void init() { platform::Clock::setNow(kStart); }
    // Returns to the real clock so that a pinned time does not leak into the next test.
    void cleanup() { platform::Clock::reset(); }

    void readingsShownOnceReceived_data();
    void readingsShownOnceReceived();
    void sampleWithoutDataKeepsLastValue_data();
    void sampleWithoutDataKeepsLastValue();
    void startingStatusApplied();
    void seaLevelCountTarget_data();
    void seaLevelCountTarget();
    void barometricAltitude_data();
    void barometricAltitude();
    void gpsGrade_data();
    void gpsGrade();
    void fixAcceptance_data();
    void fixAcceptance();
    void heightFromRealFeeds_data();
    void heightFromRealFeeds();
    void silentSourceShowsNotice();
    void highLow_data();
    void highLow();
    void relativeAltitudeInFeet();
    void resetShowsBaseAlone();
    void seaLevelReference_data();
    void seaLevelReference();
    void authorization_data();
    void authorization();
    void historyWrites();
    void noBarometerRefreshesOnDeliveries();
    void nonFiniteAltitudeReachesNothing_data();
    void nonFiniteAltitudeReachesNothing();
    void steadyReadingsRedrawNothing();
    void sampleShowsOnItsOwnWakeUp();

private:
    std::unique_ptr<MainScreenApp> m_app;
};

void TestMainScreenReadings::readingsShownOnceReceived_data()
{
    QTest::addColumn<bool>("forecast");
    QTest::addColumn<bool>("fix");
    QTest::addColumn<bool>("web");
    QTest::addColumn<QString>("typed");
    // Rows written 7 s after the load: absolute, sea level, GPS, barometric altitude.
    QTest::addColumn<QList<int>>("rows");
    // Each row says which sources deliver and how many rows each of the four tables gains at the
    // first history write.
    QTest::newRow("no sensor, no fix, no web value")
        << false << false << false << "" << QList<int>{0, 0, 0, 0};
    // The standard sea level is a real reference for the barometric altitude.
    QTest::newRow("forecast pressure only")
        << true << false << false << "" << QList<int>{1, 0, 0, 1};
    QTest::newRow("GPS fix only") << false << true << false << "" << QList<int>{0, 0, 1, 0};
    QTest::newRow("web sea level only") << false << false << true << "" << QList<int>{0, 1, 0, 0};
    // A typed sea level counts as a sea-level reading for the labels and writes a sea-level row,
    // like one from the web.
    QTest::newRow("typed sea level only")
        << false << false << false << "1015" << QList<int>{0, 1, 0, 0};
    QTest::newRow("everything") << true << true << true << "" << QList<int>{1, 1, 1, 1};
}

// Each number shows its placeholder, and its needle or marker stays hidden, until its own
// reading arrives; only readings are written to the history.
void TestMainScreenReadings::readingsShownOnceReceived()
{
    QFETCH(bool, forecast);
    QFETCH(bool, fix);
    QFETCH(bool, web);
    QFETCH(QString, typed);
    QFETCH(QList<int>, rows);
    m_app->reset(QStringLiteral("--screen=375x667"), false);
    // Set before the screen is shown, so the screen's first choice of sea-level reference already
    // sees the typed value.
    MainScreenApp::delegate().currentSettings().seaLevelPressure = typed;
    // Counted before the screen exists, so any row the screen writes while starting is part of the
    // difference.
    const QList<qint64> before{
        MainScreenApp::rows("PressureAbsolute"), MainScreenApp::rows("PressureSea"),
        MainScreenApp::rows("AltitudeGPS"), MainScreenApp::rows("AltitudeAir")};
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    if (forecast)
        screen->forcastReturnedBarometerReading(PressureItem(90.0, kStart));
    if (fix)
        shown.location->deliverLocations({fixAt(kStart, 500)});
    if (web)
        screen->seaLevelReturnedBarometerReading(PressureItem(101.0, kStart));
    // Expected states: the pressure comes only from the forecast, a sea level from the web or from
    // typed text, and the GPS altitude from the fix.
    const bool pressure = forecast;
    const bool sea = web || !typed.isEmpty();
    const bool gps = fix;

    QCOMPARE(showsPlaceholder(screen->airPressureLabel(), screen->airPressureUnitLabel()),
             !pressure);
    QCOMPARE(screen->graphPressure()->needleShown(), pressure);
    QCOMPARE(showsPlaceholder(screen->airPressureSeaLabel(), screen->airPressureSeaUnitLabel()),
             !sea);
    QCOMPARE(screen->graphPressure()->seaLevelShown(), sea);
    // The standard reference is in use exactly when neither the web nor a typed value gave a sea
    // level.
    QCOMPARE(screen->seaLevelIsStandard(), !sea);
    QCOMPARE(screen->airPressureSeaSource()->text(),
             sea ? screen->getCurrentSeaSourceText()
                 : platform::Localization::localized("seaSourceStandard"));
    DDScaleLines *scale = screen->graphAltitude();
    // The left marker and value follow the GPS altitude; the right ones follow the barometric
    // altitude.
    QCOMPARE(scale->currentMarkerSx()->isVisibleTo(screen), gps);
    QCOMPARE(scale->valueLabelSx()->text() == kNoValue, !gps);
    // The barometric altitude needs a pressure; the standard sea level serves as reference.
    QCOMPARE(scale->currentMarkerDx()->isVisibleTo(screen), pressure);
    QCOMPARE(screen->currentAirAltitude().has_value(), pressure);
    // The high/low line compares the two altitudes, so it shows only when both are known.
    QCOMPARE(screen->labelHlPressure()->isVisibleTo(screen), pressure && gps);
    QCOMPARE(screen->imgHLPressure()->isVisibleTo(screen), pressure && gps);
    // Finishing the animations shows that the label does not count up from a 0 when no pressure
    // was ever delivered.
    if (!pressure) {
        // Before any reading nothing counts toward or shows a 0.
        shown.finishAnimations();
        QCOMPARE(screen->airPressureLabel()->text(), kNoValue);
    }

    // Seven seconds match the 7000 ms interval of the first history write checked in
    // historyWrites.
    platform::Clock::advance(7);
    fire(screen->findChild<QTimer *>(QStringLiteral("firstHistoryWrite")));
    const QList<qint64> after{
        MainScreenApp::rows("PressureAbsolute"), MainScreenApp::rows("PressureSea"),
        MainScreenApp::rows("AltitudeGPS"), MainScreenApp::rows("AltitudeAir")};
    // For example the row with only a forecast pressure expects one absolute and one barometric
    // row, and none for the sea level or the GPS.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(after[i] - before[i], qint64(rows[i]));

    // Only the typed row, where no web value could take the typed value's place once it is
    // cleared.
    if (!typed.isEmpty() && !web) {
        // The typed value cleared, with nothing from the web: back to the standard.
        MainScreenApp::delegate().currentSettings().seaLevelPressure.clear();
        screen->updateSeaLevelData();
        QVERIFY(screen->seaLevelIsStandard());
        QVERIFY(showsPlaceholder(screen->airPressureSeaLabel(), screen->airPressureSeaUnitLabel()));
        QVERIFY(!screen->graphPressure()->seaLevelShown());
        QCOMPARE(screen->airPressureSeaSource()->text(),
                 platform::Localization::localized("seaSourceStandard"));
    }
}

void TestMainScreenReadings::sampleWithoutDataKeepsLastValue_data()
{
    QTest::addColumn<QString>("screenSize");
    // An empty entry stands for the device folder being removed instead of a value being written.
    QTest::addColumn<QStringList>("faults"); // values written in turn; empty: unplugged
    QTest::addColumn<QStringList>("logged"); // the line each fault gives
    QTest::newRow("value unreadable, then implausible")
        << "375x667" << QStringList{"busy", "1013.25"}
        << QStringList{"No number in", "outside 30-110 kPa"};
    // Where the source line gives its place to the sea-level texts, it shows while it says
    // that the barometer fails.
    QTest::newRow("device unplugged, small phone")
        << "320x568" << QStringList{""} << QStringList{"No pressure channel"};
}

// A barometer whose value becomes unreadable, or that goes away, after good samples: the
// screen keeps the last good value and says the barometer is not responding, no row is
// written from it, and each kind of fault is logged once. The next good sample ends it.
void TestMainScreenReadings::sampleWithoutDataKeepsLastValue()
{
    QFETCH(QString, screenSize);
    QFETCH(QStringList, faults);
    QFETCH(QStringList, logged);
    platform::Clock::reset(); // the altimeter polls in real time
    m_app->reset(QStringLiteral("--screen=") + screenSize, false);
    // The barometer comes before the screen so that the altimeter finds the fake root when it
    // starts.
    FakeBarometer barometer;
    // The capture starts before the screen so that every log line of the altimeter is collected.
    LogCapture log;
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    // A barometer is present, so the screen keeps a refresh timer.
    QVERIFY(screen->updateTimer());
    // QTRY waits for the first real poll to deliver the fake value.
    QTRY_VERIFY(screen->currentPressure().has_value());
    QCOMPARE(screen->currentPressure()->pressure(), 99.0);
    screen->updateUI();
    shown.finishAnimations();
    // 99 kPa times 10 gives 990.00 mbar, shown with two decimals.
    QCOMPARE(screen->airPressureLabel()->text(), "990.00");
    const QString device = platform::Localization::localized("txtPressureSourceDevice");
    QCOMPARE(screen->pressureSourceLabel()->text(), device);
    // Recorded so that the visibility after recovery can be compared with that before the faults.
    const bool shownWhenWell = screen->pressureSourceLabel()->isVisibleTo(screen);
    QCOMPARE(shownWhenWell, screenSize == "375x667");
    // Kept to check that the barometric altitude does not move while the barometer fails.
    const std::optional<AltitudeItem> air = screen->currentAirAltitude();
    QVERIFY(air);

    for (qsizetype i = 0; i < faults.size(); ++i) {
        if (faults[i].isEmpty())
            QVERIFY(QDir(barometer.folder()).removeRecursively());
        else
            barometer.write("in_pressure_input", faults[i].toUtf8());
        // Waits for exactly one more line naming the fake root per fault, so each fault is logged
        // as soon as it appears.
        QTRY_COMPARE(log.lines().filter(barometer.root()).size(), i + 1);
        QVERIFY2(log.lines().last().contains(logged[i]), qPrintable(log.lines().last()));
        QVERIFY(screen->barometerFailing());
        QCOMPARE(screen->pressureSourceLabel()->text(),
                 platform::Localization::localized("txtBarometerNotResponding"));
        QVERIFY(screen->pressureSourceLabel()->isVisibleTo(screen));
    }
    // Further polls of the same fault add nothing.
    QTest::qWait(2500);
    screen->updateUI();
    shown.finishAnimations();
    // The last good sample stays, both as the reading and on the label and the needle.
    QCOMPARE(screen->currentPressure()->pressure(), 99.0);
    QCOMPARE(screen->airPressureLabel()->text(), "990.00");
    QVERIFY(screen->graphPressure()->needleShown());
    QCOMPARE(screen->graphPressure()->value(), 990.f);
    QCOMPARE(screen->currentAirAltitude()->altitude(), air->altitude());
    // As many lines as faults: the repeated polls added none.
    QCOMPARE(log.lines().filter(barometer.root()).size(), faults.size());
    if (faults.size() > 1) {
        // The picture goes to the test output folder, or to the temporary folder when none is set.
        const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
        QVERIFY(shown.render().save(folder + QStringLiteral("/mainscreen_barometer_failing.png")));
    }

    // Saves made while the barometer fails must not add pressure or barometric rows.
    const qint64 absolute = MainScreenApp::rows("PressureAbsolute");
    const qint64 barometric = MainScreenApp::rows("AltitudeAir");
    screen->saveAppPressureData();
    screen->saveAppAltitudeData();
    QCOMPARE(MainScreenApp::rows("PressureAbsolute"), absolute);
    QCOMPARE(MainScreenApp::rows("AltitudeAir"), barometric);

    // Back again: the source line says so at the next sample.
    QDir().mkpath(barometer.folder());
    barometer.write("name", "bmp280\n");
    barometer.write("in_pressure_input", "98.5\n");
    // QTRY waits for the poll that picks up 98.5 kPa and clears the failure.
    QTRY_COMPARE(screen->currentPressure()->pressure(), 98.5);
    QVERIFY(!screen->barometerFailing());
    QCOMPARE(screen->pressureSourceLabel()->text(), device);
    QCOMPARE(screen->pressureSourceLabel()->isVisibleTo(screen), shownWhenWell);
}

// With no position source at all the manager starts restricted without a word: the screen
// reads that status when it takes the manager, and still follows later changes.
void TestMainScreenReadings::startingStatusApplied()
{
    m_app->reset();
    platform::Window window(platform::Screen::main().bounds());
    auto *location = new NoSourceLocationManager;
    // The status is already Restricted before any screen takes the manager, and no change is
    // announced.
    QCOMPARE(location->authorizationStatus(), int(platform::LocationManager::Restricted));
    auto *screen = new ViewController(nullptr, location);
    window.setRootViewController(screen);
    window.show();
    window.grab();
    QCoreApplication::processEvents();
    // The notice shows although no status change was delivered, so the screen read the status when
    // it took the manager.
    QVERIFY(screen->labelNOGPS()->isVisibleTo(screen));
    QVERIFY(!screen->graphAltitude()->txtGpsAccuray()->isVisibleTo(screen));

    // Exposed by the using-declaration in NoSourceLocationManager, so the test can announce a
    // change.
    location->deliverAuthorizationStatus(platform::LocationManager::AuthorizedWhenInUse);
    QVERIFY(!screen->labelNOGPS()->isVisibleTo(screen));
}

void TestMainScreenReadings::seaLevelCountTarget_data()
{
    // Unit codes as the settings store them; the target is the standard sea level expressed in
    // that unit.
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("target");
    QTest::addColumn<QString>("format");
    QTest::newRow("mBar") << 1 << 1013.25f << "%0.2f";
    QTest::newRow("inHG") << 2 << 29.9214f << "%0.2f";
    QTest::newRow("atm") << 5 << 1.f << "%0.3f";
}

void TestMainScreenReadings::seaLevelCountTarget()
{
    QFETCH(int, unit);
    QFETCH(float, target);
    QFETCH(QString, format);
    m_app->reset();
    MainScreenApp::delegate().currentSettings().pressureUnit = unit;
    ShownMainScreen shown;
    // Delivers the standard sea level itself as a web reading, so that the target can be compared
    // across units.
    shown.screen->seaLevelReturnedBarometerReading(
        PressureItem(ViewController::kStandardSeaLevelKPa, kStart));
    // The value the label counts toward is checked, so no animation needs to finish first.
    QCOMPARE(shown.screen->airPressureSeaLabel()->destinationValue(), target);
    // The label's format carries as many decimals as the unit asks for.
    QCOMPARE(shown.screen->airPressureSeaLabel()->format(),
             QString::asprintf("%%0.%df", PressureItem::getDecimalForUnit(unit)));
    Q_UNUSED(format)
}

void TestMainScreenReadings::barometricAltitude_data()
{
    QTest::addColumn<double>("mbar");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("tolerance");
    // Each row gives pressure in mbar, the expected altitude and the tolerance; 900 mbar gives
    // about 988.09 m, within 5 mm.
    QTest::newRow("900 mbar") << 900.0 << 988.09 << 0.005;
    // At 200 mbar and below no altitude is computed and 0 comes back, while just above it comes
    // close to 11770 m.
    QTest::newRow("exactly 200 mbar: none") << 200.0 << 0.0 << 0.0;
    QTest::newRow("just above 200 mbar") << 200.0001 << 11769.86 << 0.005;
    // The standard pressure comes back a fraction of a millimetre below 0 rather than exactly 0.
    QTest::newRow("1013.25 mbar: not quite 0") << 1013.25 << -0.00025 << 0.000005;
    // A 0 pressure, as before any reading, and a NaN both give 0 instead of a non-finite altitude.
    QTest::newRow("0 before any reading") << 0.0 << 0.0 << 0.0;
    QTest::newRow("not a number") << double(NAN) << 0.0 << 0.0;
}

void TestMainScreenReadings::barometricAltitude()
{
    QFETCH(double, mbar);
    QFETCH(double, metres);
    QFETCH(double, tolerance);
    m_app->reset();
    ShownMainScreen shown;
    // Calls the conversion directly, with no reading delivered to the screen.
    const double altitude = shown.screen->calculeteAltitudeInMeterFromPressure(mbar);
    QVERIFY2(std::abs(altitude - metres) <= tolerance,
             qPrintable(QString::number(altitude, 'f', 6)));
}

void TestMainScreenReadings::gpsGrade_data()
{
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QColor>("color");
    // The colour shared by the ideal and excellent grades.
    const QColor green = QColor::fromRgbF(0.047f, 0.781f, 0.12f);
    // -1 marks an accuracy as unknown. The rows put the bounds at 40, 50, 100, 200 and 300 m, each
    // bound falling to the worse grade.
    QTest::newRow("39.9: ideal") << 39.9 << -1.0 << "GPSAccurayIDEAL" << green;
    QTest::newRow("40: excellent") << 40.0 << -1.0 << "GPSAccurayEXCELLENT" << green;
    // 40 and 30 combined come to 50, which agrees with taking the square root of the sum of their
    // squares, and 50 is already good.
    QTest::newRow("30 and 40 make 50: good")
        << 40.0 << 30.0 << "GPSAccurayGOOD" << QColor::fromRgbF(0.854f, 0.952f, 0.0f);
    QTest::newRow("49.9: excellent") << 49.9 << -1.0 << "GPSAccurayEXCELLENT" << green;
    QTest::newRow("99.9: good") << 99.9 << -1.0 << "GPSAccurayGOOD"
                                << QColor::fromRgbF(0.854f, 0.952f, 0.0f);
    QTest::newRow("199.9: moderate")
        << 199.9 << -1.0 << "GPSAccurayMODERATE" << QColor::fromRgbF(0.854f, 0.434f, 0.0f);
    QTest::newRow("200: fair") << 200.0 << -1.0 << "GPSAccurayFAIR"
                               << QColor::fromRgbF(0.854f, 0.226f, 0.0f);
    QTest::newRow("100: moderate")
        << 100.0 << -1.0 << "GPSAccurayMODERATE" << QColor::fromRgbF(0.854f, 0.434f, 0.0f);
    QTest::newRow("299.9: fair") << 299.9 << -1.0 << "GPSAccurayFAIR"
                                 << QColor::fromRgbF(0.854f, 0.226f, 0.0f);
    QTest::newRow("300: poor") << 300.0 << -1.0 << "GPSAccurayPOOR"
                               << QColor::fromRgbF(0.655f, 0.0f, 0.0f);
    // One known accuracy alone is graded, here 35 m, below 40.
    QTest::newRow("vertical only") << -1.0 << 35.0 << "GPSAccurayIDEAL" << green;
    QTest::newRow("neither known: none")
        << -1.0 << -1.0 << "GPSAccurayNO" << QColor::fromRgbF(0.5, 0.5, 0.5);
    // A NaN horizontal accuracy is treated as unknown, so the 10 m vertical one alone gives ideal.
    QTest::newRow("not a number counts as unknown")
        << double(NAN) << 10.0 << "GPSAccurayIDEAL" << green;
}

void TestMainScreenReadings::gpsGrade()
{
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(QString, key);
    QFETCH(QColor, color);
    m_app->reset();
    ShownMainScreen shown;
    // The fix carries altitude 0 and the row's two accuracies.
    shown.location->deliverLocations({fixAt(kStart, 0, horizontal, vertical)});
    platform::Label *label = shown.screen->graphAltitude()->txtGpsAccuray();
    // The label joins the localized title and the localized grade with a colon.
    QCOMPARE(label->text(), platform::Localization::localized("GPSAccurayTitle") + ": " +
                                platform::Localization::localized(qPrintable(key)));
    QCOMPARE(label->textColor(), color);
}

void TestMainScreenReadings::fixAcceptance_data()
{
    using Height = std::optional<double>;
    QTest::addColumn<Height>("firstHeight");
    QTest::addColumn<Height>("secondHeight");
    QTest::addColumn<qint64>("laterMs");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Height>("gpsAltitude"); // the GPS altitude after the second fix
    // A second fix is taken only when it is more than 10 s newer than the last one taken: 10000 ms
    // is refused and 10001 ms taken.
    QTest::newRow("exactly 10.0 s later: refused")
        << Height(250) << Height(300) << qint64(10000) << false << Height(250);
    QTest::newRow("10.001 s later: taken")
        << Height(250) << Height(300) << qint64(10001) << true << Height(300);
    // A fix older than the one already taken is refused.
    QTest::newRow("earlier: refused")
        << Height(250) << Height(300) << qint64(-60000) << false << Height(250);
    // A fix without a height never becomes an altitude, and makes none wait.
    QTest::newRow("height of the same second after none: taken")
        << Height() << Height(300) << qint64(0) << true << Height(300);
    // Once a height is known, a fix of the same second without one is refused.
    QTest::newRow("none after a height: refused")
        << Height(250) << Height() << qint64(0) << false << Height(250);
    // Newer by more than 10 s, the fix without a height is taken, but the last known altitude
    // stays.
    QTest::newRow("none, 10.001 s later: taken, the height stays")
        << Height(250) << Height() << qint64(10001) << true << Height(250);
    QTest::newRow("none after none: refused")
        << Height() << Height() << qint64(5000) << false << Height();
}

void TestMainScreenReadings::fixAcceptance()
{
    QFETCH(std::optional<double>, firstHeight);
    QFETCH(std::optional<double>, secondHeight);
    QFETCH(qint64, laterMs);
    QFETCH(bool, accepted);
    QFETCH(std::optional<double>, gpsAltitude);
    m_app->reset();
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    // The first fix is taken whatever its age; the altitude is dated when it is taken.
    const QDateTime old = kStart.addDays(-3);
    platform::Location first = fixAt(old);
    first.altitude = firstHeight;
    shown.location->deliverLocations({first});
    // The last location keeps the fix's own timestamp.
    QCOMPARE(screen->lastLocation()->timestamp, old);
    QCOMPARE(screen->currentGPSAltitude().has_value(), firstHeight.has_value());
    if (firstHeight)
        QCOMPARE(screen->currentGPSAltitude()->date(), kStart);

    // A refused fix still grades the accuracy.
    platform::Location second = fixAt(old.addMSecs(laterMs), 0, 500, -1);
    second.altitude = secondHeight;
    shown.location->deliverLocations({second});
    // Only a taken fix moves the last location forward.
    QCOMPARE(screen->lastLocation()->timestamp, accepted ? old.addMSecs(laterMs) : old);
    QCOMPARE(screen->currentGPSAltitude().has_value(), gpsAltitude.has_value());
    if (gpsAltitude)
        QCOMPARE(screen->currentGPSAltitude()->altitude(), *gpsAltitude);
    // The left value shows the placeholder exactly when no GPS altitude is known.
    QCOMPARE(screen->graphAltitude()->valueLabelSx()->text() == kNoValue, !gpsAltitude);
    QVERIFY(screen->graphAltitude()->txtGpsAccuray()->text().endsWith(
        platform::Localization::localized("GPSAccurayPOOR")));
}

void TestMainScreenReadings::heightFromRealFeeds_data()
{
    QTest::addColumn<bool>("socket"); // else a recorded track
    QTest::addColumn<bool>("withGga");
    QTest::addColumn<std::optional<double>>("gpsAltitude");
    QTest::addColumn<QString>("grade");
    // A receiver's way: each sentence in its own write, the RMC of a second before its GGA.
    QTest::newRow("feed, one sentence a write")
        << true << true << std::optional<double>(194.2) << "GPSAccurayIDEAL";
    // RMC sentences carry no height or accuracy, so there is no altitude and no grade.
    QTest::newRow("feed of RMC only") << true << false << std::optional<double>() << "GPSAccurayNO";
    QTest::newRow("track of RMC only")
        << false << false << std::optional<double>() << "GPSAccurayNO";
}

// Positions through the real NMEA source and location manager: the GPS altitude is the
// GGA's height, and a track without heights gives none (no 0 m, no row, no grade).
void TestMainScreenReadings::heightFromRealFeeds()
{
    QFETCH(bool, socket);
    QFETCH(bool, withGga);
    QFETCH(std::optional<double>, gpsAltitude);
    QFETCH(QString, grade);
    platform::Clock::reset(); // the feeds run in real time
    m_app->reset();
    QList<QByteArray> sentences;
    // Three seconds of fixes, with a GGA height in each one only for the row that has them.
    for (int second = 0; second < 3; ++second)
        sentences << NmeaFeedServer::fix(QTime(9, 30, second),
                                         withGga ? std::optional(194.2) : std::nullopt);
    NmeaFeedServer server(sentences, 150);
    QTemporaryDir dir;
    // The file path is used only for the recorded track; the socket row replaces it with the
    // server's address.
    QString source = dir.filePath("rmc-only.nmea");
    if (socket) {
        QVERIFY(server.listen());
        source = server.url();
    } else {
        QFile track(source);
        QVERIFY(track.open(QIODevice::WriteOnly));
        // The recorded track gets the same sentences written in one piece.
        track.write(sentences.join());
    }
    // Counted before the screen starts, so a row written from the feed shows in the difference.
    const qint64 gpsRows = MainScreenApp::rows("AltitudeGPS");
    // A real location manager over the NMEA source that the chooser builds from the file path or
    // address.
    ScreenWithManager shown(new platform::LocationManager(
        platform::PositionSourceChooser::createNmea(source, nullptr), nullptr));
    ViewController *screen = shown.screen;
    // QTRY waits for the first position read from the feed.
    QTRY_VERIFY(screen->lastLocation().has_value());
    QCOMPARE(screen->currentGPSAltitude().has_value(), gpsAltitude.has_value());
    if (gpsAltitude)
        QCOMPARE(screen->currentGPSAltitude()->altitude(), *gpsAltitude);
    DDScaleLines *scale = screen->graphAltitude();
    QCOMPARE(scale->currentMarkerSx()->isVisibleTo(screen), gpsAltitude.has_value());
    QCOMPARE(showsPlaceholder(scale->valueLabelSx(), scale->unitLabelSx()), !gpsAltitude);
    QCOMPARE(scale->txtGpsAccuray()->text(),
             platform::Localization::localized("GPSAccurayTitle") + ": " +
                 platform::Localization::localized(qPrintable(grade)));

    // Fires the first history write at once, without waiting for its interval.
    fire(screen->findChild<QTimer *>(QStringLiteral("firstHistoryWrite")));
    // A GPS row is written only when the feed gave a height.
    QCOMPARE(MainScreenApp::rows("AltitudeGPS"), gpsRows + (gpsAltitude ? 1 : 0));
}

// A location service that is there but never answers shows the location notice once it
// has been silent too long, and hides it with its first position.
void TestMainScreenReadings::silentSourceShowsNotice()
{
    m_app->reset();
    auto *source = new SilentSource;
    auto shared = std::make_shared<platform::SharedPositionSource>(source);
    // A 200 ms silence limit lets the notice appear quickly.
    shared->setSilenceLimit(std::chrono::milliseconds(200));
    ScreenWithManager shown(new platform::LocationManager(shared, nullptr));
    ViewController *screen = shown.screen;
    // The notice is hidden at first, before the silence limit has passed.
    QTRY_COMPARE(shown.screen->labelNOGPS()->isVisibleTo(screen), false);
    // QTRY waits until the silence limit passes and the notice shows.
    QTRY_VERIFY(screen->labelNOGPS()->isVisibleTo(screen));
    QVERIFY(!screen->graphAltitude()->txtGpsAccuray()->isVisibleTo(screen));

    // Position with a height of 194.2 m and a 9 m horizontal accuracy, which grades below 40 m.
    QGeoPositionInfo info(QGeoCoordinate(46.07, 11.12, 194.2), QDateTime::currentDateTimeUtc());
    info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 9);
    // The signal is handled on the spot, so the checks that follow need no event processing.
    source->send(info);
    QVERIFY(!screen->labelNOGPS()->isVisibleTo(screen));
    QVERIFY(screen->graphAltitude()->txtGpsAccuray()->isVisibleTo(screen));
    QCOMPARE(screen->currentGPSAltitude()->altitude(), 194.2);
}

void TestMainScreenReadings::highLow_data()
{
    QTest::addColumn<double>("pressureKPa");
    QTest::addColumn<double>("gpsAltitude");
    QTest::addColumn<bool>("low");
    // 90 kPa gives about 988 m against the standard sea level.
    QTest::newRow("barometric above GPS: low") << 90.0 << 500.0 << true;
    QTest::newRow("barometric below GPS: high") << 90.0 << 1500.0 << false;
    // 101.325 kPa gives about -0.00025 m, as in barometricAltitude, just below the GPS 0 m, so the
    // line says high.
    QTest::newRow("barometric just below GPS: high") << 101.325 << 0.0 << false;
}

void TestMainScreenReadings::highLow()
{
    QFETCH(double, pressureKPa);
    QFETCH(double, gpsAltitude);
    QFETCH(bool, low);
    m_app->reset();
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    screen->forcastReturnedBarometerReading(PressureItem(pressureKPa, kStart));
    shown.location->deliverLocations({fixAt(kStart, gpsAltitude)});
    QCOMPARE(screen->labelHlPressure()->text(),
             platform::Localization::localized(low ? "txtLowPressure" : "txtHighPressure"));
    // The arrow image tinted white: high shows it as it is, low shows it flipped upside down.
    const QImage up =
        AppDelegate::imageNamed(QStringLiteral("ic_arrow_hl_pressure.png"), Qt::white);
    const QImage shown_ = screen->imgHLPressure()->image();
    QCOMPARE(shown_ == up, !low);
    // mirrored(false, true) flips only vertically.
    QCOMPARE(shown_ == up.mirrored(false, true), low);
}

void TestMainScreenReadings::relativeAltitudeInFeet()
{
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    SettingsItem &settings = MainScreenApp::delegate().currentSettings();
    // The relative altitude is shown in feet with a base of 50 typed in the settings.
    settings.altitudeUnit = AltitudeUnitFeet;
    settings.altitudeRelativeBase = QStringLiteral("50");
    ShownMainScreen shown;
    // The second argument is the relative altitude in metres.
    shown.screen->setSample(95, 3);
    shown.screen->updateUI();
    // 3 m times 3.2808 gives 9.8424 ft; adding the base of 50 gives 59.8424, added as is with no
    // conversion.
    QCOMPARE(shown.screen->valueRelativeAltitudeLabel()->destinationValue(),
             float(3 * 3.2808 + 50));
    shown.finishAnimations();
    // 59.8424 shown with two decimals.
    QCOMPARE(shown.screen->valueRelativeAltitudeLabel()->text(), "59.84");
    QCOMPARE(shown.screen->unitRelativeAltitudeLabel()->text(), "ft");
}

void TestMainScreenReadings::resetShowsBaseAlone()
{
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    MainScreenApp::delegate().currentSettings().altitudeRelativeBase = QStringLiteral("20");
    ShownMainScreen shown;
    // A relative altitude of 7 m plus the base of 20 gives 27 in the default unit.
    shown.screen->setSample(95, 7);
    shown.screen->updateUI();
    QCOMPARE(shown.screen->valueRelativeAltitudeLabel()->destinationValue(), 27.f);
    // The reset sets the relative altitude to 0, so the label shows the base alone.
    shown.screen->btnResetRelativealtitude()->click();
    QCOMPARE(shown.screen->currentRelativeAltitude()->altitude(), 0.0);
    QCOMPARE(shown.screen->valueRelativeAltitudeLabel()->destinationValue(), 20.f);
    // The refresh timer survives the reset.
    QVERIFY(shown.screen->updateTimer());
}

void TestMainScreenReadings::seaLevelReference_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("reference");
    // A typed 1020 mbar becomes a reference of 102.0 kPa, taking the place of the web's 99.5.
    QTest::newRow("typed value wins") << "1020" << 102.0;
    QTest::newRow("cleared: the web's") << "" << 99.5;
}

void TestMainScreenReadings::seaLevelReference()
{
    QFETCH(QString, typed);
    QFETCH(double, reference);
    m_app->reset();
    AppDelegate &app = MainScreenApp::delegate();
    app.currentSettings().seaLevelPressure = typed;
    ShownMainScreen shown;
    // The web reading is stored whether or not a typed value wins.
    shown.screen->seaLevelReturnedBarometerReading(PressureItem(99.5, kStart));
    QCOMPARE(app.currentPressureSeaLevelFromWeb->pressure(), 99.5);
    QCOMPARE(app.currentPressureSeaLevel->pressure(), reference);

    // Clearing the typed value takes effect at the next choice (an appearance).
    app.currentSettings().seaLevelPressure.clear();
    shown.screen->updateSeaLevelData();
    // The web value becomes the reference once the typed value is gone.
    QCOMPARE(app.currentPressureSeaLevel->pressure(), 99.5);
}

void TestMainScreenReadings::authorization_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("noGps");
    // Status codes as the manager delivers them; the first three show the notice and hide the GPS
    // readings.
    QTest::newRow("not determined") << 0 << true;
    QTest::newRow("restricted") << 1 << true;
    QTest::newRow("denied") << 2 << true;
    QTest::newRow("always: no change") << 3 << false;
    QTest::newRow("when in use") << 4 << false;
}

void TestMainScreenReadings::authorization()
{
    QFETCH(int, status);
    QFETCH(bool, noGps);
    m_app->reset();
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    // From an authorized start (the manager announces changes only), with both altitudes
    // measured so that the high/low line has something to say.
    screen->forcastReturnedBarometerReading(PressureItem(100, kStart));
    shown.location->deliverLocations({fixAt(kStart, 100)});
    // Authorized first, so that the row's status arrives as a change and is announced.
    shown.location->deliverAuthorizationStatus(platform::LocationManager::AuthorizedWhenInUse);
    shown.location->deliverAuthorizationStatus(status);
    QCOMPARE(screen->labelNOGPS()->isVisibleTo(screen), noGps);
    // The high/low line and its arrow hide together with the accuracy grade whenever the notice
    // shows.
    QCOMPARE(screen->labelHlPressure()->isVisibleTo(screen), !noGps);
    QCOMPARE(screen->imgHLPressure()->isVisibleTo(screen), !noGps);
    QCOMPARE(screen->graphAltitude()->txtGpsAccuray()->isVisibleTo(screen), !noGps);
}

void TestMainScreenReadings::historyWrites()
{
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    QVERIFY(!MainScreenApp::delegate().currentSettings().isFirstRunSession);
    auto *first = screen->findChild<QTimer *>(QStringLiteral("firstHistoryWrite"));
    QVERIFY(first);
    // The first write waits 7 s and runs once; both save timers then repeat every 120 s.
    QCOMPARE(first->interval(), 7000);
    QVERIFY(first->isSingleShot());
    QCOMPARE(screen->timerSavePressure()->interval(), 120000);
    QCOMPARE(screen->timerSaveAltitude()->interval(), 120000);
    QVERIFY(!screen->timerSavePressure()->isSingleShot());

    const qint64 absolute = MainScreenApp::rows("PressureAbsolute");
    const qint64 gps = MainScreenApp::rows("AltitudeGPS");
    // Readings for both tables: a pressure of 95.1 kPa and a GPS fix at 400 m.
    screen->setSample(95.1, 0);
    shown.location->deliverLocations({fixAt(kStart, 400)});
    // The clock moves on by one save period before the timers are fired.
    platform::Clock::advance(120);
    fire(screen->timerSavePressure());
    fire(screen->timerSaveAltitude());
    QCOMPARE(MainScreenApp::rows("PressureAbsolute"), absolute + 1);
    QCOMPARE(MainScreenApp::rows("AltitudeGPS"), gps + 1);

    // A second screen in the same run starts no timers of its own.
    ShownMainScreen again;
    QVERIFY(!again.screen->timerSavePressure());
    QVERIFY(!again.screen->findChild<QTimer *>(QStringLiteral("firstHistoryWrite")));
}

void TestMainScreenReadings::noBarometerRefreshesOnDeliveries()
{
    m_app->reset(QStringLiteral("--screen=375x667"), false);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    // No barometer in this mode, so there is no refresh timer and the pressure comes from the
    // service.
    QVERIFY(!screen->updateTimer());
    QCOMPARE(screen->pressureSourceLabel()->text(),
             platform::Localization::localized("txtPressureSourceService"));
    // Nothing delivered yet, and a forecast without a pressure (0 kPa) is no reading.
    QCOMPARE(screen->airPressureLabel()->text(), kNoValue);
    // A forecast of 0 kPa is not taken as a reading, so the placeholder stays.
    screen->forcastReturnedBarometerReading(PressureItem(0, kStart));
    QVERIFY(!screen->currentPressure());
    QCOMPARE(screen->airPressureLabel()->text(), kNoValue);
    screen->forcastReturnedBarometerReading(PressureItem(98.0, kStart));
    QCOMPARE(screen->currentPressure()->pressure(), 98.0);
    // 98.0 kPa shows as 980 mbar, on both the label and the needle.
    QCOMPARE(screen->airPressureLabel()->destinationValue(), 980.f);
    QCOMPARE(screen->graphPressure()->value(), 980.f);
}

void TestMainScreenReadings::nonFiniteAltitudeReachesNothing_data()
{
    QTest::addColumn<QString>("typed");
    // With nothing typed, the web's 0 kPa becomes the reference.
    QTest::newRow("web sea level of 0 kPa") << "";
    // Text that reads as no number gives no usable reference either.
    QTest::newRow("typed text that does not read") << "abc";
}

void TestMainScreenReadings::nonFiniteAltitudeReachesNothing()
{
    QFETCH(QString, typed);
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    MainScreenApp::delegate().currentSettings().seaLevelPressure = typed;
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    screen->setSample(95, 0);
    shown.location->deliverLocations({fixAt(kStart, 400)});
    // A 0 kPa sea level leaves no finite barometric altitude.
    screen->seaLevelReturnedBarometerReading(PressureItem(0, kStart));
    QVERIFY(!screen->currentAirAltitude());
    DDScaleLines *scale = screen->graphAltitude();
    // The scale's right position stays a finite number although the altitude is missing.
    QVERIFY(std::isfinite(scale->currentDx()));
    QVERIFY(!scale->currentMarkerDx()->isVisibleTo(screen));
    shown.finishAnimations();
    QVERIFY(std::isfinite(scale->valueLabelDx()->currentValue()));
    // Neither NaN nor infinity gets into the right value's text, in any letter case.
    QVERIFY(!scale->valueLabelDx()->text().contains("nan", Qt::CaseInsensitive));
    QVERIFY(!scale->valueLabelDx()->text().contains("inf", Qt::CaseInsensitive));

    const qint64 air = MainScreenApp::rows("AltitudeAir");
    const qint64 gps = MainScreenApp::rows("AltitudeGPS");
    // A save writes the GPS row but no barometric row while the altitude is missing.
    screen->saveAppAltitudeData();
    QCOMPARE(MainScreenApp::rows("AltitudeAir"), air);
    QCOMPARE(MainScreenApp::rows("AltitudeGPS"), gps + 1);

    // A usable reference brings the marker back.
    MainScreenApp::delegate().currentSettings().seaLevelPressure.clear();
    screen->seaLevelReturnedBarometerReading(PressureItem(101.3, kStart));
    QVERIFY(screen->currentAirAltitude());
    QVERIFY(scale->currentMarkerDx()->isVisibleTo(screen));
}

void TestMainScreenReadings::steadyReadingsRedrawNothing()
{
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    // The trace's own samples, each shown as it comes, would change the readings.
    screen->stopUpdatingAltimeter();
    screen->setSample(95, 2);
    shown.location->deliverLocations({fixAt(kStart, 400)});
    screen->updateUI();
    shown.finishAnimations();
    // Draws counted once everything has settled; steady readings must add none.
    const int draws = screen->airPressureLabel()->drawCount();
    screen->updateUI();
    screen->updateUI();
    QCoreApplication::processEvents();
    QCOMPARE(screen->airPressureLabel()->drawCount(), draws);
    QVERIFY(!screen->airPressureLabel()->isCounting());
    // No animation anywhere in the window is still running after the repeated refreshes.
    const auto animations = shown.window.findChildren<QVariantAnimation *>();
    QVERIFY(std::none_of(animations.cbegin(), animations.cend(), [](QVariantAnimation *a) {
        return a->state() == QAbstractAnimation::Running;
    }));
}

// The once-a-second refresh comes with the barometer's own delivery: a sample is shown at
// once, and the refresh timer is put off beyond the next sample, so it does not wake the
// app again a moment later.
void TestMainScreenReadings::sampleShowsOnItsOwnWakeUp()
{
    platform::Clock::reset(); // the trace is replayed in real time
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    // QTRY waits for the first sample of the replayed trace.
    QTRY_VERIFY(screen->currentPressure().has_value());
    const double mbar = screen->currentPressure()->getPressureFromUnit(PressureUnitMBar);
    QCOMPARE(screen->airPressureLabel()->destinationValue(),
             QString::asprintf("%.4f", mbar).toFloat());
    QTimer *timer = screen->updateTimer();
    // The refresh period is longer than one second.
    QVERIFY(timer->interval() > 1000);
    // Most of a second is still left, so the timer was put off when the sample arrived.
    QVERIFY(timer->remainingTime() > 1000 - 250);
    // Samples closer together than the period are shown by the refresh that comes next.
    const float shownValue = screen->airPressureLabel()->destinationValue();
    // A sample 0.5 kPa higher, arriving within the period, does not move the label until the next
    // refresh.
    screen->setSample(screen->currentPressure()->pressure() + 0.5, 0);
    QCOMPARE(screen->airPressureLabel()->destinationValue(), shownValue);
}

// Builds main around this test class; the meta-object code is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestMainScreenReadings)
#include "tst_mainscreenreadings.moc"
