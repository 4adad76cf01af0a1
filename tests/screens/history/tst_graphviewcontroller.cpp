/*
 * Drives the history screen, GraphViewController, through the shared fixture. Rows are written to
 * the store, the screen is opened or presented in a test window, and then its charts, legends,
 * no-data labels, poll timer, bar items and delete alert are checked. A poll tick (updateGrafico)
 * and Refresh both count the absolute-pressure rows in the window, and they rebuild the charts
 * only when that count grows past dataCountPrecedente. For that reason, several tests watch a
 * chart pointer turn null. Deleting the history goes through a confirming alert and a delayed save
 * on the root screen, and the last two tests write screenshots.
 */
#include "HistoryScreenFixture.h"

#include "screens/history/ChartContentView.h"
#include "screens/history/ChartLegendView.h"
#include "screens/history/DDChartView.h"
#include "screens/history/FittedText.h"
#include "screens/history/GraphViewController.h"

#include "AppDelegate.h"
#include "TestHome.h"
#include "Theme.h"

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/BarButtonItem.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/LocationManager.h"
#include "platform/ManagedObjectContext.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"

#include <QGesture>
#include <QGestureRecognizer>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace HistoryScreenTimes;
using platform::Clock;

namespace {

// The four store entities the screen reads; noDataHalves and deleteAllAsksFirst use the full set.
const QStringList kEntities{"AltitudeAir", "AltitudeGPS", "PressureAbsolute", "PressureSea"};

QStringList s_logLines;
// Collects every message while it is installed, so a test can count how often a given text was
// logged.
void collectLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_logLines.append(message);
}

} // namespace

class TestGraphViewController : public QObject, public HistoryScreenFixture
{
    Q_OBJECT
private slots:
    // setUpCase runs once, while setUp and tearDown run around every test function and every data
    // row.
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void layoutFollowsTheWindow_data();
    void layoutFollowsTheWindow();
    void pressureChartDrawsSeaLevelUnderAbsolute();
    void altitudeChartFollowsFeet();
    void windowIsAfterTheStartOldestFirst();
    void noDataHalves_data();
    void noDataHalves();
    void noDataTextsFollowTheSources_data();
    void noDataTextsFollowTheSources();
    void pollReloadsOnlyForNewAbsolutePressure();
    void failedCountIsNoChangeLoggedOnce();
    void pollStopsWithTheScreen();
    void barItems();
    void deleteAllAsksFirst();
    void doneClosesTheScreen();
    void chartScrollersGoWithTheirCharts();
    void screenshots();
    void screenshotWithoutSeaLevel();

private:
    // openAlert runs the screen's clean action and returns the alert it raised; fillBarometerOnly
    // writes a barometer-only history.
    platform::AlertView *openAlert();
    void fillBarometerOnly(double hours);
};

void TestGraphViewController::pressureChartDrawsSeaLevelUnderAbsolute()
{
    makeWindow(QSize(375, 667));
    // Two hours of rows. In the pressure chart's points, index 0 is sea level and index 1 is
    // absolute pressure, the order in which they are painted.
    HistoryRows::fill(delegate(), kEnd, 2, true, false);
    GraphViewController *screen = openScreen();
    const DDChartView *chart = screen->chartPressure();
    const ChartLayout &layout = chart->layout();
    QCOMPARE(layout.points.size(), 2);
    const int height = chart->scrollGrafico()->height();
    // The content is painted at its full scroll width, so points in content coordinates map
    // straight to pixels.
    QImage image(ChartGeometry::kContentWidth, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        chart->content()->paint(painter, image.rect());
    }
    // A point from the middle of the series, away from the window's edges; both series have a
    // point at that index here.
    const int middle = int(layout.points[0].size() / 2);
    const QPointF sea = layout.points[0][middle];
    const QPointF absolute = layout.points[1][middle];
    // Sea level first, higher up, in its colour; absolute pressure after it, in the theme's.
    QVERIFY(sea.y() < absolute.y());
    QCOMPARE(image.pixelColor(sea.toPoint()).rgb(), Theme::seaLevelColor().rgb());
    QCOMPARE(image.pixelColor(absolute.toPoint()).rgb(), Theme::themeColor().rgb());

    // Between the two lines only the sea-level area lies: its alpha fades from 0.6 at the
    // top of the content to 0.1 at its bottom edge.
    const int x = int((sea.x() + layout.points[0][middle + 1].x()) / 2);
    for (const int y : {int(sea.y()) + 4, int(absolute.y()) - 4}) {
        // The expected alpha is taken at the pixel's centre. For y = 0 it is 0.6 - 0.5 × 0.5 /
        // height, close to 0.6, and it falls to 0.1 at the content's bottom.
        const qreal expected = 0.6 - 0.5 * (y + 0.5) / height;
        const qreal alpha = image.pixelColor(x, y).alphaF();
        QVERIFY2(
            qAbs(alpha - expected) < 0.03,
            qPrintable(QStringLiteral("alpha %1 at y %2, not %3").arg(alpha).arg(y).arg(expected)));
    }
}

void TestGraphViewController::altitudeChartFollowsFeet()
{
    // Feet are set before the screen opens and switched back to metres afterwards. The chart still
    // shows feet, so it keeps the unit it was built with.
    delegate()->currentSettings().altitudeUnit = AltitudeUnitFeet;
    makeWindow(QSize(375, 667));
    HistoryRows::fill(delegate(), kEnd, 2, false, true);
    GraphViewController *screen = openScreen();
    const DDChartView *chart = screen->chartAltitude();
    // The highest reading in feet across both altitude series.
    double highest = 0;
    for (const auto *series : {&screen->arrayAirAltitude(), &screen->arrayGPSAltitude()})
        for (const AltitudeItem &item : *series)
            highest = qMax(highest, item.getAltitudeFromUnit(AltitudeUnitFeet));
    delegate()->currentSettings().altitudeUnit = AltitudeUnitMeter;
    QCOMPARE(chart->unitText(), QStringLiteral("(ft)"));
    // The top of the value axis: the highest reading in feet plus the 60-foot margin.
    QCOMPARE(chart->layout().M, highest + 60);
    QCOMPARE(chart->valueLabels().first(), ChartGeometry::valueLabelText(highest + 60));
}

void TestGraphViewController::layoutFollowsTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("H");
    QTest::addColumn<qreal>("h");
    QTest::addColumn<qreal>("chartHeight");
    // The screen fills the window under the 44-point bar, down to the window's bottom edge.
    QTest::newRow("480 points high") << QSize(320, 480) << 436.0 << 408.0 << 119.0;
    QTest::newRow("667 points high") << QSize(375, 667) << 623.0 << 595.0 << 212.5;
}

void TestGraphViewController::layoutFollowsTheWindow()
{
    QFETCH(QSize, window);
    QFETCH(qreal, H);
    QFETCH(qreal, h);
    QFETCH(qreal, chartHeight);
    makeWindow(window);
    HistoryRows::fill(delegate(), kEnd, 1);
    GraphViewController *screen = openScreen();
    const qreal W = window.width();
    QCOMPARE(screen->height(), int(H));
    // heighViewNoInfo is h, the height both chart halves share above the info line.
    QCOMPARE(screen->heighViewNoInfo(), h);
    QCOMPARE(screen->chartPressure()->frame(), QRectF(0, 50, W - 20, chartHeight));
    QCOMPARE(screen->chartAltitude()->frame(), QRectF(0, h / 2 + 50, W - 20, chartHeight));
    // Each chart ends where its legend row begins; the info text begins at h.
    QCOMPARE(screen->legendPressure()->frame(), QRectF(40, h / 2 - 35, W - 40, 35));
    QCOMPARE(screen->legendAltitude()->frame(), QRectF(40, h - 35, W - 40, 35));
    // The info line starts at h and is 23 high, so it ends 5 points above H.
    QCOMPARE(screen->infoLabel()->frame(), QRectF(10, h, W - 20, 23));
    QCOMPARE(screen->noLabelAltitude()->frame(), QRectF(10, h / 2 + 50, W - 20, chartHeight));
    QCOMPARE(screen->infoLabel()->text(),
             "A reading is recorded every 2 minutes while the app is open and kept for 2 days; "
             "the charts show the last 12 hours.");
    QCOMPARE(screen->title(), QStringLiteral("History"));
}

// Rows are inserted out of order and on the window's edges. The row exactly at kStart and the one
// an hour before it stay out, the row after kEnd comes in, and the array comes back oldest first.
void TestGraphViewController::windowIsAfterTheStartOldestFirst()
{
    insert("PressureAbsolute", kStart, 90);            // exactly at the start: out
    insert("PressureAbsolute", kEnd.addSecs(600), 94); // after the end: no upper bound
    insert("PressureAbsolute", kStart.addSecs(1), 91);
    insert("PressureAbsolute", kEnd, 93);
    insert("PressureAbsolute", kStart.addSecs(-3600), 89);
    GraphViewController *screen = openScreen();
    QCOMPARE(screen->startDate(), kStart);
    QCOMPARE(screen->endDate(), kEnd);
    QList<double> values;
    for (const PressureItem &item : screen->arrayPressure())
        values << item.pressure();
    QCOMPARE(values, QList<double>({91, 93, 94}));
    // The count used by the poll sees the same three rows that the screen shows.
    QCOMPARE(screen->getDataCountFromCoreData("PressureAbsolute"), std::optional<qint64>(3));
}

void TestGraphViewController::noDataHalves_data()
{
    QTest::addColumn<QStringList>("entities");
    QTest::addColumn<bool>("pressureChart");
    QTest::addColumn<bool>("altitudeChart");
    QTest::newRow("all four kinds") << kEntities << true << true;
    QTest::newRow("nothing") << QStringList() << false << false;
    QTest::newRow("pressure only")
        << QStringList{"PressureAbsolute", "PressureSea"} << true << false;
    QTest::newRow("altitude only") << QStringList{"AltitudeAir", "AltitudeGPS"} << false << true;
    QTest::newRow("one series of each half")
        << QStringList{"PressureSea", "AltitudeGPS"} << true << true;
}

void TestGraphViewController::noDataHalves()
{
    QFETCH(QStringList, entities);
    QFETCH(bool, pressureChart);
    QFETCH(bool, altitudeChart);
    // Pressure rows store 101.3, which the chart shows as 1013; altitude rows store 300.
    for (const QString &entity : entities)
        insert(entity, kEnd.addSecs(-3600), entity.startsWith(u"Pressure") ? 101.3 : 300);
    GraphViewController *screen = openScreen();
    // A half with no rows has no chart at all, a hidden legend and its no-data label in place.
    QCOMPARE(bool(screen->chartPressure()), pressureChart);
    QCOMPARE(screen->legendPressure()->isVisibleTo(screen), pressureChart);
    QCOMPARE(screen->noLabelPressure()->isVisibleTo(screen), !pressureChart);
    QCOMPARE(bool(screen->chartAltitude()), altitudeChart);
    QCOMPARE(screen->legendAltitude()->isVisibleTo(screen), altitudeChart);
    QCOMPARE(screen->noLabelAltitude()->isVisibleTo(screen), !altitudeChart);
    // A half with one empty series still charts; its range is the other series' alone.
    if (entities.size() == 2 && pressureChart && altitudeChart) {
        // Only PressureSea and AltitudeGPS rows exist, so each N is the single reading less the
        // margin of 50 or 20.
        QCOMPARE(screen->chartPressure()->layout().N, 1013.0 - 50);
        QCOMPARE(screen->chartAltitude()->layout().N, 300.0 - 20);
    }
}

void TestGraphViewController::noDataTextsFollowTheSources_data()
{
    QTest::addColumn<bool>("barometer");
    // In the rows, pressure is promised with a barometer, with a typed sea level, or with an
    // authorised position together with a weather key. Altitude is promised with a barometer or
    // with an authorised position. A key without an authorised position promises nothing.
    QTest::addColumn<int>("position"); // a location manager's status; -1: none at all
    QTest::addColumn<QString>("owmKey");
    QTest::addColumn<QString>("typedSeaLevel");
    QTest::addColumn<bool>("pressurePromised");
    QTest::addColumn<bool>("altitudePromised");

    using LM = platform::LocationManager;
    QTest::newRow("no source at all") << false << -1 << ""
                                      << "" << false << false;
    QTest::newRow("barometer") << true << -1 << ""
                               << "" << true << true;
    QTest::newRow("position, no weather key") << false << int(LM::AuthorizedWhenInUse) << ""
                                              << "" << false << true;
    QTest::newRow("position and a weather key") << false << int(LM::AuthorizedWhenInUse) << "k"
                                                << "" << true << true;
    QTest::newRow("weather key, position service silent") << false << int(LM::NotDetermined) << "k"
                                                          << "" << false << false;
    QTest::newRow("weather key, no position source") << false << int(LM::Restricted) << "k"
                                                     << "" << false << false;
    QTest::newRow("position refused") << false << int(LM::Denied) << "k"
                                      << "" << false << false;
    QTest::newRow("typed sea level") << false << -1 << ""
                                     << "1013" << true << false;
}

void TestGraphViewController::noDataTextsFollowTheSources()
{
    QFETCH(bool, barometer);
    QFETCH(int, position);
    QFETCH(QString, owmKey);
    QFETCH(QString, typedSeaLevel);
    QFETCH(bool, pressurePromised);
    QFETCH(bool, altitudePromised);
    delegate()->altimeterIsSupoorted = barometer;
    delegate()->currentSettings().seaLevelPressure = typedSeaLevel;
    qputenv("VINDEMARK_OWM_API_KEY", owmKey.toUtf8());
    // The manager is a child of the root screen. For -1 it is deleted again, so no location
    // manager exists when the screen opens.
    auto *manager = new StatusOnlyManager(m_root);
    if (position >= 0)
        manager->setStatus(position);
    else
        delete manager;

    GraphViewController *screen = openScreen();
    // The key is removed once the screen has opened, so it does not reach later test functions.
    qunsetenv("VINDEMARK_OWM_API_KEY");
    const QString pressureNone = "No pressure readings in the last 12 hours. None can be "
                                 "recorded now: there is no barometer, and no weather service "
                                 "that can answer.";
    const QString altitudeNone = "No altitude readings in the last 12 hours. None can be "
                                 "recorded now: there is no barometer and no position.";
    QVERIFY(screen->noLabelPressure()->isVisibleTo(screen));
    if (pressurePromised)
        QVERIFY(screen->noLabelPressure()->text().contains("the first reading is recorded within "
                                                           "7 seconds"));
    else
        QCOMPARE(screen->noLabelPressure()->text(), pressureNone);
    if (altitudePromised)
        QVERIFY(screen->noLabelAltitude()->text().contains("within 7 seconds"));
    else
        QCOMPARE(screen->noLabelAltitude()->text(), altitudeNone);

    // A position source that starts answering later counts from the next poll on.
    if (!altitudePromised) {
        // When no manager is left, a new one is made here; either way, the status turns to
        // authorised before the next tick.
        if (position < 0)
            manager = new StatusOnlyManager(m_root);
        manager->setStatus(platform::LocationManager::AuthorizedWhenInUse);
        // The next poll reads the sources again and switches the altitude text to the promise.
        screen->updateGrafico();
        QVERIFY(screen->noLabelAltitude()->text().contains("within 7 seconds"));
    }
}

void TestGraphViewController::pollReloadsOnlyForNewAbsolutePressure()
{
    insert("PressureAbsolute", kEnd.addSecs(-600), 96);
    GraphViewController *screen = openScreen();
    // The poll timer repeats every kPollIntervalMs, and the stored count is 0 before any tick.
    QVERIFY(screen->timerUpdate());
    QCOMPARE(screen->timerUpdate()->interval(), GraphViewController::kPollIntervalMs);
    QVERIFY(!screen->timerUpdate()->isSingleShot());
    QCOMPARE(screen->dataCountPrecedente(), 0);

    // The first tick reloads whenever the window holds an absolute-pressure row.
    QPointer<DDChartView> chart = screen->chartPressure();
    screen->updateGrafico();
    QVERIFY(!chart);
    QCOMPARE(screen->dataCountPrecedente(), 1);

    // New rows of the other kinds alone never reload.
    chart = screen->chartPressure();
    for (const QString &entity : QStringList{"PressureSea", "AltitudeAir", "AltitudeGPS"})
        insert(entity, kEnd.addSecs(-300), 100);
    screen->updateGrafico();
    QCOMPARE(screen->chartPressure(), chart.data());
    // Altitude rows were added but no reload happened, so the altitude half still has no chart.
    QVERIFY(!screen->chartAltitude());

    // Refresh with nothing new only counts.
    screen->refresh();
    QCOMPARE(screen->chartPressure(), chart.data());
    // Refresh did not read the store again: the sea-level row inserted above is still missing from
    // the array.
    QCOMPARE(screen->arraySeaPressure().size(), 0);

    // A new absolute-pressure row: the next tick reads everything again.
    insert("PressureAbsolute", kEnd.addSecs(-120), 96.1);
    Clock::advance(7);
    screen->updateGrafico();
    QVERIFY(!chart);
    QCOMPARE(screen->dataCountPrecedente(), 2);
    // The reload reads all four kinds, so the earlier sea-level row now shows and the altitude
    // half gets a chart.
    QCOMPARE(screen->arraySeaPressure().size(), 1);
    QVERIFY(screen->chartAltitude());
    chart = screen->chartPressure();
    insert("PressureAbsolute", kEnd.addSecs(-60), 96.2);
    // Refresh also reloads when the count grows, here from 2 to 3.
    screen->refresh();
    QVERIFY(!chart);
    QCOMPARE(screen->dataCountPrecedente(), 3);
}

void TestGraphViewController::failedCountIsNoChangeLoggedOnce()
{
    // A file where the store's folder should be: the store cannot open.
    QDir().mkpath(m_home.path("data"));
    // mkpath makes the parent folder; the file then takes the exact path of the documents
    // directory.
    QFile blocker(AppDelegate::applicationDocumentsDirectory());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    s_logLines.clear();
    // The previous handler is restored before the checks, so a failing check prints as usual.
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    GraphViewController *screen = openScreen();
    for (int tick = 0; tick < 3; ++tick)
        screen->updateGrafico();
    screen->refresh();
    qInstallMessageHandler(previous);
    // Three ticks and a refresh all run while the store cannot open, yet the message appears once.
    QCOMPARE(s_logLines.filter("could not count").size(), 1);
    QVERIFY(screen->noLabelPressure()->isVisibleTo(screen));
    QVERIFY(screen->noLabelAltitude()->isVisibleTo(screen));
    // A failed count counts as no change: the stored count stays 0 and nothing is charted.
    QCOMPARE(screen->dataCountPrecedente(), 0);
}

void TestGraphViewController::pollStopsWithTheScreen()
{
    GraphViewController *screen = openScreen();
    QPointer<QTimer> timer = screen->timerUpdate();
    QVERIFY(timer && timer->isActive());
    // The timer belongs to the screen and holds nothing else alive.
    QCOMPARE(timer->parent(), screen);
    // Deleting the screen deletes the timer with it, as the QPointer shows.
    delete screen;
    QVERIFY(!timer);

    screen = openScreen();
    // After closeNav the screen no longer holds a poll timer.
    screen->closeNav();
    QVERIFY(!screen->timerUpdate());
}

void TestGraphViewController::barItems()
{
    using SystemItem = platform::BarButtonItem::SystemItem;
    GraphViewController *screen = openScreen();
    platform::NavigationItem *item = platform::NavigationItem::of(screen);
    const QList<platform::BarButtonItem *> left = item->leftBarButtonItems();
    QCOMPARE(left.size(), 2);
    QCOMPARE(left[0]->systemItem(), SystemItem::Refresh);
    QCOMPARE(left[1]->systemItem(), SystemItem::Trash);
    QCOMPARE(item->rightBarButtonItems().size(), 1);
    QCOMPARE(item->rightBarButtonItem()->systemItem(), SystemItem::Done);

    // Refresh takes the same count as the poll, and reloads when it grew.
    insert("PressureAbsolute", kEnd.addSecs(-60), 96);
    // Triggering the Refresh item runs the same count as a poll tick; it goes from 0 to 1 here, so
    // the pressure chart is built.
    left[0]->trigger();
    QCOMPARE(screen->dataCountPrecedente(), 1);
    QVERIFY(screen->chartPressure());
}

platform::AlertView *TestGraphViewController::openAlert()
{
    // clean is the Trash action and shows the confirming alert in the window. The function returns
    // null unless there is exactly one alert, so a test also sees when alerts stack up.
    m_screen->clean();
    const QList<platform::AlertView *> alerts = m_window->findChildren<platform::AlertView *>();
    return alerts.size() == 1 ? alerts.first() : nullptr;
}

void TestGraphViewController::deleteAllAsksFirst()
{
    HistoryRows::fill(delegate(), kEnd, 2);
    GraphViewController *screen = openScreen();
    // An explicit tick first, so both charts exist before anything is deleted.
    screen->updateGrafico();
    QVERIFY(screen->chartPressure() && screen->chartAltitude());
    // The row count before the alert, compared after the two non-deleting answers.
    const qint64 rows = storeCount("PressureAbsolute");

    platform::AlertView *alert = openAlert();
    QVERIFY(alert);
    // The tag lets the screen tell its own alert's answer from another alert's; the second alert
    // below uses the next tag to check this.
    QCOMPARE(alert->tag(), GraphViewController::kCleanAlertTag);
    QCOMPARE(alert->title(), QStringLiteral("Delete history"));
    QCOMPARE(alert->cancelButtonIndex(), 0);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("Cancel"));
    QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("Delete"));
    // Cancel, or the same answer to another alert: nothing changes.
    alert->dismissWithClickedButtonIndex(0);
    QTRY_VERIFY(m_window->findChildren<platform::AlertView *>().isEmpty());
    // An unrelated alert answered with button 1, the same index as Delete.
    auto *other = new platform::AlertView("Other", "", screen, "No", {"Yes"});
    other->setTag(GraphViewController::kCleanAlertTag + 1);
    other->showInView(screen);
    other->dismissWithClickedButtonIndex(1);
    QTRY_VERIFY(m_window->findChildren<platform::AlertView *>().isEmpty());
    QCOMPARE(storeCount("PressureAbsolute"), rows);
    QVERIFY(screen->chartPressure());
    // Neither answer scheduled a delayed save.
    QVERIFY(m_root->findChildren<QTimer *>().isEmpty());

    // Confirm: every row goes, both halves say so at once.
    alert = openAlert();
    QVERIFY(alert);
    // Clicks the Delete button itself.
    alert->buttonAt(1)->click();
    for (const QString &entity : kEntities)
        QCOMPARE(storeCount(entity), 0);
    QVERIFY(!screen->chartPressure() && !screen->chartAltitude());
    QVERIFY(screen->noLabelPressure()->isVisibleTo(screen));
    QVERIFY(screen->noLabelAltitude()->isVisibleTo(screen));
    QCOMPARE(screen->dataCountPrecedente(), 0);

    // The main screen writes fresh rows 7 seconds later, pressure first.
    const QList<QTimer *> writes = m_root->findChildren<QTimer *>();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first()->interval(), GraphViewController::kSaveDelayMs);
    QVERIFY(writes.first()->isSingleShot());
    QVERIFY(m_root->calls.isEmpty());
    writes.first()->start(0); // the 7 seconds pass
    // QTRY_COMPARE waits for the timer to fire; the root records the pressure save before the
    // altitude save.
    QTRY_COMPARE(m_root->calls, QStringList({"saveAppPressureData", "saveAppAltitudeData"}));

    // The next tick finds the fresh absolute-pressure row and charts it.
    screen->updateGrafico();
    QVERIFY(screen->chartPressure());
    QCOMPARE(screen->arrayPressure().size(), 1);
}

void TestGraphViewController::doneClosesTheScreen()
{
    HistoryRows::fill(delegate(), kEnd, 1);
    presentScreen();
    GraphViewController *screen = m_screen;
    // The presented screen starts polling.
    QVERIFY(screen->timerUpdate());
    // The bar shows both left items, Refresh then Trash.
    platform::NavigationBar *bar = platform::NavigationController::of(screen)->navigationBar();
    const auto left = platform::NavigationItem::of(screen)->leftBarButtonItems();
    QVERIFY(bar->buttonFor(left[0]) && bar->buttonFor(left[1]));
    QVERIFY(bar->buttonFor(left[0])->x() < bar->buttonFor(left[1])->x());
    // Done stops the poll at once, while the screen goes away later, so its disappearance is
    // waited for.
    platform::NavigationItem::of(screen)->rightBarButtonItem()->trigger();
    QVERIFY(!screen->timerUpdate()); // no poll from here on
    QTRY_VERIFY(!m_screen);
    // No screen stays presented on the root after the close.
    QVERIFY(!m_root->presentedViewController());
}

namespace {
// A gesture recognizer that recognizes nothing: registering one tells the next free id.
class ProbeRecognizer : public QGestureRecognizer
{
public:
    QGesture *create(QObject *) override { return new QGesture; }
    Result recognize(QGesture *, QObject *, QEvent *) override { return Ignore; }
};

// Gesture type ids are handed out in increasing order, so the id a probe gets shows how many
// recognizers were registered since the last probe. For example, if one probe got 300 and nothing
// else registered, the next probe gets 301.
Qt::GestureType nextGestureId()
{
    // Unregistered before it made any gesture, Qt lets go of it: it is ours to delete.
    auto probe = std::make_unique<ProbeRecognizer>();
    const Qt::GestureType type = QGestureRecognizer::registerRecognizer(probe.get());
    QGestureRecognizer::unregisterRecognizer(type);
    return type;
}
} // namespace

void TestGraphViewController::chartScrollersGoWithTheirCharts()
{
    HistoryRows::fill(delegate(), kEnd, 1);
    presentScreen();
    // Taken after the first presentation, so only recognizers registered later show in the final
    // comparison.
    const Qt::GestureType before = nextGestureId();
    bool firstScrollerGone = false;
    // Three visits, each building a second pressure chart and then closing the screen; every chart
    // viewport has its own QScroller.
    for (int visit = 0; visit < 3; ++visit) {
        if (!m_screen)
            presentScreen();
        QWidget *viewport = m_screen->chartPressure()->scrollGrafico()->viewport();
        QVERIFY(QScroller::hasScroller(viewport));
        // Watches the first viewport's scroller, which has to be destroyed once that chart is
        // gone.
        if (visit == 0)
            connect(QScroller::scroller(viewport), &QObject::destroyed, this,
                    [&firstScrollerGone] { firstScrollerGone = true; });
        // A new chart of the same screen, as a poll with new readings makes.
        m_screen->createGraphsPressureWithAnimation(false);
        QVERIFY(QScroller::hasScroller(m_screen->chartPressure()->scrollGrafico()->viewport()));
        // Escape closes the presented screen; the waits spin the event loop until the screen and
        // the first scroller are gone.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!m_screen);
        QTRY_VERIFY(firstScrollerGone);
    }
    // Six charts later not one more gesture recognizer was registered.
    QCOMPARE(int(nextGestureId()), int(before) + 1);
}

void TestGraphViewController::fillBarometerOnly(double hours)
{
    // A barometer at rest through a 4 hPa front, with the barometric altitude it gives
    // against the standard sea level; nothing from the web or a position source.
    platform::ManagedObjectContext *context = delegate()->managedObjectContext();
    // steps + 1 rows are written for the given hours, and the last one falls on kEnd.
    const int steps = int(hours * 3600 / HistoryRows::kStepSeconds);
    for (int i = 0; i <= steps; ++i) {
        const QDateTime date = kEnd.addSecs(-qint64(steps - i) * HistoryRows::kStepSeconds);
        // t is the hours into the span. front falls from 1 to 0 around t = hours / 2 over roughly
        // 0.3 h, so pressure drops from about 966 to about 962 hPa with a 0.15 hPa ripple.
        const double t = hours * i / steps;
        const double front = 0.5 - 0.5 * std::tanh((t - hours / 2) / 0.3);
        const double hPa = 962 + 4 * front + 0.15 * std::sin(i * 0.7);
        // The value is stored divided by ten, as the noDataHalves rows store 101.3 for 1013.
        HistoryRows::insert(context, "PressureAbsolute", date, hPa / 10);
        // The barometric altitude against 1013.25 hPa, about 401 m at 966 hPa and about 436 m at
        // 962 hPa.
        HistoryRows::insert(context, "AltitudeAir", date,
                            44330.8 * (1 - std::pow(hPa / 1013.25, 0.190263)));
    }
    // One save for all the rows, after the loop.
    QVERIFY(context->save());
}

void TestGraphViewController::screenshots()
{
    // Fourteen hours of rows: the first two lie before the window.
    HistoryRows::fill(delegate(), kEnd, 14);
    presentScreen();
    QTRY_VERIFY(m_screen->chartPressure() && m_screen->chartAltitude());
    // Presented under its bar, the screen reaches the window's bottom edge: no band below.
    QCOMPARE(m_screen->mapTo(m_window, QPoint(0, m_screen->height())).y(), m_window->height());
    // Scrolled to the end at once, so the screenshot shows the latest readings.
    m_screen->chartPressure()->reloadChartWithDelay(false);
    m_screen->chartAltitude()->reloadChartWithDelay(false);
    QCOMPARE(m_screen->chartPressure()->contentOffset(),
             3600 - m_screen->chartPressure()->scrollGrafico()->width());
    saveScreenshot("graphviewcontroller");

    // Offset 0 shows the start of the window.
    m_screen->chartPressure()->setContentOffset(0);
    m_screen->chartAltitude()->setContentOffset(0);
    saveScreenshot("graphviewcontroller-start");

    // Removing both altitude kinds leaves the altitude half empty for the next shot.
    for (const QString &entity : QStringList{"AltitudeAir", "AltitudeGPS"})
        delegate()->deleteOldDataWithEntity(entity, 0);
    Clock::advance(60);
    // A direct reload is needed here, since a poll tick would not rebuild: no absolute-pressure
    // row was added.
    m_screen->reloadDataWithChartAnimation(false);
    saveScreenshot("graphviewcontroller-one-half-empty");

    // The delete alert is shown over the screen for the last shot.
    QVERIFY(openAlert());
    saveScreenshot("graphviewcontroller-delete-alert");
}

void TestGraphViewController::screenshotWithoutSeaLevel()
{
    fillBarometerOnly(12);
    presentScreen();
    QTRY_VERIFY(m_screen->chartPressure() && m_screen->chartAltitude());
    // No sea-level row was written, so that series is empty and the pressure range rests on the
    // barometer alone.
    QVERIFY(m_screen->arraySeaPressure().isEmpty());
    // The range is the barometer's alone: 962 to 966 hPa with the 50 hPa margin.
    const ChartLayout &layout = m_screen->chartPressure()->layout();
    // 962 - 50 = 912 and 966 + 50 = 1016 give the bounds, with room left for the ripple.
    QVERIFY(layout.N > 900 && layout.M < 1020);
    // Half an hour before the front's middle, six hours into the window.
    m_screen->chartPressure()->showFrom(kStart.addSecs(5 * 3600 + 1800));
    m_screen->chartAltitude()->showFrom(kStart.addSecs(5 * 3600 + 1800));
    saveScreenshot("history_no_sea_level");
}

QTEST_MAIN(TestGraphViewController)
#include "tst_graphviewcontroller.moc"
