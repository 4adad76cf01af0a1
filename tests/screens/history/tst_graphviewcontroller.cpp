#include "HistoryRows.h"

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
#include "platform/BarButton.h"
#include "platform/BarButtonItem.h"
#include "platform/Clock.h"
#include "platform/FocusRing.h"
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
#include <QSpontaneKeyEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <ctime>
#include <memory>

using platform::Clock;

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0, 30));
const QDateTime kEnd(QDate(2026, 12, 14), QTime(12, 0));
const QDateTime kStart(QDate(2026, 12, 14), QTime(0, 0));
const QStringList kEntities{"AltitudeAir", "AltitudeGPS", "PressureAbsolute", "PressureSea"};

QStringList s_logLines;
void collectLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_logLines.append(message);
}

} // namespace

// A location manager whose status the test sets, as a position source reports it.
class StatusOnlyManager : public platform::LocationManager
{
public:
    explicit StatusOnlyManager(QObject *parent) : platform::LocationManager(nullptr, parent) {}
    void setStatus(int status) { deliverAuthorizationStatus(status); }
};

// Stands in for the main screen at the root of the window: records the history writes it is
// asked for and, like the main screen, writes a fresh absolute-pressure row.
class RootStandIn : public platform::ScreenController
{
    Q_OBJECT
public:
    Q_INVOKABLE void saveAppPressureData()
    {
        calls << "saveAppPressureData";
        AppDelegate *delegate = AppDelegate::shared();
        HistoryRows::insert(delegate->managedObjectContext(), "PressureAbsolute", Clock::now(),
                            96.5);
        delegate->managedObjectContext()->save();
    }
    Q_INVOKABLE void saveAppAltitudeData() { calls << "saveAppAltitudeData"; }
    QStringList calls;
};

class TestGraphViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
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
    void tabFollowsTheReadingOrder();
    void keysMoveTheFocusedChart_data();
    void keysMoveTheFocusedChart();
    void verticalWheelMovesAlongTime();
    void reloadKeepsThePlace();
    void enterNeverDeletesTheHistory();
    void screenshots();
    void screenshotWithoutSeaLevel();

private:
    AppDelegate *delegate() { return static_cast<AppDelegate *>(m_app->delegate()); }
    void makeWindow(const QSize &size);
    GraphViewController *openScreen();
    void insert(const QString &entity, const QDateTime &date, double value = 1);
    qint64 storeCount(const QString &entity);
    void saveScreenshot(const QString &name);
    platform::AlertView *openAlert();
    void presentScreen();
    void fillBarometerOnly(double hours);
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    TestHome m_home;
    std::unique_ptr<platform::Application> m_app;
    QPointer<platform::Window> m_window;
    QPointer<RootStandIn> m_root;
    QPointer<GraphViewController> m_screen;
};

void TestGraphViewController::initTestCase()
{
    qputenv("TZ", "Europe/Rome");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    platform::Localization::install(QLocale(QLocale::English));
}

void TestGraphViewController::init()
{
    m_home.wipe();
    Clock::setNow(kNow);
    m_app = std::make_unique<platform::Application>(std::make_unique<AppDelegate>());
    makeWindow(QSize(375, 667));
}

void TestGraphViewController::pressureChartDrawsSeaLevelUnderAbsolute()
{
    makeWindow(QSize(375, 667));
    HistoryRows::fill(delegate(), kEnd, 2, true, false);
    GraphViewController *screen = openScreen();
    const DDChartView *chart = screen->chartPressure();
    const ChartLayout &layout = chart->layout();
    QCOMPARE(layout.points.size(), 2);
    const int height = chart->scrollGrafico()->height();
    QImage image(ChartGeometry::kContentWidth, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        chart->content()->paint(painter, image.rect());
    }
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
        const qreal expected = 0.6 - 0.5 * (y + 0.5) / height;
        const qreal alpha = image.pixelColor(x, y).alphaF();
        QVERIFY2(
            qAbs(alpha - expected) < 0.03,
            qPrintable(QStringLiteral("alpha %1 at y %2, not %3").arg(alpha).arg(y).arg(expected)));
    }
}

void TestGraphViewController::altitudeChartFollowsFeet()
{
    delegate()->currentSettings().altitudeUnit = AltitudeUnitFeet;
    makeWindow(QSize(375, 667));
    HistoryRows::fill(delegate(), kEnd, 2, false, true);
    GraphViewController *screen = openScreen();
    const DDChartView *chart = screen->chartAltitude();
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

void TestGraphViewController::cleanup()
{
    delete m_screen.data();
    m_app.reset(); // takes the window with it
    Clock::reset();
}

void TestGraphViewController::makeWindow(const QSize &size)
{
    delete m_window.data();
    m_window = new platform::Window(QRectF(QPointF(0, 0), size));
    m_root = new RootStandIn;
    m_window->setRootViewController(m_root);
    m_app->setKeyWindow(m_window);
}

GraphViewController *TestGraphViewController::openScreen()
{
    m_screen = new GraphViewController(m_window);
    m_screen->loadViewIfNeeded();
    m_screen->createGraphsPressureWithAnimation(false);
    m_screen->createGraphsAltitudeWithAnimation(false);
    return m_screen;
}

void TestGraphViewController::insert(const QString &entity, const QDateTime &date, double value)
{
    HistoryRows::insert(delegate()->managedObjectContext(), entity, date, value);
    QVERIFY(delegate()->managedObjectContext()->save());
}

qint64 TestGraphViewController::storeCount(const QString &entity)
{
    return delegate()->managedObjectContext()->count(platform::FetchRequest(entity)).value_or(-1);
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
    QCOMPARE(screen->heighViewNoInfo(), h);
    QCOMPARE(screen->chartPressure()->frame(), QRectF(0, 50, W - 20, chartHeight));
    QCOMPARE(screen->chartAltitude()->frame(), QRectF(0, h / 2 + 50, W - 20, chartHeight));
    // Each chart ends where its legend row begins; the info text begins at h.
    QCOMPARE(screen->legendPressure()->frame(), QRectF(40, h / 2 - 35, W - 40, 35));
    QCOMPARE(screen->legendAltitude()->frame(), QRectF(40, h - 35, W - 40, 35));
    QCOMPARE(screen->infoLabel()->frame(), QRectF(10, h, W - 20, 23));
    QCOMPARE(screen->noLabelAltitude()->frame(), QRectF(10, h / 2 + 50, W - 20, chartHeight));
    QCOMPARE(screen->infoLabel()->text(),
             "A reading is recorded every 2 minutes while the app is open and kept for 2 days; "
             "the charts show the last 12 hours.");
    QCOMPARE(screen->title(), QStringLiteral("History"));
}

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
    for (const QString &entity : entities)
        insert(entity, kEnd.addSecs(-3600), entity.startsWith(u"Pressure") ? 101.3 : 300);
    GraphViewController *screen = openScreen();
    QCOMPARE(bool(screen->chartPressure()), pressureChart);
    QCOMPARE(screen->legendPressure()->isVisibleTo(screen), pressureChart);
    QCOMPARE(screen->noLabelPressure()->isVisibleTo(screen), !pressureChart);
    QCOMPARE(bool(screen->chartAltitude()), altitudeChart);
    QCOMPARE(screen->legendAltitude()->isVisibleTo(screen), altitudeChart);
    QCOMPARE(screen->noLabelAltitude()->isVisibleTo(screen), !altitudeChart);
    // A half with one empty series still charts; its range is the other series' alone.
    if (entities.size() == 2 && pressureChart && altitudeChart) {
        QCOMPARE(screen->chartPressure()->layout().N, 1013.0 - 50);
        QCOMPARE(screen->chartAltitude()->layout().N, 300.0 - 20);
    }
}

void TestGraphViewController::noDataTextsFollowTheSources_data()
{
    QTest::addColumn<bool>("barometer");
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
    auto *manager = new StatusOnlyManager(m_root);
    if (position >= 0)
        manager->setStatus(position);
    else
        delete manager;

    GraphViewController *screen = openScreen();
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
        if (position < 0)
            manager = new StatusOnlyManager(m_root);
        manager->setStatus(platform::LocationManager::AuthorizedWhenInUse);
        screen->updateGrafico();
        QVERIFY(screen->noLabelAltitude()->text().contains("within 7 seconds"));
    }
}

void TestGraphViewController::pollReloadsOnlyForNewAbsolutePressure()
{
    insert("PressureAbsolute", kEnd.addSecs(-600), 96);
    GraphViewController *screen = openScreen();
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
    QVERIFY(!screen->chartAltitude());

    // Refresh with nothing new only counts.
    screen->refresh();
    QCOMPARE(screen->chartPressure(), chart.data());
    QCOMPARE(screen->arraySeaPressure().size(), 0);

    // A new absolute-pressure row: the next tick reads everything again.
    insert("PressureAbsolute", kEnd.addSecs(-120), 96.1);
    Clock::advance(7);
    screen->updateGrafico();
    QVERIFY(!chart);
    QCOMPARE(screen->dataCountPrecedente(), 2);
    QCOMPARE(screen->arraySeaPressure().size(), 1);
    QVERIFY(screen->chartAltitude());
    chart = screen->chartPressure();
    insert("PressureAbsolute", kEnd.addSecs(-60), 96.2);
    screen->refresh();
    QVERIFY(!chart);
    QCOMPARE(screen->dataCountPrecedente(), 3);
}

void TestGraphViewController::failedCountIsNoChangeLoggedOnce()
{
    // A file where the store's folder should be: the store cannot open.
    QDir().mkpath(m_home.path("data"));
    QFile blocker(AppDelegate::applicationDocumentsDirectory());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    s_logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    GraphViewController *screen = openScreen();
    for (int tick = 0; tick < 3; ++tick)
        screen->updateGrafico();
    screen->refresh();
    qInstallMessageHandler(previous);
    QCOMPARE(s_logLines.filter("could not count").size(), 1);
    QVERIFY(screen->noLabelPressure()->isVisibleTo(screen));
    QVERIFY(screen->noLabelAltitude()->isVisibleTo(screen));
    QCOMPARE(screen->dataCountPrecedente(), 0);
}

void TestGraphViewController::pollStopsWithTheScreen()
{
    GraphViewController *screen = openScreen();
    QPointer<QTimer> timer = screen->timerUpdate();
    QVERIFY(timer && timer->isActive());
    // The timer belongs to the screen and holds nothing else alive.
    QCOMPARE(timer->parent(), screen);
    delete screen;
    QVERIFY(!timer);

    screen = openScreen();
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
    left[0]->trigger();
    QCOMPARE(screen->dataCountPrecedente(), 1);
    QVERIFY(screen->chartPressure());
}

platform::AlertView *TestGraphViewController::openAlert()
{
    m_screen->clean();
    const QList<platform::AlertView *> alerts = m_window->findChildren<platform::AlertView *>();
    return alerts.size() == 1 ? alerts.first() : nullptr;
}

void TestGraphViewController::deleteAllAsksFirst()
{
    HistoryRows::fill(delegate(), kEnd, 2);
    GraphViewController *screen = openScreen();
    screen->updateGrafico();
    QVERIFY(screen->chartPressure() && screen->chartAltitude());
    const qint64 rows = storeCount("PressureAbsolute");

    platform::AlertView *alert = openAlert();
    QVERIFY(alert);
    QCOMPARE(alert->tag(), GraphViewController::kCleanAlertTag);
    QCOMPARE(alert->title(), QStringLiteral("Delete history"));
    QCOMPARE(alert->cancelButtonIndex(), 0);
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("Cancel"));
    QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("Delete"));
    // Cancel, or the same answer to another alert: nothing changes.
    alert->dismissWithClickedButtonIndex(0);
    QTRY_VERIFY(m_window->findChildren<platform::AlertView *>().isEmpty());
    auto *other = new platform::AlertView("Other", "", screen, "No", {"Yes"});
    other->setTag(GraphViewController::kCleanAlertTag + 1);
    other->showInView(screen);
    other->dismissWithClickedButtonIndex(1);
    QTRY_VERIFY(m_window->findChildren<platform::AlertView *>().isEmpty());
    QCOMPARE(storeCount("PressureAbsolute"), rows);
    QVERIFY(screen->chartPressure());
    QVERIFY(m_root->findChildren<QTimer *>().isEmpty());

    // Confirm: every row goes, both halves say so at once.
    alert = openAlert();
    QVERIFY(alert);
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
    QTRY_COMPARE(m_root->calls, QStringList({"saveAppPressureData", "saveAppAltitudeData"}));

    // The next tick finds the fresh absolute-pressure row and charts it.
    screen->updateGrafico();
    QVERIFY(screen->chartPressure());
    QCOMPARE(screen->arrayPressure().size(), 1);
}

void TestGraphViewController::presentScreen()
{
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_screen = new GraphViewController;
    m_root->presentViewController(new platform::NavigationController(m_screen), false);
    QTRY_VERIFY(m_screen->chartPressure() || m_screen->noLabelPressure()->isVisible());
}

void TestGraphViewController::doneClosesTheScreen()
{
    HistoryRows::fill(delegate(), kEnd, 1);
    presentScreen();
    GraphViewController *screen = m_screen;
    QVERIFY(screen->timerUpdate());
    // The bar shows both left items, Refresh then Trash.
    platform::NavigationBar *bar = platform::NavigationController::of(screen)->navigationBar();
    const auto left = platform::NavigationItem::of(screen)->leftBarButtonItems();
    QVERIFY(bar->buttonFor(left[0]) && bar->buttonFor(left[1]));
    QVERIFY(bar->buttonFor(left[0])->x() < bar->buttonFor(left[1])->x());
    platform::NavigationItem::of(screen)->rightBarButtonItem()->trigger();
    QVERIFY(!screen->timerUpdate()); // no poll from here on
    QTRY_VERIFY(!m_screen);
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
    const Qt::GestureType before = nextGestureId();
    bool firstScrollerGone = false;
    for (int visit = 0; visit < 3; ++visit) {
        if (!m_screen)
            presentScreen();
        QWidget *viewport = m_screen->chartPressure()->scrollGrafico()->viewport();
        QVERIFY(QScroller::hasScroller(viewport));
        if (visit == 0)
            connect(QScroller::scroller(viewport), &QObject::destroyed, this,
                    [&firstScrollerGone] { firstScrollerGone = true; });
        // A new chart of the same screen, as a poll with new readings makes.
        m_screen->createGraphsPressureWithAnimation(false);
        QVERIFY(QScroller::hasScroller(m_screen->chartPressure()->scrollGrafico()->viewport()));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!m_screen);
        QTRY_VERIFY(firstScrollerGone);
    }
    // Six charts later not one more gesture recognizer was registered.
    QCOMPARE(int(nextGestureId()), int(before) + 1);
}

void TestGraphViewController::press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

void TestGraphViewController::tabFollowsTheReadingOrder()
{
    HistoryRows::fill(delegate(), kEnd, 2);
    presentScreen();
    QTRY_VERIFY(m_screen->chartPressure() && m_screen->chartAltitude());
    platform::NavigationBar *bar = platform::NavigationController::of(m_screen)->navigationBar();
    const platform::NavigationItem *item = platform::NavigationItem::of(m_screen);
    const QList<QWidget *> order{bar->buttonFor(item->leftBarButtonItems().at(0)),
                                 bar->buttonFor(item->leftBarButtonItems().at(1)),
                                 bar->buttonFor(item->rightBarButtonItem()),
                                 m_screen->chartPressure(), m_screen->chartAltitude()};
    // The keys start on the first chart.
    QTRY_COMPARE(QApplication::focusWidget(), order.at(3));
    for (int i = 1; i <= order.size(); ++i) {
        press(Qt::Key_Tab);
        QWidget *expected = order.at((3 + i) % order.size());
        QCOMPARE(QApplication::focusWidget(), expected);
        QVERIFY(platform::FocusRing::shown(expected));
    }
    for (int i = 1; i <= order.size(); ++i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order.at((3 - i + order.size()) % order.size()));
    }

    // A chart with the focus draws the mark around itself; one without, none.
    DDChartView *chart = m_screen->chartPressure();
    // Looked for on the middle row, near the left edge of what the screen shows.
    const auto markAt = [](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        const QColor theme = Theme::themeColor();
        for (int x = 0; x < 12; ++x) {
            const QColor edge = image.pixelColor(x, image.height() / 2);
            if (qAbs(edge.red() - theme.red()) < 40 && qAbs(edge.green() - theme.green()) < 40 &&
                qAbs(edge.blue() - theme.blue()) < 40 && edge.alpha() > 150)
                return true;
        }
        return false;
    };
    QCOMPARE(QApplication::focusWidget(), chart);
    QVERIFY(markAt(chart));
    saveScreenshot("history_keyboard_focus");
    QVERIFY(!markAt(m_screen->chartAltitude()));
}

void TestGraphViewController::keysMoveTheFocusedChart_data()
{
    // The offset reached: ends × the end + pages × a screen + steps × 30 minutes.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("ends");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("steps");
    QTest::newRow("End") << QList<int>{Qt::Key_Home, Qt::Key_End} << 1 << 0 << 0;
    QTest::newRow("Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << 0 << 0;
    QTest::newRow("PageDown twice from the start")
        << QList<int>{Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageDown} << 0 << 2 << 0;
    QTest::newRow("PageUp from the end") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << 1 << -1 << 0;
    QTest::newRow("PageUp at the start stays")
        << QList<int>{Qt::Key_Home, Qt::Key_PageUp} << 0 << 0 << 0;
    QTest::newRow("PageDown at the end stays")
        << QList<int>{Qt::Key_End, Qt::Key_PageDown} << 1 << 0 << 0;
    QTest::newRow("Right steps on")
        << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right} << 0 << 0 << 2;
    QTest::newRow("Left steps back") << QList<int>{Qt::Key_End, Qt::Key_Left} << 1 << 0 << -1;
}

void TestGraphViewController::keysMoveTheFocusedChart()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, ends);
    QFETCH(int, pages);
    QFETCH(int, steps);
    HistoryRows::fill(delegate(), kEnd, 2);
    presentScreen();
    QTRY_VERIFY(m_screen->chartPressure() && m_screen->chartAltitude());
    DDChartView *pressure = m_screen->chartPressure();
    DDChartView *altitude = m_screen->chartAltitude();
    QTRY_COMPARE(QApplication::focusWidget(), pressure);
    // The pressure chart, then the altitude chart one Tab later; only the focused one moves.
    for (DDChartView *chart : {pressure, altitude}) {
        if (chart == altitude) {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), altitude);
        }
        const int other = (chart == pressure ? altitude : pressure)->contentOffset();
        for (int key : keys)
            press(key);
        const int page = chart->scrollGrafico()->width();
        const int end = ChartGeometry::kContentWidth - page;
        QCOMPARE(chart->contentOffset(),
                 ends * end + pages * page + steps * ChartGeometry::kGridStep);
        QCOMPARE((chart == pressure ? altitude : pressure)->contentOffset(), other);
    }
}

void TestGraphViewController::verticalWheelMovesAlongTime()
{
    HistoryRows::fill(delegate(), kEnd, 2);
    presentScreen();
    QTRY_COMPARE(QApplication::focusWidget(), m_screen->chartPressure());
    DDChartView *chart = m_screen->chartPressure();
    press(Qt::Key_Home);
    // Turned as a mouse wheel is, over the scrolling part and over the value labels: one
    // notch towards the user moves on by 30 minutes, one away moves back.
    const auto turn = [](QWidget *under, QPoint at, int notches) {
        QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::sendEvent(under, &event);
    };
    QWidget *viewport = chart->scrollGrafico()->viewport();
    const int step = ChartGeometry::kGridStep * QApplication::wheelScrollLines() / 3;
    turn(viewport, viewport->rect().center(), 2);
    QCOMPARE(chart->contentOffset(), 2 * step);
    turn(chart, QPoint(2, chart->height() / 2), -1);
    QCOMPARE(chart->contentOffset(), step);
}

void TestGraphViewController::reloadKeepsThePlace()
{
    HistoryRows::fill(delegate(), kEnd, 12);
    presentScreen();
    QTRY_COMPARE(QApplication::focusWidget(), m_screen->chartPressure());
    // The pressure chart looked back in time, the altitude chart left at the end.
    press(Qt::Key_Home);
    press(Qt::Key_PageDown);
    const QDateTime shownFrom = m_screen->chartPressure()->visibleStart();
    const int offset = m_screen->chartPressure()->contentOffset();
    QPointer<DDChartView> before = m_screen->chartPressure();
    QTRY_VERIFY(m_screen->chartAltitude()->showsEnd());

    // Two minutes on, a new reading: the poll builds both charts again.
    Clock::advance(120);
    insert("PressureAbsolute", kEnd.addSecs(120), 96.4);
    m_screen->updateGrafico();
    QVERIFY(!before);
    DDChartView *pressure = m_screen->chartPressure();
    QCOMPARE(pressure->visibleStart(), shownFrom);
    QCOMPARE(pressure->contentOffset(), offset - 2 * ChartGeometry::kPointsPerMinute);
    QCOMPARE(QApplication::focusWidget(), pressure);
    DDChartView *altitude = m_screen->chartAltitude();
    QCOMPARE(altitude->contentOffset(),
             ChartGeometry::kContentWidth - altitude->scrollGrafico()->width());
}

void TestGraphViewController::enterNeverDeletesTheHistory()
{
    HistoryRows::fill(delegate(), kEnd, 2);
    presentScreen();
    QTRY_COMPARE(QApplication::focusWidget(), m_screen->chartPressure());
    const qint64 rows = storeCount("PressureAbsolute");
    // To the Trash button: past the altitude chart and Refresh.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Tab);
    QWidget *trash = QApplication::focusWidget();
    QCOMPARE(qobject_cast<platform::BarButton *>(trash)->item()->systemItem(),
             platform::BarButtonItem::SystemItem::Trash);

    // Enter on the alert as it opens (Cancel has the focus), then on Delete itself.
    for (int tabs : {0, 1}) {
        press(Qt::Key_Space);
        QTRY_COMPARE(m_window->findChildren<platform::AlertView *>().size(), 1);
        platform::AlertView *alert = m_window->findChildren<platform::AlertView *>().first();
        QCOMPARE(QApplication::focusWidget(), alert->buttonAt(0));
        for (int i = 0; i < tabs; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), alert->buttonAt(tabs));
        press(Qt::Key_Return);
        QTRY_VERIFY(m_window->findChildren<platform::AlertView *>().isEmpty());
        QCOMPARE(storeCount("PressureAbsolute"), rows);
        QCOMPARE(QApplication::focusWidget(), trash);
    }
}

void TestGraphViewController::fillBarometerOnly(double hours)
{
    // A barometer at rest through a 4 hPa front, with the barometric altitude it gives
    // against the standard sea level; nothing from the web or a position source.
    platform::ManagedObjectContext *context = delegate()->managedObjectContext();
    const int steps = int(hours * 3600 / HistoryRows::kStepSeconds);
    for (int i = 0; i <= steps; ++i) {
        const QDateTime date = kEnd.addSecs(-qint64(steps - i) * HistoryRows::kStepSeconds);
        const double t = hours * i / steps;
        const double front = 0.5 - 0.5 * std::tanh((t - hours / 2) / 0.3);
        const double hPa = 962 + 4 * front + 0.15 * std::sin(i * 0.7);
        HistoryRows::insert(context, "PressureAbsolute", date, hPa / 10);
        HistoryRows::insert(context, "AltitudeAir", date,
                            44330.8 * (1 - std::pow(hPa / 1013.25, 0.190263)));
    }
    QVERIFY(context->save());
}

void TestGraphViewController::saveScreenshot(const QString &name)
{
    const qreal scale = 2;
    QImage image(m_window->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    m_window->render(&image);
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath(name + ".png")));
}

void TestGraphViewController::screenshots()
{
    // Fourteen hours of rows: the first two lie before the window.
    HistoryRows::fill(delegate(), kEnd, 14);
    presentScreen();
    QTRY_VERIFY(m_screen->chartPressure() && m_screen->chartAltitude());
    // Presented under its bar, the screen reaches the window's bottom edge: no band below.
    QCOMPARE(m_screen->mapTo(m_window, QPoint(0, m_screen->height())).y(), m_window->height());
    m_screen->chartPressure()->reloadChartWithDelay(false);
    m_screen->chartAltitude()->reloadChartWithDelay(false);
    QCOMPARE(m_screen->chartPressure()->contentOffset(),
             3600 - m_screen->chartPressure()->scrollGrafico()->width());
    saveScreenshot("graphviewcontroller");

    m_screen->chartPressure()->setContentOffset(0);
    m_screen->chartAltitude()->setContentOffset(0);
    saveScreenshot("graphviewcontroller-start");

    for (const QString &entity : QStringList{"AltitudeAir", "AltitudeGPS"})
        delegate()->deleteOldDataWithEntity(entity, 0);
    Clock::advance(60);
    m_screen->reloadDataWithChartAnimation(false);
    saveScreenshot("graphviewcontroller-one-half-empty");

    QVERIFY(openAlert());
    saveScreenshot("graphviewcontroller-delete-alert");
}

void TestGraphViewController::screenshotWithoutSeaLevel()
{
    fillBarometerOnly(12);
    presentScreen();
    QTRY_VERIFY(m_screen->chartPressure() && m_screen->chartAltitude());
    QVERIFY(m_screen->arraySeaPressure().isEmpty());
    // The range is the barometer's alone: 962 to 966 hPa with the 50 hPa margin.
    const ChartLayout &layout = m_screen->chartPressure()->layout();
    QVERIFY(layout.N > 900 && layout.M < 1020);
    // Half an hour before the front's middle, six hours into the window.
    m_screen->chartPressure()->showFrom(kStart.addSecs(5 * 3600 + 1800));
    m_screen->chartAltitude()->showFrom(kStart.addSecs(5 * 3600 + 1800));
    saveScreenshot("history_no_sea_level");
}

QTEST_MAIN(TestGraphViewController)
#include "tst_graphviewcontroller.moc"
