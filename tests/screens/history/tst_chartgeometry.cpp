/*
 * Checks the layout math of the history charts and the two views that draw it. Readings built by
 * samplesOf go through ChartGeometry::layout, whose ChartLayout gives the value range N to M, the
 * plot height K, the scale, the grid values and one list of points per series. The label helpers
 * turn grid values and time marks into text. ChartContentView paints a hand-built layout into an
 * image, and DDChartView wraps the content in a scroll area whose offset the last test follows.
 * initTestCase must run first, because the expected labels depend on the zone and locale it sets.
 */
#include "screens/history/ChartContentView.h"
#include "screens/history/ChartGeometry.h"
#include "screens/history/DDChartView.h"

#include "UnitCodes.h"

#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QtTest>
#include <ctime>

using Values = QList<QList<double>>;

namespace {

// The fixed end of every chart window here; positions count back twelve hours from it, so a
// reading on it has x 3600 and one two minutes earlier has x 3590.
const QDateTime kEnd(QDate(2026, 12, 14), QTime(12, 0));

// Readings spaced two minutes apart, the last one at the end of the window.
QList<QList<ChartSample>> samplesOf(const Values &values)
{
    QList<QList<ChartSample>> series;
    for (const QList<double> &list : values) {
        QList<ChartSample> samples;
        for (qsizetype i = 0; i < list.size(); ++i)
            samples.append({kEnd.addSecs(-120 * (list.size() - 1 - i)), list.at(i)});
        series.append(samples);
    }
    return series;
}

} // namespace

class TestChartGeometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void valueRange_data();
    void valueRange();
    void valueLabelsFromTheTop();
    void emptyRangeIsDrawnAtMidHeight();
    void positions_data();
    void positions();
    void psiSpansTheWholeHeight();
    void heightsAreTruncated_data();
    void heightsAreTruncated();
    void timeLabelsCrossMidnight();
    void drawing_data();
    void drawing();
    void chartShowsTheLatestReadings();
};

void TestChartGeometry::initTestCase()
{
    // Fixes the local zone before any QDateTime is converted, so time labels read the same on
    // every machine; tzset makes the C library pick up the new TZ value.
    qputenv("TZ", "Europe/Rome");
    tzset();
    // The default locale decides the month names and the two-decimal value text that the expected
    // strings hold.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// Each row gives a chart type (0 is pressure, 1 or any other value is altitude), a unit code,
// readings and the expected range. The margin below the lowest reading and above the highest
// depends on the unit: 50 for mBar and hPa, 7 for kPa, 3 for inHG, 10 for mmHG, 0.2 for atm, 20
// for m and 60 for ft, with none for psi or an unknown code. For example, mBar readings of 1000 to
// 1020 give a range of 950 to 1070.
void TestChartGeometry::valueRange_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("unit");
    QTest::addColumn<Values>("values");
    QTest::addColumn<double>("N");
    QTest::addColumn<double>("M");

    const Values pressure{{1000, 1010}, {1020, 1005}};
    QTest::newRow("mBar") << 0 << PressureUnitMBar << pressure << 950.0 << 1070.0;
    QTest::newRow("hPa") << 0 << PressureUnitHPa << pressure << 950.0 << 1070.0;
    QTest::newRow("kPa") << 0 << PressureUnitKPa << Values{{100, 102}} << 93.0 << 109.0;
    QTest::newRow("inHG") << 0 << PressureUnitInHG << Values{{29.5, 30}} << 26.5 << 33.0;
    QTest::newRow("mmHG") << 0 << PressureUnitMmHG << Values{{750, 760}} << 740.0 << 770.0;
    QTest::newRow("atm") << 0 << PressureUnitAtm << Values{{0.5, 1.0}} << 0.3 << 1.2;
    QTest::newRow("psi: no margin") << 0 << PressureUnitPsi << Values{{14.5, 14.7}} << 14.5 << 14.7;
    QTest::newRow("unknown pressure code") << 0 << 9 << Values{{14, 15}} << 14.0 << 15.0;
    QTest::newRow("m") << 1 << AltitudeUnitMeter << Values{{200, 300}, {250}} << 180.0 << 320.0;
    QTest::newRow("ft") << 1 << AltitudeUnitFeet << Values{{600, 900}} << 540.0 << 960.0;
    QTest::newRow("unknown altitude code") << 1 << 5 << Values{{600, 900}} << 600.0 << 900.0;
    QTest::newRow("any other type is altitude")
        << 7 << AltitudeUnitMeter << Values{{100}} << 80.0 << 120.0;
    // An empty series takes no part in the range, whichever it is; with both empty the
    // range is the unit's margin around 0.
    QTest::newRow("pressure: absolute empty")
        << 0 << PressureUnitMBar << Values{{1013, 1012}, {}} << 962.0 << 1063.0;
    QTest::newRow("pressure: sea level empty")
        << 0 << PressureUnitHPa << Values{{}, {1002, 998}} << 948.0 << 1052.0;
    QTest::newRow("pressure: both empty")
        << 0 << PressureUnitMBar << Values{{}, {}} << -50.0 << 50.0;
    QTest::newRow("altitude: GPS empty")
        << 1 << AltitudeUnitMeter << Values{{300, 310}, {}} << 280.0 << 330.0;
    QTest::newRow("altitude: barometric empty")
        << 1 << AltitudeUnitFeet << Values{{}, {-30, 10}} << -90.0 << 70.0;
    QTest::newRow("altitude: both empty")
        << 1 << AltitudeUnitMeter << Values{{}, {}} << -20.0 << 20.0;
    QTest::newRow("negative altitudes")
        << 1 << AltitudeUnitMeter << Values{{-30, -10}} << -50.0 << 10.0;
    QTest::newRow("no series") << 0 << PressureUnitMBar << Values{} << -50.0 << 50.0;
}

void TestChartGeometry::valueRange()
{
    QFETCH(int, type);
    QFETCH(int, unit);
    QFETCH(Values, values);
    QFETCH(double, N);
    QFETCH(double, M);
    // Height 109 is passed for every row, and the plot height K comes out as 76 whatever the
    // readings are.
    const ChartLayout layout = ChartGeometry::layout(samplesOf(values), kEnd, type, unit, 109);
    QCOMPARE(layout.N, N);
    QCOMPARE(layout.M, M);
    QCOMPARE(layout.K, 76.0);
    QVERIFY(!layout.flat);
    // The scale is stored as a float, so it is compared with a float. For mBar, 76 / 120 gives
    // about 0.633 points per unit.
    QCOMPARE(layout.scale, float(76.0 / (M - N)));
}

void TestChartGeometry::valueLabelsFromTheTop()
{
    const ChartLayout layout =
        ChartGeometry::layout(samplesOf({{1000, 1020}}), kEnd, 0, PressureUnitMBar, 200);
    QStringList labels;
    for (double value : layout.gridValues)
        labels << ChartGeometry::valueLabelText(value);
    QCOMPARE(labels, QStringList({"1070.00", "1040.00", "1010.00", "980.00", "950.00"}));

    // The bottom line carries N itself, not M less four quarters of the span.
    const ChartLayout odd =
        ChartGeometry::layout(samplesOf({{0.1, 0.7}}), kEnd, 0, PressureUnitAtm, 200);
    // The atm readings 0.1 and 0.7 with the 0.2 margin give a range of about -0.1 to 0.9, so the
    // quarter steps are not whole numbers.
    QCOMPARE(odd.gridValues[4], odd.N);
    QCOMPARE(odd.gridValues[0], odd.M);
}

// When N equals M, K / (M - N) has no value. The layout then reports flat, gives a scale of 0 and
// puts every point at half of K, which is 76 / 2 = 38.
void TestChartGeometry::emptyRangeIsDrawnAtMidHeight()
{
    // psi has no margin: equal readings leave nothing between N and M.
    const ChartLayout layout =
        ChartGeometry::layout(samplesOf({{14.7, 14.7}, {14.7}}), kEnd, 0, PressureUnitPsi, 109);
    QVERIFY(layout.flat);
    QCOMPARE(layout.scale, 0.0f);
    for (const QList<QPointF> &points : layout.points)
        for (const QPointF &point : points)
            QCOMPARE(point.y(), 38.0);
    // Every grid line of a flat range carries the same value, the reading itself.
    for (double value : layout.gridValues)
        QCOMPARE(ChartGeometry::valueLabelText(value), QStringLiteral("14.70"));
    // So does a chart with no readings at all where no margin applies.
    QVERIFY(ChartGeometry::layout({}, kEnd, 1, 5, 109).flat);
}

// x counts whole minutes since the window start, at 5 points per minute. Thirty minutes and 59
// seconds in gives 30 × 5 = 150, and the twelve-hour end gives 720 × 5 = 3600.
void TestChartGeometry::positions_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<double>("x");

    const QDateTime start = kEnd.addSecs(-12 * 3600);
    QTest::newRow("first minute after the start") << start.addSecs(59) << 0.0;
    QTest::newRow("second minute") << start.addSecs(60) << 5.0;
    QTest::newRow("seconds are cut") << start.addSecs(30 * 60 + 59) << 150.0;
    QTest::newRow("end date") << kEnd << 3600.0;
    QTest::newRow("after the end: no upper bound") << kEnd.addSecs(600) << 3650.0;
}

void TestChartGeometry::positions()
{
    QFETCH(QDateTime, date);
    QFETCH(double, x);
    // A second reading one second later checks whether x ignores seconds.
    const QList<QList<ChartSample>> series{{{date, 1013}, {date.addSecs(1), 1000}}};
    const ChartLayout layout = ChartGeometry::layout(series, kEnd, 0, PressureUnitMBar, 109);
    QCOMPARE(layout.points[0][0].x(), x);
    // Two readings in the same minute share their x.
    if (date.time().second() < 59)
        QCOMPARE(layout.points[0][1].x(), x);
}

void TestChartGeometry::heightsAreTruncated_data()
{
    // mBar readings 1000 and 1020 on a chart 109 high: N = 950, M = 1070, K = 76, and each
    // point stands K less the whole points of scale x (value - N), cut toward zero.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("y");
    QTest::newRow("31.67 points up: 31") << 1000.0 << 45.0;
    QTest::newRow("44.33 points up: 44") << 1020.0 << 32.0;
    QTest::newRow("38.63 points up: 38") << 1011.0 << 38.0;
}

void TestChartGeometry::heightsAreTruncated()
{
    QFETCH(double, value);
    QFETCH(double, y);
    const ChartLayout layout =
        ChartGeometry::layout(samplesOf({{1000, 1020}, {value}}), kEnd, 0, PressureUnitMBar, 109);
    QCOMPARE(layout.K, 76.0);
    QCOMPARE(layout.N, 950.0);
    QCOMPARE(layout.points[1][0].y(), y);
}

// With no margin, the lowest reading lies on the baseline y = K and the highest near the top.
// Truncating scale × span can leave the top point at y = 1 instead of 0.
void TestChartGeometry::psiSpansTheWholeHeight()
{
    const ChartLayout layout =
        ChartGeometry::layout(samplesOf({{14.2, 14.5, 14.9}}), kEnd, 0, PressureUnitPsi, 109);
    const QList<QPointF> &points = layout.points[0];
    QCOMPARE(points[0].y(), layout.K);
    QVERIFY2(points[2].y() >= 0 && points[2].y() <= 1, qPrintable(QString::number(points[2].y())));
    QVERIFY(points[1].y() > points[2].y() && points[1].y() < points[0].y());
    // The last reading is on kEnd, so its x is 3600; the reading two minutes before it sits 2 × 5
    // points to the left.
    QCOMPARE(points[2].x(), 3600.0);
    QCOMPARE(points[1].x(), 3590.0);
}

void TestChartGeometry::timeLabelsCrossMidnight()
{
    const QDateTime end(QDate(2026, 12, 31), QTime(6, 0));
    // Labels run every half hour from twelve hours before the end up to the end itself. The 24
    // steps give 25 dates, and index 12 is the first one after midnight.
    const QList<QDateTime> dates = ChartGeometry::timeLabelDates(end);
    QCOMPARE(dates.size(), 25);
    QCOMPARE(ChartGeometry::timeLabelText(dates.first()), QStringLiteral("30 Dec 18:00"));
    QCOMPARE(ChartGeometry::timeLabelText(dates[1]), QStringLiteral("30 Dec 18:30"));
    QCOMPARE(ChartGeometry::timeLabelText(dates[11]), QStringLiteral("30 Dec 23:30"));
    QCOMPARE(ChartGeometry::timeLabelText(dates[12]), QStringLiteral("31 Dec 00:00"));
    QCOMPARE(ChartGeometry::timeLabelText(dates.last()), QStringLiteral("31 Dec 06:00"));
}

void TestChartGeometry::drawing_data()
{
    // Points in content coordinates; K = 100. Probes: where the series must show and where
    // nothing of it may.
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QPoint>("drawn");
    QTest::addColumn<QPoint>("blank");
    QTest::newRow("one reading: its dot only")
        << QList<QPointF>{{100, 50}} << QPoint(100, 50) << QPoint(100, 90);
    QTest::newRow("in order: area under the segment")
        << QList<QPointF>{{50, 20}, {100, 20}} << QPoint(75, 90) << QPoint(120, 90);
    QTest::newRow("out of order: the area lies between the readings")
        << QList<QPointF>{{100, 20}, {50, 20}} << QPoint(75, 90) << QPoint(40, 90);
    QTest::newRow("same minute: a vertical segment, no area")
        << QList<QPointF>{{100, 20}, {100, 80}} << QPoint(100, 50) << QPoint(103, 90);
}

void TestChartGeometry::drawing()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QPoint, drawn);
    QFETCH(QPoint, blank);
    // The layout is built by hand with only K and one series set, so the painting is checked apart
    // from the range math.
    ChartLayout layout;
    layout.K = 100;
    layout.points = {points};
    // One red colour for the one series; the view is given the image's height of 133.
    const ChartContentView content(layout, {Qt::red}, {}, 133, QPointF());
    QImage image(200, 133, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter is scoped so that it ends before the pixels are read.
        QPainter painter(&image);
        content.paint(painter, QRectF(0, 0, 200, 133));
    }
    // The baseline runs under everything at y = K.
    QVERIFY(qAlpha(image.pixel(10, 100)) == 255);
    QVERIFY2(qAlpha(image.pixel(drawn)) > 0, "nothing drawn where the series lies");
    // Alpha is exactly 0 at the blank probe: no part of the series, not even antialiasing, reaches
    // it.
    QCOMPARE(qAlpha(image.pixel(blank)), 0);
}

void TestChartGeometry::chartShowsTheLatestReadings()
{
    // The frame is 300 wide, and 46 of that does not go to the scroll area, which is left 254
    // wide. The scrolled end of the 3600-wide content is therefore at offset 3600 - 254 = 3346.
    DDChartView chart(QRectF(0, 50, 300, 109), samplesOf({{1000, 1020}}), 0, PressureUnitMBar,
                      kEnd);
    QCOMPARE(chart.unitText(), QStringLiteral("(mBar)"));
    QCOMPARE(chart.valueLabels().first(), QStringLiteral("1070.00"));
    QCOMPARE(chart.scrollGrafico()->width(), 300 - 46);
    // Index 12 is six hours after the window start, which is 00:00 of the end day.
    QCOMPARE(chart.content()->timeLabels().at(12), QStringLiteral("14 Dec 06:00"));
    const int end = 3600 - (300 - 46);

    // At once without animation.
    chart.reloadChartWithDelay(false);
    QCOMPARE(chart.contentOffset(), end);

    // With animation: the start stays in view for 0.6 s, then the chart glides to the end.
    chart.setContentOffset(0);
    chart.reloadChartWithDelay(true);
    QCOMPARE(chart.contentOffset(), 0);
    // The delayed scroll is the chart's only QTimer child. Starting it with 0 fires it on the next
    // pass of the event loop instead of after the delay.
    const QList<QTimer *> delays = chart.findChildren<QTimer *>();
    QCOMPARE(delays.size(), 1);
    QCOMPARE(delays.first()->interval(), DDChartView::kScrollDelayMs);
    delays.first()->start(0); // the 0.6 s pass
    // QTRY_COMPARE spins the event loop until the glide reaches the end or the wait times out.
    QTRY_COMPARE(chart.contentOffset(), end);
}

QTEST_MAIN(TestChartGeometry)
#include "tst_chartgeometry.moc"
