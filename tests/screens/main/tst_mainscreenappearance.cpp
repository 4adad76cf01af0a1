/*
 * Drives the whole main screen through the shared fixture to check what happens each time it
 * appears again after another screen has covered it. Unit changes rebuild the gauge or the
 * altitude scale in place, and the altitude markers spring up again from zero. Sea-level texts are
 * shown or hidden according to screen size, and a change of sea-level service fetches once. Each
 * test resets the app, shows a fresh screen, changes settings on the delegate, then calls
 * visitAnotherScreen so the screen's appearance code reads and clears the change flags. Service
 * hosts are pointed at a local HTTP server whose request targets the tests count.
 */
#include "LocalHttpServer.h"
#include "MainScreenFixture.h"

#include "SeaLevelService.h"
#include "screens/main/DDArrowView.h"
#include "screens/main/DDScaleLines.h"

#include "platform/CountingLabel.h"
#include "platform/ViewAnimation.h"

namespace {
// A fixed start time makes reading timestamps and location fixes the same on every run; init sets
// it before each test and cleanup undoes it.
const QDateTime kStart(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);

// Presents a plain screen over the main one and closes it again, as the settings,
// history and photo screens do.
void visitAnotherScreen(ViewController *screen)
{
    // Both steps run without animation; the markers are already animating right after this
    // returns, so the appearance handling has run by then.
    screen->presentViewController(new platform::ScreenController, false);
    screen->dismissViewController(false);
}

int countTargets(const LocalHttpServer &server, const QByteArray &path)
{
    // Counts requests whose target begins with the path, so any query string after it doesn't
    // matter; repeated requests each count.
    int count = 0;
    for (const QByteArray &target : server.targets())
        count += target.startsWith(path) ? 1 : 0;
    return count;
}
} // namespace

class TestMainScreenAppearance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_app = std::make_unique<MainScreenApp>();
        // Every weather service and the geocoder are sent to the local server over plain http, set
        // once before any screen is built.
        for (const char *service : {"OWM", "YAHOO", "WWO", "GEOCODER"}) {
            qputenv(QByteArray("VINDEMARK_") + service + "_SCHEME", "http");
            qputenv(QByteArray("VINDEMARK_") + service + "_HOST", m_server.host().toLatin1());
        }
    }
    void cleanupTestCase() { m_app.reset(); }
    void init() { platform::Clock::setNow(kStart); }
    void cleanup() { platform::Clock::reset(); }

    void unitChanges_data();
    void unitChanges();
    void markersSpringFromZeroAtEachAppearance();
    void seaLevelDisplay_data();
    void seaLevelDisplay();
    void serviceChangeFetchesOnce();

private:
    std::unique_ptr<MainScreenApp> m_app;
    LocalHttpServer m_server;
};

void TestMainScreenAppearance::unitChanges_data()
{
    QTest::addColumn<bool>("pressureChanged");
    QTest::addColumn<bool>("altitudeChanged");
    QTest::newRow("pressure unit mBar to inHG") << true << false;
    QTest::newRow("altitude unit to feet") << false << true;
    QTest::newRow("both") << true << true;
    QTest::newRow("no change") << false << false;
}

void TestMainScreenAppearance::unitChanges()
{
    QFETCH(bool, pressureChanged);
    QFETCH(bool, altitudeChanged);
    // reset starts each row from the default units, mBar and metres, as the no-change row's ranges
    // of 1200 and 4800 show.
    m_app->reset();
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    screen->forcastReturnedBarometerReading(PressureItem(95, kStart));
    // A QPointer turns null once its widget is deleted, which is how the test tells a rebuilt
    // gauge or scale from one that was kept.
    const QPointer<ArcDialView> gauge = screen->graphPressure();
    const QPointer<DDScaleLines> scale = screen->graphAltitude();
    const QRect gaugeFrame = gauge->geometry();
    const QRectF scaleFrame = scale->frame();

    SettingsItem &settings = MainScreenApp::delegate().currentSettings();
    if (pressureChanged) {
        settings.pressureUnit = PressureUnitInHG;
        settings.pressureUnitChanged = true;
    }
    if (altitudeChanged) {
        settings.altitudeUnit = AltitudeUnitFeet;
        settings.altitudeUnitChanged = true;
    }
    visitAnotherScreen(screen);
    // Lets queued events run before the pointers and frames are checked.
    QCoreApplication::processEvents();

    QCOMPARE(gauge.isNull(), pressureChanged);
    QCOMPARE(scale.isNull(), altitudeChanged);
    // Both change flags are cleared after a single appearance, whether or not they were set.
    QVERIFY(!settings.pressureUnitChanged && !settings.altitudeUnitChanged);
    QCOMPARE(screen->graphPressure()->geometry(), gaugeFrame);
    QCOMPARE(screen->graphAltitude()->frame(), scaleFrame);
    // The replacement keeps the old geometry but takes the new unit's range: a top of 40 for inHG,
    // 15000 for feet.
    QCOMPARE(screen->graphPressure()->maxValue(), pressureChanged ? 40.f : 1200.f);
    QCOMPARE(screen->graphAltitude()->maximumRange(), altitudeChanged ? 15000.f : 4800.f);
    // The new gauge shows the readings in the new unit.
    const double shownPressure =
        PressureItem(95, kStart).getPressureFromUnit(settings.pressureUnit);
    // The gauge shows the 95 reading converted into whichever unit the settings now hold.
    QCOMPARE(screen->graphPressure()->value(), float(shownPressure));
    QCOMPARE(screen->airPressureLabel()->format(), QStringLiteral("%0.2f"));
    QCOMPARE(screen->airPressureUnitLabel()->text(), pressureChanged ? "inHG" : "mBar");
    QCOMPARE(screen->graphAltitude()->unitLabelDx()->text(), altitudeChanged ? "ft" : "m");
}

void TestMainScreenAppearance::markersSpringFromZeroAtEachAppearance()
{
    m_app->reset();
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    screen->forcastReturnedBarometerReading(PressureItem(90, kStart));
    // A fix at 2000 puts the GPS marker, Sx, at that altitude once the springs are finished.
    shown.location->deliverLocations({fixAt(kStart, 2000)});
    shown.finishAnimations();
    DDScaleLines *scale = screen->graphAltitude();
    DDArrowView *gps = scale->currentMarkerSx();
    const qreal restingY = gps->center().y();
    QCOMPARE(restingY, qreal(scale->yPositionForValue(2000)));

    visitAnotherScreen(screen);
    // Both markers stand at 0 and spring from there back to their values.
    QVERIFY(platform::ViewAnimation::isAnimating(gps));
    QVERIFY(platform::ViewAnimation::isAnimating(scale->currentMarkerDx()));
    // The stored value stays 2000 throughout; only the box's drawn position restarts.
    QCOMPARE(scale->currentSx(), 2000.f);
    QVERIFY(gps->center().y() > restingY); // still down near 0, below 2000 m
    shown.finishAnimations();
    QCOMPARE(gps->center().y(), restingY);
    QVERIFY(!platform::ViewAnimation::isAnimating(gps));
}

void TestMainScreenAppearance::seaLevelDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("sourceShown");
    // On the 568 and 480 phones, the pressure source line is shown exactly when the sea-level
    // texts are hidden. On the 667 phone and the pad, it stays visible either way.
    QTest::newRow("568 phone, hidden: source shown") << "--screen=320x568:phone" << false << true;
    QTest::newRow("568 phone, shown: source hidden") << "--screen=320x568:phone" << true << false;
    QTest::newRow("480 phone, shown: source hidden") << "--screen=320x480:phone" << true << false;
    QTest::newRow("667 phone, hidden: source untouched")
        << "--screen=375x667:phone" << false << true;
    QTest::newRow("667 phone, shown: source untouched") << "--screen=375x667:phone" << true << true;
    QTest::newRow("pad, hidden: source untouched") << "--screen=768x1024:pad" << false << true;
}

void TestMainScreenAppearance::seaLevelDisplay()
{
    QFETCH(QString, option);
    QFETCH(bool, show);
    QFETCH(bool, sourceShown);
    // reset picks the device before the screen is built; the setting changes after reset and
    // before the screen is shown, so the first appearance reads it.
    m_app->reset(option);
    MainScreenApp::delegate().currentSettings().showSeaLevel = show;
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    QCOMPARE(screen->airPressureSeaTitleLabel()->isVisibleTo(screen), show);
    QCOMPARE(screen->airPressureSeaLabel()->isVisibleTo(screen), show);
    QCOMPARE(screen->airPressureSeaUnitLabel()->isVisibleTo(screen), show);
    QCOMPARE(screen->pressureSourceLabel()->isVisibleTo(screen), sourceShown);
    // The sea-level source line is visible in every row, whatever the setting.
    QVERIFY(screen->airPressureSeaSource()->isVisibleTo(screen));
}

void TestMainScreenAppearance::serviceChangeFetchesOnce()
{
    m_app->reset();
    // Clears earlier targets so this test's counts start from zero.
    m_server.clear();
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    SeaLevelService *service = screen->seaLevelService();
    // The service takes its first position (and fetches from the service in the settings).
    service->locationManagerDidUpdateLocations(nullptr, {fixAt(kStart, 100)});
    // The request goes out asynchronously, so QTRY_COMPARE processes events until the default
    // service's query has arrived.
    QTRY_COMPARE(countTargets(m_server, "/v1/public/yql"), 1);
    // A reading from the sea-level service gives the source text a service to name.
    screen->seaLevelReturnedBarometerReading(PressureItem(101.0, kStart));

    SettingsItem &settings = MainScreenApp::delegate().currentSettings();
    settings.seaServiceType = SeaServiceWorldWeatherOnline;
    settings.seaServiceTypeChanged = true;
    visitAnotherScreen(screen);
    // The text already names the new service and the flag is cleared in the same appearance,
    // before the new service has answered.
    QCOMPARE(screen->airPressureSeaSource()->text(), "Sea level from World Weather Online");
    QVERIFY(!settings.seaServiceTypeChanged);
    QTRY_COMPARE(countTargets(m_server, "/free/v2/weather.ashx"), 1);

    // Appearing again without a change fetches nothing more.
    visitAnotherScreen(screen);
    // A short wait gives any extra request time to reach the server; neither service may have been
    // asked again.
    QTest::qWait(50);
    QCOMPARE(countTargets(m_server, "/free/v2/weather.ashx"), 1);
    QCOMPARE(countTargets(m_server, "/v1/public/yql"), 1);
}

QTEST_MAIN(TestMainScreenAppearance)
#include "tst_mainscreenappearance.moc"
