#include "HistoryScreenFixture.h"

#include "screens/history/DDChartView.h"

#include "Theme.h"

#include "platform/AlertView.h"
#include "platform/BarButton.h"
#include "platform/BarButtonItem.h"
#include "platform/Clock.h"
#include "platform/FocusRing.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"

#include <QPushButton>
#include <QScrollArea>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QtTest>

using namespace HistoryScreenTimes;
using platform::Clock;

// The history screen from the keyboard and the mouse wheel, through the real window: Tab in
// reading order, the keys and the wheel that move the charts along time, the place kept over
// a reload, and Enter on the delete alert.
class TestHistoryKeyboard : public QObject, public HistoryScreenFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void tabFollowsTheReadingOrder();
    void keysMoveTheFocusedChart_data();
    void keysMoveTheFocusedChart();
    void verticalWheelMovesAlongTime();
    void reloadKeepsThePlace();
    void enterNeverDeletesTheHistory();
};

void TestHistoryKeyboard::tabFollowsTheReadingOrder()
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

void TestHistoryKeyboard::keysMoveTheFocusedChart_data()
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

void TestHistoryKeyboard::keysMoveTheFocusedChart()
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

void TestHistoryKeyboard::verticalWheelMovesAlongTime()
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

void TestHistoryKeyboard::reloadKeepsThePlace()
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

void TestHistoryKeyboard::enterNeverDeletesTheHistory()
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

QTEST_MAIN(TestHistoryKeyboard)
#include "tst_historykeyboard.moc"
