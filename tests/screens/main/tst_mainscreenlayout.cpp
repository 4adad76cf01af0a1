/*
 * Builds the main screen on simulated devices of several sizes, densities and classes and checks
 * the layout it produces. It covers the frames of the dial, the altitude scale and the rows
 * beneath them, and the gauge range for each pressure unit. It also covers the enlarged touch
 * areas of the buttons, the sea-level source text, and the fit on small or short windows. A
 * further check keeps the source lines clear of the dial's drawn scale. Each test calls
 * m_app->reset with a screen option naming size and device class, plus a flag that gives the
 * device a barometer, then shows a fresh ShownMainScreen. Some tests save PNG renderings to the
 * folder in VINDEMARK_TEST_OUTPUT, or the temp folder.
 */
#include "MainScreenFixture.h"

#include "screens/main/DDArrowView.h"
#include "screens/main/DDScaleLines.h"
#include "screens/main/MainScreenGeometry.h"

#include "platform/Button.h"
#include "platform/Format.h"
#include "platform/WindowFrame.h"

#include "platform/CountingLabel.h"
#include "platform/ImageView.h"
#include <QScrollBar>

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
    void sourceLinesStayInsideTheScale_data();
    void sourceLinesStayInsideTheScale();

private:
    std::unique_ptr<MainScreenApp> m_app;
};

// The gauge is the ring inset by 5 on each side. The scale's top is the gauge's side plus 75, and
// its width is the screen width less 70. On the 320x480 phone the 240 ring gives a 230 gauge at
// (45, 30) and a scale at y 230 + 75 = 305, 250 wide. The native 375x667 gives 329 + 75 = 404.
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
    // At 375x667 the zoomed display gets a ring of 295 against the native 339. At 320x568 the
    // zoomed frames equal the native ones, and only the caption narrows to 60.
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

    // The barometer flag makes the relative-altitude caption exist so it can be measured.
    m_app->reset(option, true);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    QCOMPARE(screen->gaugeRing()->frame(), ring);
    QCOMPARE(QRectF(screen->graphPressure()->geometry()), gauge);
    QCOMPARE(screen->graphAltitude()->frame(), scale);
    QCOMPARE(screen->relativeAltitudeCaption()->frame().width(), captionWidth);
    // The gauge lies above its ring and beneath the three image buttons.
    const QObjectList order = screen->children();
    // children() keeps creation order and later siblings paint over earlier ones, so index order
    // is stacking order.
    QVERIFY(order.indexOf(screen->gaugeRing()) < order.indexOf(screen->graphPressure()));
    QVERIFY(order.indexOf(screen->graphPressure()) < order.indexOf(screen->btnGraph()));
}

void TestMainScreenLayout::ringTextOffsets_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<qreal>("a");
    QTest::addColumn<qreal>("b");
    // On the 480-high phone the pressure texts move down 5 and the sea-level texts 10. A pad only
    // 480 high gets no shift, so the shift depends on the device class as well as the height.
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
    // Every offset is taken from R, the ring's height: a ring 240 high on the 480 phone would put
    // the pressure title at y 240 − 66 + 5 = 179, centred on x R/2.
    const qreal R = screen->gaugeRing()->frame().height();
    QCOMPARE(screen->airPressureTitleLabel()->frame(), QRectF(R / 2 - 100, R - 66 + a, 200, 8));
    QCOMPARE(screen->airPressureLabel()->frame().y(), R - 58 + a);
    QCOMPARE(screen->airPressureUnitLabel()->frame().y(), R - 27 + a);
    QCOMPARE(screen->airPressureSeaTitleLabel()->frame().y(), R - 116 + b);
    QCOMPARE(screen->airPressureSeaLabel()->frame().y(), R - 106 + b);
    QCOMPARE(screen->airPressureSeaUnitLabel()->frame().y(), R - 87 + b);
    QCOMPARE(screen->airPressureSeaSource()->frame().y(), R / 2 - 64);
    // Above the sea level's source line where the dial leaves room for it, else beneath it.
    const qreal pressureSourceY = screen->pressureSourceLabel()->frame().y();
    // R/2 − 84 is 20 above the sea source line at R/2 − 64; R/2 − 40 is 24 below it.
    QVERIFY2(pressureSourceY == R / 2 - 84 || pressureSourceY == R / 2 - 40,
             qPrintable(QString::number(pressureSourceY)));
}

void TestMainScreenLayout::lowerViewFrames_data()
{
    // Separators 2 and 3, the high/low arrow, its text, the no-GPS notice, then the
    // relative-altitude caption, number, unit, reset and edit buttons.
    QTest::addColumn<QString>("option");
    // The rows step down from the scale. With the 320x480 scale at y 305 and 30 high, separator 2
    // sits 35 below its foot at 370 and the arrow 6 lower at 376. Separator 3 is at 370 + 61 = 431
    // and the caption at 435. The 375x667 rows repeat this from 404 + 60 + 35 = 499. The high/low
    // text and the no-GPS notice share one frame.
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
    // Separators are picked from the direct children only by a height of exactly 1, then sorted
    // top to bottom; lines[0], the first separator, isn't compared here.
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
    // The option gives no scale or device class; the second argument alone decides whether the
    // device reports a barometer.
    m_app->reset(QStringLiteral("--screen=375x667"), barometer);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    QCOMPARE(MainScreenApp::delegate().altimeterIsSupoorted, barometer);
    QCOMPARE(screen->relativeAltitudeCaption() != nullptr, barometer);
    QCOMPARE(screen->valueRelativeAltitudeLabel() != nullptr, barometer);
    QCOMPARE(screen->unitRelativeAltitudeLabel() != nullptr, barometer);
    QCOMPARE(screen->btnResetRelativealtitude() != nullptr, barometer);
    QCOMPARE(screen->btnEditRelativealtitude() != nullptr, barometer);
    // The update timer and the forecast service are exclusive: a barometer brings the timer, no
    // barometer brings the forecast service.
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
    // Each unit code has a fixed range. mBar is 600–1200 in 6 divisions of 10 subdivisions, and
    // inHG is 15–40 in 5 of 5. Code 9 matches none of the listed units and gets the 60–120 range
    // that the row names kPa.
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
    // The unit is set after reset and before the screen is shown, so the dial is built with it.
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

    // The rows expect each touch area to grow on chosen sides only. Settings reaches 15 left and
    // 19 below but neither 15 above nor 11 right. Graph reaches above but not left, camera 19
    // right, and edit 15 left at its mid-height of 13 out of 26. Reset has no extension, so (−1,
    // 2) already misses. A disabled button answers only for its own bounds.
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
    // The row's name must be one of these keys; an unknown name would give a null button.
    platform::Button *target = buttons[button];
    target->setEnabled(enabled);
    // pointInside is asked directly, without any event, so only the button's own hit rule decides.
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
        // childAt picks the topmost widget under the window point, and the click is sent in that
        // widget's coordinates; the spy shows whether it ended as a click of settings.
        QWidget *target = shown.window.childAt(point.toPoint());
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, {},
                              target->mapFrom(&shown.window, point.toPoint()));
    };
    // 15 points left of the frame at mid-height: a click; 15 above: none.
    clickAt(frameCorner + QPointF(-15, 14));
    QCOMPARE(clicked.count(), 1);
    clickAt(frameCorner + QPointF(14, -15));
    // Still 1: the point above the frame produced no second click.
    QCOMPARE(clicked.count(), 1);
}

void TestMainScreenLayout::seaSourceText_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("name");
    // Codes 0 to 2 name the three services; the unknown code 7 falls back to the Yahoo name.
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
    // Once a sea-level reading arrives, the text names the service chosen in the settings.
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
    // A fixed clock keeps reading timestamps, and any time shown, the same on every run.
    platform::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    shown.location->deliverAuthorizationStatus(platform::LocationManager::AuthorizedWhenInUse);
    // 90.12 shows as 901.20 in the default unit: ten times the value, with two decimals.
    screen->setSample(90.12, 12.5);
    // The fix's altitude of 950 becomes the GPS marker's label, 950.00.
    shown.location->deliverLocations({fixAt(platform::Clock::now(), 950, 30, 40)});
    screen->seaLevelReturnedBarometerReading(PressureItem(101.8, platform::Clock::now()));
    MainScreenApp::delegate().currentSettings().altitudeRelativeBase = QStringLiteral("100");
    screen->updateUI();
    shown.finishAnimations();
    const QImage image = shown.render();
    platform::Clock::reset();

    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    // The file name takes the part between '=' and '@': "--screen=375x667@2:phone" gives
    // "375x667".
    const QString size = option.section('=', 1).section('@', 0, 0);
    QVERIFY(image.save(folder + "/mainscreen_" + size + ".png"));
    // The readings arrived: the numbers no longer read 0.
    QCOMPARE(screen->airPressureLabel()->text(), "901.20");
    QCOMPARE(screen->graphAltitude()->valueLabelSx()->text(), "950.00");
}

void TestMainScreenLayout::smallScreensShowTheWholeApp_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSizeF>("physicalMm");
    QTest::addColumn<QMargins>("decorations");
    QTest::addColumn<QString>("name");
    const QMargins titleBar(1, 30, 1, 1);
    // An 1100-pixel-high display at scale 2 is 550 points high, less its panel.
    QTest::newRow("desktop at scale 2")
        << QRect(0, 0, 960, 523) << QSizeF(600, 340) << titleBar << "scale2-desktop";
    QTest::newRow("phone reported desktop-sized")
        << QRect(0, 0, 360, 720) << QSizeF(190, 381) << QMargins() << "scale2-phone-360x720";
    // A 1440x720 display at scale 2 with a 40-pixel panel: 340 points under the panel.
    QTest::newRow("short desktop")
        << QRect(0, 20, 720, 340) << QSizeF(310, 174) << titleBar << "short_window";
    QTest::newRow("phone in landscape")
        << QRect(0, 0, 720, 360) << QSizeF(150, 75) << QMargins() << "phone_landscape";
}

// Every control of the main screen, and every screen it opens, can be seen: at once, or
// scrolled to where the window is lower than they are laid out for.
void TestMainScreenLayout::smallScreensShowTheWholeApp()
{
    QFETCH(QRect, available);
    QFETCH(QSizeF, physicalMm);
    QFETCH(QMargins, decorations);
    QFETCH(QString, name);
    // fitFor turns the available area and the physical size into the bounds to lay out for, and
    // into whether the window fills the screen. The app is then reset to a screen of exactly those
    // bounds at scale 2.
    const platform::Screen::Fit fit = platform::Screen::fitFor(QSizeF(available.size()), physicalMm,
                                                               platform::Screen::kAssumedFrame);
    m_app->reset(
        QStringLiteral("--screen=%1x%2@2").arg(fit.bounds.width()).arg(fit.bounds.height()), true);
    platform::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    // Where the main screen's corner stands in a widget (frames are in its coordinates).
    auto screenOrigin = [screen](const QWidget *widget) {
        return QPointF(screen->mapTo(widget->window(), QPoint()) -
                       widget->mapTo(widget->window(), QPoint()));
    };
    // The window is placed in the available area with room left for the decorations; fillsScreen
    // comes from the fit.
    shown.window.placeIn(available, decorations, fit.fillsScreen);
    platform::WindowFrame *frame = shown.window.frame();
    // The frame and the decorations lie on the area (the test platform then adds its own).
    QVERIFY(available.contains(frame->geometry().marginsAdded(decorations)));
    frame->show();
    // Waiting for exposure lets sizes and the scroll bar's range settle before anything is
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    shown.location->deliverAuthorizationStatus(platform::LocationManager::AuthorizedWhenInUse);
    screen->setSample(90.12, 12.5);
    shown.location->deliverLocations({fixAt(platform::Clock::now(), 950, 30, 40)});
    screen->updateUI();
    shown.finishAnimations();

    // The screens keep the size they are laid out for.
    QCOMPARE(QSizeF(shown.window.size()), fit.bounds);
    // Buttons by their drawn frames (their touch areas may reach a little beyond), in view
    // at the top and at the foot.
    auto inView = [frame, &screenOrigin](const QRectF &drawn) {
        const QPointF origin = screenOrigin(frame->viewport());
        return QRectF(frame->viewport()->rect()).contains(drawn.translated(origin));
    };
    for (platform::Button *top : {screen->btnSettings(), screen->btnGraph(), screen->btnCamera()})
        QVERIFY(inView(top->frame()));
    QScrollBar *scroll = frame->verticalScrollBar();
    // Scrolling to the maximum brings the foot of the screen into the viewport, where the
    // relative-altitude controls must then appear.
    scroll->setValue(scroll->maximum());
    QVERIFY(inView(screen->btnResetRelativealtitude()->frame()));
    QVERIFY(inView(screen->btnEditRelativealtitude()->frame()));
    QVERIFY(inView(screen->valueRelativeAltitudeLabel()->frame()));
    auto frameImage = [frame] {
        // Rendered at twice its size on black, so the saved picture shows just what the frame
        // shows, scroll position included.
        QImage image(frame->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::black);
        QPainter painter(&image);
        frame->render(&painter);
        return image;
    };
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    QVERIFY(frameImage().save(folder + "/mainscreen_" + name + ".png"));

    // The history opens over the whole window at its size, not the frame's, and scrolls
    // with it.
    screen->openGraph();
    // Processes events until the history is presented and the main screen is hidden.
    QTRY_VERIFY(screen->presentedViewController() && screen->isHidden());
    QCOMPARE(screen->presentedViewController()->geometry(), shown.window.rect());
    // The history scrolls in the same frame, so the same scroll bar is pushed to its end before
    // the second picture.
    scroll->setValue(scroll->maximum());
    QVERIFY(frameImage().save(folder + "/history_" + name + ".png"));
    screen->dismissViewController(false);
    platform::Clock::reset();
}

namespace {
// Distance of each pixel painted in `image` (at `scale` pixels per point, its corner at
// `origin` in the main view) from `centre`; the nearest and the farthest.
struct Reach
{
    // nearest starts at the largest qreal so the first painted pixel sets it; an image with
    // nothing painted leaves nearest at that value and farthest at 0.
    qreal nearest = std::numeric_limits<qreal>::max();
    qreal farthest = 0;
};

Reach paintedReach(const QImage &image, qreal scale, const QPointF &origin, const QPointF &centre)
{
    Reach reach;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Only fully transparent pixels are skipped, so faint antialiased edges count as
            // painted.
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            // The pixel's corner farthest from (or nearest to) the centre.
            for (const QPointF corner :
                 {QPointF(x, y), QPointF(x + 1, y), QPointF(x, y + 1), QPointF(x + 1, y + 1)}) {
                // Pixel corners are divided by the scale to give points, then offset into the main
                // view. At scale 2, pixel (10, 4) of an image whose corner is at (45, 30) has its
                // top-left corner at (50, 32).
                const qreal distance = QLineF(centre, origin + corner / scale).length();
                reach.nearest = qMin(reach.nearest, distance);
                reach.farthest = qMax(reach.farthest, distance);
            }
        }
    return reach;
}

QImage renderedAlone(QWidget *widget, qreal scale)
{
    // The image has scale pixels per point and starts fully transparent, so only what the widget
    // paints gets any alpha.
    QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    // With DrawChildren alone the background isn't filled, so a label leaves alpha only where its
    // text is drawn.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

void TestMainScreenLayout::sourceLinesStayInsideTheScale_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("language");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("screenshot");
    // 3 sizes × 2 languages × 2 scales make 12 rows, named like "320x480 it @2"; only that row
    // also saves a screenshot.
    for (const char *size : {"320x480", "320x568", "375x667"})
        for (const char *language : {"en", "it"})
            for (const qreal scale : {1.0, 2.0}) {
                const QString screen = QString::fromLatin1(size);
                const bool shown =
                    screen == u"320x480" && language == QByteArray("it") && scale == 2.0;
                QTest::addRow("%s %s @%g", size, language, scale)
                    << QStringLiteral("--screen=%1@%2:phone").arg(screen).arg(scale)
                    << QString::fromLatin1(language) << scale
                    << (shown ? QStringLiteral("mainscreen_320_it.png") : QString());
            }
}

// Every pixel of either source line, whatever text it shows, lies nearer the gauge's
// centre than any pixel of the scale's ticks and numbers.
void TestMainScreenLayout::sourceLinesStayInsideTheScale()
{
    QFETCH(QString, option);
    QFETCH(QString, language);
    QFETCH(qreal, scale);
    QFETCH(QString, screenshot);
    // The scope guard puts English back even when a QVERIFY fails and returns early, so later
    // tests are not left in another language.
    platform::Localization::install(QLocale(language));
    auto english = qScopeGuard([] { platform::Localization::install(QLocale(QLocale::English)); });
    m_app->reset(option, true);
    ShownMainScreen shown;
    ViewController *screen = shown.screen;
    const ArcDialView *gauge = screen->graphPressure();
    const QRectF gaugeFrame(gauge->geometry());
    const QPointF centre = gaugeFrame.center();
    // The dial's background is rendered alone at the row's scale, at the gauge's position; its
    // painted pixel nearest the centre bounds the scale's ticks and numbers.
    const Reach scaleReach = paintedReach(gauge->renderBackground(gaugeFrame.size(), scale), scale,
                                          gaugeFrame.topLeft(), centre);
    QVERIFY(scaleReach.nearest > gaugeFrame.width() / 4); // the dial drew its scale

    const QStringList texts{
        platform::Localization::localized("txtPressureSourceDevice"),
        platform::Localization::localized("txtPressureSourceService"),
        platform::Localization::localized("seaSourceStandard"),
        platform::Format::string(platform::Localization::localized("seaSourceLabel"),
                                 {QStringLiteral("World Weather Online")}),
        // Any text at all, such as a notice of a barometer that stopped answering.
        QStringLiteral("Il barometro non risponde più: l'ultima lettura ha più di cinque "
                       "minuti, la pressione viene dalle previsioni meteo")};
    for (platform::Label *line : {screen->pressureSourceLabel(), screen->airPressureSeaSource()}) {
        // Each line is shown first, so both are painted even on screens that hide one of them, as
        // seaLevelDisplay shows they can.
        line->show();
        for (const QString &text : texts) {
            line->setText(text);
            const Reach textReach =
                paintedReach(renderedAlone(line, scale), scale,
                             QPointF(line->mapTo(screen, QPoint(0, 0))), centre);
            // The comparison is strict: a text pixel as far out as the scale's nearest pixel
            // fails.
            QVERIFY2(textReach.farthest < scaleReach.nearest,
                     qPrintable(QStringLiteral("\"%1\" reaches %2 from the centre, the scale %3")
                                    .arg(text)
                                    .arg(textReach.farthest)
                                    .arg(scaleReach.nearest)));
        }
    }
    // Rows without a screenshot name end here.
    if (screenshot.isEmpty())
        return;
    // As a user sees it: the standard sea level, and the sea level's texts shown.
    screen->pressureSourceLabel()->setText(
        platform::Localization::localized("txtPressureSourceDevice"));
    screen->airPressureSeaSource()->setText(platform::Localization::localized("seaSourceStandard"));
    // The texts are set first, then a sample and updateUI, so the saved picture shows readings
    // rather than zeros.
    screen->updateSeaLevelUI();
    screen->setSample(90.12, 12.5);
    screen->updateUI();
    shown.finishAnimations();
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    QVERIFY(shown.render().save(folder + u'/' + screenshot));
}

QTEST_MAIN(TestMainScreenLayout)
#include "tst_mainscreenlayout.moc"
