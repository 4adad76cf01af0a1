#include "MainScreenFixture.h"

#include "screens/main/DDArrowView.h"
#include "screens/main/DDScaleLines.h"
#include "screens/main/MainScreenGeometry.h"

#include "platform/Button.h"
#include "platform/CountingLabel.h"
#include "platform/ImageView.h"

class TestMainScreenLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_app = std::make_unique<MainScreenApp>(); }
    void cleanupTestCase() { m_app.reset(); }

    void deviceClassFrames_data();
    void deviceClassFrames();
    void ringTextOffsets_data();
    void ringTextOffsets();
    void lowerViewFrames_data();
    void lowerViewFrames();
    void relativeBlockOnlyWithBarometer_data();
    void relativeBlockOnlyWithBarometer();
    void gaugeRange_data();
    void gaugeRange();
    void hitAreas_data();
    void hitAreas();
    void touchOutsideFrameReachesButton();
    void seaSourceText_data();
    void seaSourceText();
    void screenshots_data();
    void screenshots();
    void smallScreensShowTheWholeApp_data();
    void smallScreensShowTheWholeApp();

private:
    std::unique_ptr<MainScreenApp> m_app;
};

void TestMainScreenLayout::deviceClassFrames_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QRectF>("ring");
    QTest::addColumn<QRectF>("gauge");
    QTest::addColumn<QRectF>("scale");
    QTest::addColumn<qreal>("captionWidth");

    // Scale at (35, gauge side + 75, W - 70, S).
    QTest::newRow("320x480 phone") << "--screen=320x480@2:phone" << QRectF(40, 25, 240, 240)
                                   << QRectF(45, 30, 230, 230) << QRectF(35, 305, 250, 30) << 100.0;
    QTest::newRow("320x568 phone") << "--screen=320x568@2:phone" << QRectF(28, 28, 264, 264)
                                   << QRectF(33, 33, 254, 254) << QRectF(35, 329, 250, 60) << 100.0;
    QTest::newRow("768 pad") << "--screen=768x1024@2:pad" << QRectF(150, 25, 468, 468)
                             << QRectF(155, 30, 458, 458) << QRectF(35, 533, 698, 150) << 100.0;
    QTest::newRow("zoomed 375x667, native below scale")
        << "--screen=375x667@3/2.88:phone" << QRectF(40, 25, 295, 295) << QRectF(45, 30, 285, 285)
        << QRectF(35, 360, 305, 60) << 100.0;
    QTest::newRow("zoomed 320x568, native above scale")
        << "--screen=320x568@2/2.34:phone" << QRectF(28, 28, 264, 264) << QRectF(33, 33, 254, 254)
        << QRectF(35, 329, 250, 60) << 60.0;
    QTest::newRow("375x667 native: other")
        << "--screen=375x667@2:phone" << QRectF(18, 25, 339, 339) << QRectF(23, 30, 329, 329)
        << QRectF(35, 404, 305, 60) << 100.0;
}

void TestMainScreenLayout::deviceClassFrames()
{
    QFETCH(QString, option);
    QFETCH(QRectF, ring);
    QFETCH(QRectF, gauge);
    QFETCH(QRectF, scale);
    QFETCH(qreal, captionWidth);

    m_app->reset(option, true);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    QCOMPARE(screen->gaugeRing()->frame(), ring);
    QCOMPARE(QRectF(screen->graphPressure()->geometry()), gauge);
    QCOMPARE(screen->graphAltitude()->frame(), scale);
    QCOMPARE(screen->relativeAltitudeCaption()->frame().width(), captionWidth);
    // The gauge lies above its ring and beneath the three image buttons.
    const QObjectList order = screen->children();
    QVERIFY(order.indexOf(screen->gaugeRing()) < order.indexOf(screen->graphPressure()));
    QVERIFY(order.indexOf(screen->graphPressure()) < order.indexOf(screen->btnGraph()));
}

void TestMainScreenLayout::ringTextOffsets_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<qreal>("a");
    QTest::addColumn<qreal>("b");
    QTest::newRow("480 phone: lower") << "--screen=320x480:phone" << 5.0 << 10.0;
    QTest::newRow("568 phone") << "--screen=320x568:phone" << 0.0 << 0.0;
    QTest::newRow("pad 480 high is no phone") << "--screen=640x480:pad" << 0.0 << 0.0;
}

void TestMainScreenLayout::ringTextOffsets()
{
    QFETCH(QString, option);
    QFETCH(qreal, a);
    QFETCH(qreal, b);
    m_app->reset(option);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    const qreal R = screen->gaugeRing()->frame().height();
    QCOMPARE(screen->airPressureTitleLabel()->frame(), QRectF(R / 2 - 100, R - 66 + a, 200, 8));
    QCOMPARE(screen->airPressureLabel()->frame().y(), R - 58 + a);
    QCOMPARE(screen->airPressureUnitLabel()->frame().y(), R - 27 + a);
    QCOMPARE(screen->airPressureSeaTitleLabel()->frame().y(), R - 116 + b);
    QCOMPARE(screen->airPressureSeaLabel()->frame().y(), R - 106 + b);
    QCOMPARE(screen->airPressureSeaUnitLabel()->frame().y(), R - 87 + b);
    QCOMPARE(screen->pressureSourceLabel()->frame().y(), R / 2 - 84);
    QCOMPARE(screen->airPressureSeaSource()->frame().y(), R / 2 - 64);
}

void TestMainScreenLayout::lowerViewFrames_data()
{
    // Separators 2 and 3, the high/low arrow, its text, the no-GPS notice, then the
    // relative-altitude caption, number, unit, reset and edit buttons.
    QTest::addColumn<QString>("option");
    QTest::addColumn<QList<QRectF>>("frames");
    QTest::newRow("320x480: R 240, S 30")
        << "--screen=320x480@2:phone"
        << QList<QRectF>{{35, 370, 250, 1},  {35, 376, 50, 50},  {95, 371, 190, 60},
                         {95, 371, 190, 60}, {35, 431, 250, 1},  {35, 435, 100, 30},
                         {113, 436, 60, 30}, {171, 439, 18, 30}, {197, 439, 53, 26},
                         {259, 436, 26, 26}};
    QTest::newRow("375x667: R 339, S 60")
        << "--screen=375x667@2:phone"
        << QList<QRectF>{{35, 499, 305, 1},  {35, 505, 50, 50},  {95, 500, 245, 60},
                         {95, 500, 245, 60}, {35, 560, 305, 1},  {35, 564, 100, 30},
                         {168, 565, 60, 30}, {226, 568, 18, 30}, {252, 568, 53, 26},
                         {314, 565, 26, 26}};
}

void TestMainScreenLayout::lowerViewFrames()
{
    QFETCH(QString, option);
    QFETCH(QList<QRectF>, frames);
    m_app->reset(option, true);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    QList<QRectF> lines;
    for (auto *view : screen->findChildren<platform::View *>(Qt::FindDirectChildrenOnly))
        if (view->frame().height() == 1)
            lines.append(view->frame());
    std::sort(lines.begin(), lines.end(),
              [](const QRectF &a, const QRectF &b) { return a.y() < b.y(); });
    QCOMPARE(lines.size(), 3);
    const QList<QRectF> shownFrames{lines[1],
                                    screen->imgHLPressure()->frame(),
                                    screen->labelHlPressure()->frame(),
                                    screen->labelNOGPS()->frame(),
                                    lines[2],
                                    screen->relativeAltitudeCaption()->frame(),
                                    screen->valueRelativeAltitudeLabel()->frame(),
                                    screen->unitRelativeAltitudeLabel()->frame(),
                                    screen->btnResetRelativealtitude()->frame(),
                                    screen->btnEditRelativealtitude()->frame()};
    QCOMPARE(shownFrames, frames);
}

void TestMainScreenLayout::relativeBlockOnlyWithBarometer_data()
{
    QTest::addColumn<bool>("barometer");
    QTest::newRow("barometer") << true;
    QTest::newRow("no barometer") << false;
}

void TestMainScreenLayout::relativeBlockOnlyWithBarometer()
{
    QFETCH(bool, barometer);
    m_app->reset(QStringLiteral("--screen=375x667"), barometer);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    QCOMPARE(MainScreenApp::delegate().altimeterIsSupoorted, barometer);
    QCOMPARE(screen->relativeAltitudeCaption() != nullptr, barometer);
    QCOMPARE(screen->valueRelativeAltitudeLabel() != nullptr, barometer);
    QCOMPARE(screen->unitRelativeAltitudeLabel() != nullptr, barometer);
    QCOMPARE(screen->btnResetRelativealtitude() != nullptr, barometer);
    QCOMPARE(screen->btnEditRelativealtitude() != nullptr, barometer);
    QCOMPARE(screen->updateTimer() != nullptr, barometer);
    QCOMPARE(screen->forecastService() != nullptr, !barometer);
    // Three separator lines either way.
    int lines = 0;
    for (auto *view : screen->findChildren<platform::View *>(Qt::FindDirectChildrenOnly))
        lines += view->frame().height() == 1 ? 1 : 0;
    QCOMPARE(lines, 3);
}

void TestMainScreenLayout::gaugeRange_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<float>("divisions");
    QTest::addColumn<float>("subdivisions");
    QTest::newRow("mBar") << 1 << 600.f << 1200.f << 6.f << 10.f;
    QTest::newRow("inHG") << 2 << 15.f << 40.f << 5.f << 5.f;
    QTest::newRow("mmHG") << 3 << 450.f << 900.f << 9.f << 5.f;
    QTest::newRow("atm") << 5 << 0.f << 2.f << 2.f << 5.f;
    QTest::newRow("psi") << 6 << 8.f << 18.f << 10.f << 1.f;
    QTest::newRow("unknown code: kPa") << 9 << 60.f << 120.f << 6.f << 10.f;
}

void TestMainScreenLayout::gaugeRange()
{
    QFETCH(int, unit);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(float, divisions);
    QFETCH(float, subdivisions);
    m_app->reset();
    MainScreenApp::delegate().currentSettings().pressureUnit = unit;
    ShownMainScreen shown;
    const ArcDialView *gauge = shown.screen->graphPressure();
    QCOMPARE(gauge->minValue(), minimum);
    QCOMPARE(gauge->maxValue(), maximum);
    QCOMPARE(gauge->scaleDivisions(), divisions);
    QCOMPARE(gauge->scaleSubdivisions(), subdivisions);
}

void TestMainScreenLayout::hitAreas_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("point"); // in the button's own coordinates (28 x 28, 26 x 26)
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hits");

    QTest::newRow("settings: 15 left, mid-height")
        << "settings" << QPointF(-15, 14) << true << true;
    QTest::newRow("settings: 15 above, mid-width")
        << "settings" << QPointF(14, -15) << true << false;
    QTest::newRow("settings: 19 below") << "settings" << QPointF(14, 28 + 19) << true << true;
    QTest::newRow("settings: 11 right") << "settings" << QPointF(28 + 11, 14) << true << false;
    QTest::newRow("settings disabled: own bounds only")
        << "settings" << QPointF(-15, 14) << false << false;
    QTest::newRow("graph: 15 above") << "graph" << QPointF(14, -15) << true << true;
    QTest::newRow("graph: 15 left") << "graph" << QPointF(-15, 14) << true << false;
    QTest::newRow("camera: 19 right") << "camera" << QPointF(28 + 19, 14) << true << true;
    QTest::newRow("edit: 15 left") << "edit" << QPointF(-15, 13) << true << true;
    QTest::newRow("reset, no insets: inside") << "reset" << QPointF(2, 2) << true << true;
    QTest::newRow("reset, no insets: just outside") << "reset" << QPointF(-1, 2) << true << false;
}

void TestMainScreenLayout::hitAreas()
{
    QFETCH(QString, button);
    QFETCH(QPointF, point);
    QFETCH(bool, enabled);
    QFETCH(bool, hits);
    m_app->reset(QStringLiteral("--screen=375x667"), true);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    const QMap<QString, platform::Button *> buttons{{"settings", screen->btnSettings()},
                                                    {"graph", screen->btnGraph()},
                                                    {"camera", screen->btnCamera()},
                                                    {"edit", screen->btnEditRelativealtitude()},
                                                    {"reset", screen->btnResetRelativealtitude()}};
    platform::Button *target = buttons[button];
    target->setEnabled(enabled);
    QCOMPARE(target->pointInside(point), hits);
}

void TestMainScreenLayout::touchOutsideFrameReachesButton()
{
    m_app->reset();
    ShownMainScreen shown;
    platform::Button *settings = shown.screen->btnSettings();
    QSignalSpy clicked(settings, &platform::Button::clicked);
    const QPointF frameCorner = settings->frame().topLeft();
    // A click goes to the widget under the point, as the window would send it.
    auto clickAt = [&shown](const QPointF &point) {
        QWidget *target = shown.window.childAt(point.toPoint());
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, {},
                              target->mapFrom(&shown.window, point.toPoint()));
    };
    // 15 points left of the frame at mid-height: a click; 15 above: none.
    clickAt(frameCorner + QPointF(-15, 14));
    QCOMPARE(clicked.count(), 1);
    clickAt(frameCorner + QPointF(14, -15));
    QCOMPARE(clicked.count(), 1);
}

void TestMainScreenLayout::seaSourceText_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("name");
    QTest::newRow("Yahoo") << 0 << "Yahoo! Meteo";
    QTest::newRow("OpenWeatherMap") << 1 << "OpenWeatherMap";
    QTest::newRow("World Weather Online") << 2 << "World Weather Online";
    QTest::newRow("unknown code") << 7 << "Yahoo! Meteo";
}

void TestMainScreenLayout::seaSourceText()
{
    QFETCH(int, service);
    QFETCH(QString, name);
    m_app->reset();
    MainScreenApp::delegate().currentSettings().seaServiceType = service;
    ShownMainScreen shown;
    // No service has sent anything yet: none is named.
    QCOMPARE(shown.screen->airPressureSeaSource()->text(),
             platform::Localization::localized("seaSourceStandard"));
    shown.screen->seaLevelReturnedBarometerReading(PressureItem(101.0, platform::Clock::now()));
    QCOMPARE(shown.screen->airPressureSeaSource()->text(), "Sea level from " + name);
}

void TestMainScreenLayout::screenshots_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("375x667") << "--screen=375x667@2:phone";
    QTest::newRow("320x480") << "--screen=320x480@2:phone";
    QTest::newRow("768x1024") << "--screen=768x1024@2:pad";
}

void TestMainScreenLayout::screenshots()
{
    QFETCH(QString, option);
    m_app->reset(option, true);
    platform::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    shown.location->deliverAuthorizationStatus(platform::LocationManager::AuthorizedWhenInUse);
    screen->setSample(90.12, 12.5);
    shown.location->deliverLocations({fixAt(platform::Clock::now(), 950, 30, 40)});
    screen->seaLevelReturnedBarometerReading(PressureItem(101.8, platform::Clock::now()));
    MainScreenApp::delegate().currentSettings().altitudeRelativeBase = QStringLiteral("100");
    screen->updateUI();
    shown.finishAnimations();
    const QImage image = shown.render();
    platform::Clock::reset();

    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    const QString size = option.section('=', 1).section('@', 0, 0);
    QVERIFY(image.save(folder + "/mainscreen_" + size + ".png"));
    // The readings arrived: the numbers no longer read 0.
    QCOMPARE(screen->airPressureLabel()->text(), "901.20");
    QCOMPARE(screen->graphAltitude()->valueLabelSx()->text(), "950.00");
}

void TestMainScreenLayout::smallScreensShowTheWholeApp_data()
{
    QTest::addColumn<QSizeF>("available");
    QTest::addColumn<QSizeF>("physicalMm");
    QTest::addColumn<QString>("name");
    // An 1100-pixel-high display at scale 2 is 550 points high, less its panel.
    QTest::newRow("desktop at scale 2") << QSizeF(960, 523) << QSizeF(600, 340) << "scale2-desktop";
    QTest::newRow("phone reported desktop-sized")
        << QSizeF(360, 720) << QSizeF(190, 381) << "scale2-phone-360x720";
}

void TestMainScreenLayout::smallScreensShowTheWholeApp()
{
    QFETCH(QSizeF, available);
    QFETCH(QSizeF, physicalMm);
    QFETCH(QString, name);
    const platform::Screen::Fit fit = platform::Screen::fitFor(available, physicalMm);
    m_app->reset(
        QStringLiteral("--screen=%1x%2@2").arg(fit.bounds.width()).arg(fit.bounds.height()), true);
    platform::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    shown.location->deliverAuthorizationStatus(platform::LocationManager::AuthorizedWhenInUse);
    screen->setSample(90.12, 12.5);
    shown.location->deliverLocations({fixAt(platform::Clock::now(), 950, 30, 40)});
    screen->updateUI();
    shown.finishAnimations();
    const QImage image = shown.render();
    platform::Clock::reset();

    // The window fits the area, and the lowest controls are inside it.
    QVERIFY(shown.window.width() <= available.width());
    QVERIFY(shown.window.height() <= available.height());
    if (fit.fillsScreen)
        QCOMPARE(QSizeF(shown.window.size()), available);
    // Buttons by their drawn frames (their touch areas may reach a little beyond).
    const QRectF window = QRectF(shown.window.rect());
    for (platform::Button *button : {screen->btnSettings(), screen->btnGraph(), screen->btnCamera(),
                                     screen->btnEditRelativealtitude()}) {
        const QRectF frame =
            button->frame().translated(button->parentWidget()->mapTo(&shown.window, QPoint()));
        QVERIFY2(window.contains(frame), qPrintable(button->accessibleName()));
    }
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    QCOMPARE(image.size(), shown.window.size() * 2);
    QVERIFY(image.save(folder + "/mainscreen_" + name + ".png"));
}

QTEST_MAIN(TestMainScreenLayout)
#include "tst_mainscreenlayout.moc"
