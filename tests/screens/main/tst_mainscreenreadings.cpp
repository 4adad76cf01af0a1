#include "MainScreenFixture.h"

#include "screens/main/DDArrowView.h"
#include "screens/main/DDScaleLines.h"

#include "platform/Button.h"
#include "platform/CountingLabel.h"
#include "platform/ImageView.h"

#include <cmath>

namespace {
const QDateTime kStart(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);

// Fires a timer of the screen as if its interval had passed.
void fire(QTimer *timer)
{
    QVERIFY(timer);
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}
} // namespace

class TestMainScreenReadings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_app = std::make_unique<MainScreenApp>(); }
    void cleanupTestCase() { m_app.reset(); }
    void init() { platform::Clock::setNow(kStart); }
    void cleanup() { platform::Clock::reset(); }

    void stateAfterLoad();
    void seaLevelCountTarget_data();
    void seaLevelCountTarget();
    void barometricAltitude_data();
    void barometricAltitude();
    void gpsGrade_data();
    void gpsGrade();
    void fixAcceptance_data();
    void fixAcceptance();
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

private:
    std::unique_ptr<MainScreenApp> m_app;
};

void TestMainScreenReadings::stateAfterLoad()
{
    m_app->reset(QStringLiteral("--screen=375x667"), false);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    QCOMPARE(screen->currentPressure().pressure(), 0.0);
    QCOMPARE(screen->currentGPSAltitude().altitude(), 0.0);
    QCOMPARE(screen->currentAirAltitude()->altitude(), 0.0);
    QCOMPARE(screen->airPressureLabel()->destinationValue(), 0.f);
    QCOMPARE(MainScreenApp::delegate().currentPressureSeaLevel->pressure(), 101.32499694824219);
    QCOMPARE(screen->graphPressure()->valueSea(), 1013.25f);
    // A equals G: the arrow points up with the high-pressure text.
    QCOMPARE(screen->labelHlPressure()->text(),
             platform::Localization::localized("txtHighPressure"));
    QVERIFY(!screen->labelNOGPS()->isVisibleTo(screen));
    QCOMPARE(screen->pressureSourceLabel()->text(),
             platform::Localization::localized("txtPressureSourceService"));
}

void TestMainScreenReadings::seaLevelCountTarget_data()
{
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
    QCOMPARE(shown.screen->airPressureSeaLabel()->destinationValue(), target);
    QCOMPARE(shown.screen->airPressureSeaLabel()->format(),
             QString::asprintf("%%0.%df", PressureItem::getDecimalForUnit(unit)));
    Q_UNUSED(format)
}

void TestMainScreenReadings::barometricAltitude_data()
{
    QTest::addColumn<double>("mbar");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("900 mbar") << 900.0 << 988.09 << 0.005;
    QTest::newRow("exactly 200 mbar: none") << 200.0 << 0.0 << 0.0;
    QTest::newRow("just above 200 mbar") << 200.0001 << 11769.86 << 0.005;
    QTest::newRow("1013.25 mbar: not quite 0") << 1013.25 << -0.00025 << 0.000005;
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
    const QColor green = QColor::fromRgbF(0.047f, 0.781f, 0.12f);
    QTest::newRow("39.9: ideal") << 39.9 << -1.0 << "GPSAccurayIDEAL" << green;
    QTest::newRow("40: excellent") << 40.0 << -1.0 << "GPSAccurayEXCELLENT" << green;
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
    QTest::newRow("vertical only") << -1.0 << 35.0 << "GPSAccurayIDEAL" << green;
    QTest::newRow("neither known: none")
        << -1.0 << -1.0 << "GPSAccurayNO" << QColor::fromRgbF(0.5, 0.5, 0.5);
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
    shown.location->deliverLocations({fixAt(kStart, 0, horizontal, vertical)});
    platform::Label *label = shown.screen->graphAltitude()->txtGpsAccuray();
    QCOMPARE(label->text(), platform::Localization::localized("GPSAccurayTitle") + ": " +
                                platform::Localization::localized(qPrintable(key)));
    QCOMPARE(label->textColor(), color);
}

void TestMainScreenReadings::fixAcceptance_data()
{
    QTest::addColumn<qint64>("laterMs");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exactly 10.0 s later: refused") << qint64(10000) << false;
    QTest::newRow("10.001 s later: taken") << qint64(10001) << true;
    QTest::newRow("earlier: refused") << qint64(-60000) << false;
}

void TestMainScreenReadings::fixAcceptance()
{
    QFETCH(qint64, laterMs);
    QFETCH(bool, accepted);
    m_app->reset();
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    // The first fix is taken whatever its age; the altitude is dated when it is taken.
    const QDateTime old = kStart.addDays(-3);
    shown.location->deliverLocations({fixAt(old, 250)});
    QCOMPARE(screen->lastLocation()->timestamp, old);
    QCOMPARE(screen->currentGPSAltitude().altitude(), 250.0);
    QCOMPARE(screen->currentGPSAltitude().date(), kStart);

    // A refused fix still grades the accuracy.
    shown.location->deliverLocations({fixAt(old.addMSecs(laterMs), 300, 500, -1)});
    QCOMPARE(screen->currentGPSAltitude().altitude(), accepted ? 300.0 : 250.0);
    QCOMPARE(screen->lastLocation()->timestamp, accepted ? old.addMSecs(laterMs) : old);
    QVERIFY(screen->graphAltitude()->txtGpsAccuray()->text().endsWith(
        platform::Localization::localized("GPSAccurayPOOR")));
}

void TestMainScreenReadings::highLow_data()
{
    QTest::addColumn<double>("pressureKPa");
    QTest::addColumn<double>("gpsAltitude");
    QTest::addColumn<bool>("low");
    // 90 kPa gives about 988 m against the standard sea level.
    QTest::newRow("barometric above GPS: low") << 90.0 << 500.0 << true;
    QTest::newRow("barometric below GPS: high") << 90.0 << 1500.0 << false;
    QTest::newRow("both 0: high") << 0.0 << 0.0 << false;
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
    const QImage up =
        AppDelegate::imageNamed(QStringLiteral("ic_arrow_hl_pressure.png"), Qt::white);
    const QImage shown_ = screen->imgHLPressure()->image();
    QCOMPARE(shown_ == up, !low);
    QCOMPARE(shown_ == up.mirrored(false, true), low);
}

void TestMainScreenReadings::relativeAltitudeInFeet()
{
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    SettingsItem &settings = MainScreenApp::delegate().currentSettings();
    settings.altitudeUnit = AltitudeUnitFeet;
    settings.altitudeRelativeBase = QStringLiteral("50");
    ShownMainScreen shown;
    shown.screen->setSample(95, 3);
    shown.screen->updateUI();
    QCOMPARE(shown.screen->valueRelativeAltitudeLabel()->destinationValue(),
             float(3 * 3.2808 + 50));
    shown.finishAnimations();
    QCOMPARE(shown.screen->valueRelativeAltitudeLabel()->text(), "59.84");
    QCOMPARE(shown.screen->unitRelativeAltitudeLabel()->text(), "ft");
}

void TestMainScreenReadings::resetShowsBaseAlone()
{
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    MainScreenApp::delegate().currentSettings().altitudeRelativeBase = QStringLiteral("20");
    ShownMainScreen shown;
    shown.screen->setSample(95, 7);
    shown.screen->updateUI();
    QCOMPARE(shown.screen->valueRelativeAltitudeLabel()->destinationValue(), 27.f);
    shown.screen->btnResetRelativealtitude()->click();
    QCOMPARE(shown.screen->currentRelativeAltitude().altitude(), 0.0);
    QCOMPARE(shown.screen->valueRelativeAltitudeLabel()->destinationValue(), 20.f);
    QVERIFY(shown.screen->updateTimer());
}

void TestMainScreenReadings::seaLevelReference_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("reference");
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
    shown.screen->seaLevelReturnedBarometerReading(PressureItem(99.5, kStart));
    QCOMPARE(app.currentPressureSeaLevelFromWeb->pressure(), 99.5);
    QCOMPARE(app.currentPressureSeaLevel->pressure(), reference);

    // Clearing the typed value takes effect at the next choice (an appearance).
    app.currentSettings().seaLevelPressure.clear();
    shown.screen->updateSeaLevelData();
    QCOMPARE(app.currentPressureSeaLevel->pressure(), 99.5);
}

void TestMainScreenReadings::authorization_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("noGps");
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
    // From an authorized start (the manager announces changes only).
    shown.location->deliverAuthorizationStatus(platform::LocationManager::AuthorizedWhenInUse);
    shown.location->deliverAuthorizationStatus(status);
    QCOMPARE(screen->labelNOGPS()->isVisibleTo(screen), noGps);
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
    QCOMPARE(first->interval(), 7000);
    QVERIFY(first->isSingleShot());
    QCOMPARE(screen->timerSavePressure()->interval(), 120000);
    QCOMPARE(screen->timerSaveAltitude()->interval(), 120000);
    QVERIFY(!screen->timerSavePressure()->isSingleShot());

    const qint64 absolute = MainScreenApp::rows("PressureAbsolute");
    const qint64 sea = MainScreenApp::rows("PressureSea");
    const qint64 gps = MainScreenApp::rows("AltitudeGPS");
    const qint64 air = MainScreenApp::rows("AltitudeAir");
    // 7 s after the load, before any sample: 0 kPa is not written, the rest is.
    screen->setSample(0, 0);
    platform::Clock::advance(7);
    fire(first);
    QCOMPARE(MainScreenApp::rows("PressureAbsolute"), absolute);
    QCOMPARE(MainScreenApp::rows("PressureSea"), sea + 1);
    QCOMPARE(MainScreenApp::rows("AltitudeGPS"), gps + 1);
    QCOMPARE(MainScreenApp::rows("AltitudeAir"), air + 1);

    screen->setSample(95.1, 0);
    platform::Clock::advance(113);
    fire(screen->timerSavePressure());
    fire(screen->timerSaveAltitude());
    QCOMPARE(MainScreenApp::rows("PressureAbsolute"), absolute + 1);
    QCOMPARE(MainScreenApp::rows("AltitudeGPS"), gps + 2);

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
    QVERIFY(!screen->updateTimer());
    QCOMPARE(screen->pressureSourceLabel()->text(),
             platform::Localization::localized("txtPressureSourceService"));
    // Nothing delivered yet: the appearance's refresh counted to 0, shown in its format.
    QCOMPARE(screen->airPressureLabel()->text(), "0.00");
    screen->forcastReturnedBarometerReading(PressureItem(98.0, kStart));
    QCOMPARE(screen->currentPressure().pressure(), 98.0);
    QCOMPARE(screen->airPressureLabel()->destinationValue(), 980.f);
    QCOMPARE(screen->graphPressure()->value(), 980.f);
}

void TestMainScreenReadings::nonFiniteAltitudeReachesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("web sea level of 0 kPa") << "";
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
    screen->seaLevelReturnedBarometerReading(PressureItem(0, kStart));
    QVERIFY(!screen->currentAirAltitude());
    DDScaleLines *scale = screen->graphAltitude();
    QVERIFY(std::isfinite(scale->currentDx()));
    QVERIFY(!scale->currentMarkerDx()->isVisibleTo(screen));
    shown.finishAnimations();
    QVERIFY(std::isfinite(scale->valueLabelDx()->currentValue()));
    QVERIFY(!scale->valueLabelDx()->text().contains("nan", Qt::CaseInsensitive));
    QVERIFY(!scale->valueLabelDx()->text().contains("inf", Qt::CaseInsensitive));

    const qint64 air = MainScreenApp::rows("AltitudeAir");
    const qint64 gps = MainScreenApp::rows("AltitudeGPS");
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
    screen->setSample(95, 2);
    shown.location->deliverLocations({fixAt(kStart, 400)});
    screen->updateUI();
    shown.finishAnimations();
    const int draws = screen->airPressureLabel()->drawCount();
    screen->updateUI();
    screen->updateUI();
    QCoreApplication::processEvents();
    QCOMPARE(screen->airPressureLabel()->drawCount(), draws);
    QVERIFY(!screen->airPressureLabel()->isCounting());
    const auto animations = shown.window.findChildren<QVariantAnimation *>();
    QVERIFY(std::none_of(animations.cbegin(), animations.cend(), [](QVariantAnimation *a) {
        return a->state() == QAbstractAnimation::Running;
    }));
}

QTEST_MAIN(TestMainScreenReadings)
#include "tst_mainscreenreadings.moc"
