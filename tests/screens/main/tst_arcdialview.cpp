/*
 * Tests the arc dial pressure gauge: its scale ticks and labels per unit, its range colours, when
 * its cached dial background is rebuilt, value clamping, needle sweeps and their completions, the
 * pixels it draws, and the alpha blur behind its shadows. Most cases build a Gauge, which styles
 * the view through AppGauge::configure as the main screen does, then call draw, because the needle
 * layers exist only after a paint. Pictures come either from drawRect over the theme colour at
 * twice the size, or from the widget's own paint event at a chosen pixel ratio. Images worth a
 * look are saved to the folder in VINDEMARK_TEST_OUTPUT, or to the temp directory.
 */
#include "AppGauge.h"
#include "screens/main/ArcDialView.h"

#include "Theme.h"
#include "platform/Fonts.h"
#include "platform/KeyframeAnimation.h"
#include "platform/ShadowBlur.h"

#include <QDir>
#include <QPainter>
#include <QtMath>
#include <QtTest>
#include <functional>

using platform::ShadowBlur;

namespace {

using AppGauge::configure;
using AppGauge::kRanges;
using AppGauge::Range;

// A gauge view of side × side points styled as the main screen styles it. By default it uses the
// mBar range (600 to 1200) at 230 points, so its centre lies at (115, 115).
struct Gauge
{
    explicit Gauge(const Range &range = kRanges["mBar"], int side = 230)
        : view(QRect(0, 0, side, side))
    {
        configure(view, range);
    }
    // Draws as the event loop does, then lets the stops of the placements arrive.
    void draw()
    {
        // grab goes through the paint event, which is where the background image and the needle
        // layers are made. Several checks below expect a layer to be null until this has run.
        view.grab();
        QCoreApplication::processEvents();
    }
    ArcDialView view;
};

// Single-precision properties: compare at float accuracy.
bool near(qreal actual, qreal expected, qreal tolerance = 1e-5)
{
    // The tolerance is about float's precision. For example, 0.025 stored in a float differs from
    // the double 0.025 by far less than 1e-5.
    return qAbs(actual - expected) <= tolerance;
}

// The gauge drawn at twice its size over the main screen's colour.
QImage render(ArcDialView &gauge, int side)
{
    // The image is twice the side in pixels with a device pixel ratio of 2, so the painter still
    // works in points. Pixel (side, side) is then the gauge's centre.
    QImage image(QSize(side, side) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Theme::themeColor());
    QPainter painter(&image);
    // drawRect paints the dial and the needles straight into the given rect, without the widget's
    // paint event. This is why renderedImage needs no draw() first.
    gauge.drawRect(painter, QRectF(0, 0, side, side));
    return image;
}

// The gauge painted through its paint event onto an image of the given pixel density.
QImage paint(ArcDialView &gauge, qreal ratio, const QRegion &region = QRegion())
{
    // An empty region makes QWidget::render paint the whole widget. A region limits painting to
    // that area.
    QImage image(gauge.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Theme::themeColor());
    gauge.render(&image, QPoint(), region, QWidget::DrawChildren);
    return image;
}

// Turns a point about a centre. In Qt's y-down coordinates a positive angle turns clockwise on
// screen. It maps needle shapes by a layer's rotation in radians, and tick centres in unit
// coordinates by their rotation converted from degrees.
QPointF rotated(const QPointF &point, const QPointF &centre, qreal radians)
{
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotateRadians(radians);
    turn.translate(-centre.x(), -centre.y());
    return turn.map(point);
}

} // namespace

using Setter = std::function<void(ArcDialView &)>;
// Lets a std::function be a test data column, so each row of sameValueRebuildsBackground carries
// the setter it calls.
Q_DECLARE_METATYPE(Setter)

class TestArcDialView : public QObject
{
    Q_OBJECT

private slots:
    void tickTable_data();
    void tickTable();
    void mBarTickOffsets();
    void labelFormat_data();
    void labelFormat();
    void rangeColors_data();
    void rangeColors();
    void rimWidthAfterInitialize();
    void sameValueRebuildsBackground_data();
    void sameValueRebuildsBackground();
    void needleMoveKeepsBackground();
    void clamping_data();
    void clamping();
    void nonFiniteValueKeepsNeedle_data();
    void nonFiniteValueKeepsNeedle();
    void keyframes();
    void newerSweepStartsAtStoredTarget();
    void completionDropped_data();
    void completionDropped();
    void completionRunsOnce_data();
    void completionRunsOnce();
    void completionBeforeFirstDrawNeverRuns();
    void seaLevelHiddenBeforeFirstDraw();
    void needleTips();
    void renderedImage();
    void minorTicksWholeAtPixelRatioOne();
    void resizeRebuildsDialAndNeedles();
    void needleRepaintMatchesFullPaint();
    void shadowBlur_data();
    void shadowBlur();
    void renderedClassStyle();
};

void TestArcDialView::tickTable_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("numbers");

    // Major labels from `from` to `to` inclusive. For example, every(600, 1200, 100) gives the
    // seven strings 600, 700 and so on up to 1200.
    auto every = [](int from, int to, int step) {
        QStringList list;
        for (int v = from; v <= to; v += step)
            list << QString::number(v);
        return list;
    };
    // Each count is divisions × subdivisions + 1 from AppGauge's table. That gives 6 × 10 + 1 = 61
    // for kPa, 5 × 5 + 1 = 26 for inHG, 9 × 5 + 1 = 46 for mmHG, and 11 for both atm and psi.
    QTest::newRow("kPa") << "kPa" << 61 << every(60, 120, 10);
    QTest::newRow("mBar") << "mBar" << 61 << every(600, 1200, 100);
    QTest::newRow("hPa") << "hPa" << 61 << every(600, 1200, 100);
    QTest::newRow("inHG") << "inHG" << 26 << every(15, 40, 5);
    QTest::newRow("mmHG") << "mmHG" << 46 << every(450, 900, 50);
    QTest::newRow("atm") << "atm" << 11 << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0",
                                                       "1.2", "1.4", "1.6", "1.8", "2.0"};
    QTest::newRow("psi") << "psi" << 11 << every(8, 18, 1);
}

void TestArcDialView::tickTable()
{
    QFETCH(QString, unit);
    QFETCH(int, count);
    QFETCH(QStringList, numbers);

    Gauge gauge(kRanges[unit]);
    const QList<ScaleTick> ticks = gauge.view.scaleTicks();
    QCOMPARE(ticks.size(), count);
    QStringList labels;
    for (const ScaleTick &tick : ticks) {
        // A tick carries a label exactly when it is major, so the collected labels are the major
        // numbers in dial order.
        QCOMPARE(tick.label.isEmpty(), !tick.major);
        if (tick.major)
            labels << tick.label;
    }
    QCOMPARE(labels, numbers);
    // The dial runs from 60 to 300 degrees: the first tick lower left, the last lower right.
    QVERIFY(near(ticks.first().rotation, 240.0));
    QVERIFY(near(ticks.last().rotation, 480.0, 1e-4));
}

void TestArcDialView::mBarTickOffsets()
{
    Gauge gauge;
    // Scale geometry is in unit coordinates of the view. The scale rect is inset 0.025 on each
    // side, so its width is 1 − 2 × 0.025 = 0.95.
    const QRectF scale = gauge.view.scaleRect();
    QVERIFY(near(scale.left(), 0.025) && near(scale.top(), 0.025));
    QVERIFY(near(scale.width(), 0.95) && near(scale.height(), 0.95));
    const QList<ScaleTick> ticks = gauge.view.scaleTicks();
    int majors = 0;
    for (const ScaleTick &tick : ticks) {
        const qreal edge = 0.025;
        // Every tick is laid out on the vertical through the centre (x = 0.5) and then turned by
        // its rotation. Its y values are measured here from the scale rect's top edge.
        QCOMPARE(tick.line.x1(), 0.5);
        if (tick.major) {
            ++majors;
            QVERIFY(near(tick.line.y1() - edge, 0));
            // A major runs from the edge for the configured division length, 0.07. Its label
            // starts 0.005 beyond the tick, at 0.075.
            QVERIFY(near(tick.line.y2() - edge, 0.07));
            QVERIFY(near(tick.labelTop - edge, 0.075));
            // The setters take floats, so the stored widths are the float values 0.007f and 0.002f
            // widened, not the doubles 0.007 and 0.002.
            QCOMPARE(tick.lineWidth, qreal(0.007f));
            QVERIFY(tick.labelWidth > 0.02 && tick.labelWidth < 0.2);
        } else {
            // A minor spans 0.015 to 0.055: the configured length 0.04, placed with its middle at
            // 0.035, the same as a major's middle.
            QVERIFY(near(tick.line.y1() - edge, 0.015));
            QVERIFY(near(tick.line.y2() - edge, 0.055));
            QCOMPARE(tick.lineWidth, qreal(0.002f));
        }
    }
    // The mBar dial has 61 ticks: 7 labelled majors (600 to 1200) and 61 − 7 = 54 minors.
    QCOMPARE(majors, 7);
    QCOMPARE(ticks.size() - majors, 54);
}

void TestArcDialView::labelFormat_data()
{
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("divisions");
    QTest::addColumn<QStringList>("numbers");

    // With one subdivision per division every tick is major, so every tick is labelled. The rows
    // fix the exact strings, including where a decimal place is printed or left out.
    QTest::newRow("exactly 3 has no decimals")
        << 3.0f << 3.0f << QStringList{"0.0", "1.0", "2.0", "3"};
    QTest::newRow("2.8 has one") << 2.8f << 1.0f << QStringList{"0.0", "2.8"};
}

void TestArcDialView::labelFormat()
{
    QFETCH(float, max);
    QFETCH(float, divisions);
    QFETCH(QStringList, numbers);

    Gauge gauge({0, max, divisions, 1});
    QStringList labels;
    for (const ScaleTick &tick : gauge.view.scaleTicks())
        labels << tick.label;
    QCOMPARE(labels, numbers);
}

void TestArcDialView::rangeColors_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QColor>("expected");

    // The bounds are 10, 20 and 30 with red, green and blue. By these rows, a value below 10 takes
    // the first colour and reaching a bound moves to the next colour. 30 itself still takes blue,
    // and anything past 30 yields an invalid QColor.
    QTest::newRow("below the first bound") << 5.0f << QColor(Qt::red);
    QTest::newRow("at the first bound") << 10.0f << QColor(Qt::green);
    QTest::newRow("inside the last range") << 25.0f << QColor(Qt::blue);
    QTest::newRow("at the last bound") << 30.0f << QColor(Qt::blue);
    QTest::newRow("beyond the last bound") << 30.5f << QColor();
}

void TestArcDialView::rangeColors()
{
    QFETCH(float, value);
    QFETCH(QColor, expected);

    ArcDialView gauge;
    gauge.setRangeValues({10, 20, 30});
    gauge.setRangeColors({Qt::red, Qt::green, Qt::blue});
    QCOMPARE(gauge.rangeColorForValue(value), expected);
}

void TestArcDialView::rimWidthAfterInitialize()
{
    ArcDialView gauge;
    // The rim widths start at zero, so showing the rim alone leaves the face the whole unit
    // square.
    QCOMPARE(gauge.innerRimWidth(), 0.0f);
    QCOMPARE(gauge.innerRimBorderWidth(), 0.0f);

    gauge.setShowInnerRim(true);
    QCOMPARE(gauge.faceRect(), QRectF(0, 0, 1, 1));

    // A 0.05 rim shrinks the face by that much on every side, giving 0.05 to 0.95 with a width of
    // 0.9. w is taken from the float 0.05f to match the stored value.
    gauge.setInnerRimWidth(0.05f);
    const qreal w = 0.05f;
    QCOMPARE(gauge.faceRect(), QRectF(w, w, 1 - 2 * w, 1 - 2 * w));
}

void TestArcDialView::sameValueRebuildsBackground_data()
{
    QTest::addColumn<Setter>("set");
    // Each setter hands back the value the view already has. The case checks that a setter drops
    // the cached background even then, without comparing old and new.
    QTest::newRow("minValue") << Setter([](ArcDialView &g) { g.setMinValue(g.minValue()); });
    QTest::newRow("showScale") << Setter([](ArcDialView &g) { g.setShowScale(g.showScale()); });
    QTest::newRow("scaleDivisionColor")
        << Setter([](ArcDialView &g) { g.setScaleDivisionColor(g.scaleDivisionColor()); });
    QTest::newRow("scaleFont") << Setter([](ArcDialView &g) { g.setScaleFont(g.scaleFont()); });
}

void TestArcDialView::sameValueRebuildsBackground()
{
    QFETCH(Setter, set);

    Gauge gauge;
    gauge.draw();
    QVERIFY(gauge.view.background());
    // The first paint renders the dial background once. The counter is how later steps show
    // whether it was made again.
    QCOMPARE(gauge.view.backgroundRenderCount(), 1);

    set(gauge.view);
    // The setter discards the cache at once rather than at the next paint. The following draw then
    // renders it a second time.
    QVERIFY(!gauge.view.background());
    gauge.draw();
    QCOMPARE(gauge.view.backgroundRenderCount(), 2);
}

void TestArcDialView::needleMoveKeepsBackground()
{
    Gauge gauge;
    gauge.draw();
    // Sweeps of 0.05 s on both needles, with a 100 ms wait that outlasts them. Throughout the
    // sweeps the background is not rendered again.
    gauge.view.setValue(1000, true, 0.05);
    gauge.view.setValueSea(1013, true, 0.05);
    gauge.draw();
    QTest::qWait(100);
    gauge.draw();
    QCOMPARE(gauge.view.backgroundRenderCount(), 1);
    // A needle style change re-makes the needles and still keeps the dial.
    NeedleLayer *before = gauge.view.rootNeedleLayer();
    // A style change drops the needle layer until the next paint. The new layer comes back at the
    // angle of the stored value, 1000.
    gauge.view.setNeedleStyle(0);
    QVERIFY(!gauge.view.rootNeedleLayer());
    gauge.draw();
    QVERIFY(gauge.view.rootNeedleLayer());
    Q_UNUSED(before);
    QCOMPARE(gauge.view.rootNeedleLayer()->rotation(), gauge.view.needleAngleForValue(1000));
    QCOMPARE(gauge.view.backgroundRenderCount(), 1);
}

void TestArcDialView::clamping_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("stored");

    // The mBar dial is 600 to 1200. Out-of-range values are stored clamped to the nearer end, and
    // after a draw both needles point at the clamped angle.
    QTest::newRow("above the dial") << 2000.0f << 1200.0f;
    QTest::newRow("below the dial") << 500.0f << 600.0f;
    QTest::newRow("inside") << 1013.25f << 1013.25f;
}

void TestArcDialView::clamping()
{
    QFETCH(float, value);
    QFETCH(float, stored);

    Gauge gauge;
    gauge.view.setValue(value, false);
    gauge.view.setValueSea(value, false);
    QCOMPARE(gauge.view.value(), stored);
    QCOMPARE(gauge.view.valueSea(), stored);
    gauge.draw();
    QCOMPARE(gauge.view.rootNeedleLayer()->rotation(), gauge.view.needleAngleForValue(stored));
    QCOMPARE(gauge.view.rootNeedleLayerSea()->rotation(), gauge.view.needleAngleForValue(stored));
}

void TestArcDialView::nonFiniteValueKeepsNeedle_data()
{
    QTest::addColumn<float>("value");
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity();
}

void TestArcDialView::nonFiniteValueKeepsNeedle()
{
    QFETCH(float, value);

    Gauge gauge;
    gauge.view.setValue(1000, false);
    gauge.view.setValueSea(1013, false);
    gauge.draw();
    // NaN and the infinities are ignored. The stored values stay 1000 and 1013, and both needle
    // layers keep their angles.
    gauge.view.setValue(value, false);
    gauge.view.setValueSea(value, false);
    QCOMPARE(gauge.view.value(), 1000.0f);
    QCOMPARE(gauge.view.valueSea(), 1013.0f);
    QCOMPARE(gauge.view.rootNeedleLayer()->rotation(), gauge.view.needleAngleForValue(1000));
    QCOMPARE(gauge.view.rootNeedleLayerSea()->rotation(), gauge.view.needleAngleForValue(1013));

    // The white screw still covers the pivot.
    const QImage image = render(gauge.view, 230);
    // At twice the size, pixel (230, 230) is point (115, 115), the pivot of this 230-point gauge.
    const QColor pivot = image.pixelColor(230, 230);
    QVERIFY2(pivot.lightness() > 240, qPrintable(pivot.name()));
}

void TestArcDialView::keyframes()
{
    Gauge gauge;
    // The first value is set without animation and drawn, so the layer exists and rests at 700's
    // angle before the sweep of 0.5 s to 1100 starts.
    gauge.view.setValue(700, false);
    gauge.draw();
    gauge.view.setValue(1100, true, 0.5);

    NeedleLayer *layer = gauge.view.rootNeedleLayer();
    // The model is at the new angle at once; the sweep runs through the midpoint.
    QCOMPARE(layer->rotation(), gauge.view.needleAngleForValue(1100));
    platform::KeyframeAnimation *sweep = layer->animation();
    QVERIFY(sweep && sweep->isRunning());
    const QList<qreal> expected{gauge.view.needleAngleForValue(700),
                                gauge.view.needleAngleForValue(900),
                                gauge.view.needleAngleForValue(1100)};
    QCOMPARE(sweep->values(), expected);
    // 900 is the top of the dial: the needle points straight up there.
    QVERIFY(near(expected[1], 2 * M_PI));
    // Ease-in-ease-out over the whole sweep: halfway in time is the middle keyframe, a
    // quarter in time is well short of a quarter of the way.
    QVERIFY(near(sweep->valueAt(0.5), expected[1]));
    const qreal quarter = (sweep->valueAt(0.25) - expected[0]) / (expected[2] - expected[0]);
    // The share of the angle covered after a quarter of the time. Ease-in-ease-out gives about
    // 0.129 rather than the 0.25 a linear sweep would.
    QVERIFY(qAbs(quarter - 0.1292) < 0.002);
}

void TestArcDialView::newerSweepStartsAtStoredTarget()
{
    Gauge gauge;
    gauge.draw();
    // The second call comes before the first sweep has advanced. Its keyframes start from the
    // first call's target, 800, not from where the needle is drawn at that moment.
    gauge.view.setValue(800, true, 0.5);
    gauge.view.setValue(1000, true, 0.5);
    const QList<qreal> values = gauge.view.rootNeedleLayer()->animation()->values();
    QCOMPARE(values.first(), qreal(gauge.view.needleAngleForValue(800)));
    QCOMPARE(values.last(), qreal(gauge.view.needleAngleForValue(1000)));
}

void TestArcDialView::completionDropped_data()
{
    QTest::addColumn<bool>("sameNeedle");
    QTest::newRow("by the same needle") << true;
    QTest::newRow("by the other needle") << false;
}

void TestArcDialView::completionDropped()
{
    QFETCH(bool, sameNeedle);

    Gauge gauge;
    gauge.draw();
    int runs = 0;
    // The completion belongs to the absolute needle's sweep to 700. A newer animated call on
    // either needle drops it at once, and it never runs, even after 200 ms, four times the sweep's
    // length.
    gauge.view.setValue(700, true, 0.05, [&](bool) { ++runs; });
    if (sameNeedle)
        gauge.view.setValue(800, true, 0.05);
    else
        gauge.view.setValueSea(800, true, 0.05);
    QVERIFY(!gauge.view.hasAnimationCompletion());
    QTest::qWait(200);
    QCOMPARE(runs, 0);
}

void TestArcDialView::completionRunsOnce_data()
{
    QTest::addColumn<bool>("animated");
    QTest::newRow("after the sweep") << true;
    QTest::newRow("without animation") << false;
}

void TestArcDialView::completionRunsOnce()
{
    QFETCH(bool, animated);

    Gauge gauge;
    gauge.draw();
    QList<bool> runs;
    bool sweeping = false;
    // The completion records whether it was told the move finished, and whether the sweep was
    // still running when it was called. In the unanimated row it runs too, with true.
    gauge.view.setValue(1000, animated, 0.05, [&](bool finished) {
        runs << finished;
        sweeping = gauge.view.rootNeedleLayer()->animation()->isRunning();
    });
    QTRY_COMPARE(runs.size(), 1);
    QCOMPARE(runs.first(), true);
    QVERIFY(!sweeping);
    // A later sweep on the sea needle, made with no completion of its own, must not call the
    // earlier one again.
    gauge.view.setValueSea(1000, true, 0.02);
    QTest::qWait(150);
    QCOMPARE(runs.size(), 1);
}

void TestArcDialView::completionBeforeFirstDrawNeverRuns()
{
    Gauge gauge;
    int runs = 0;
    // Before the first paint there are no needle layers. The value is stored at once, but the draw
    // makes the needle already at 900's angle with no sweep, and the completion is dropped without
    // running.
    gauge.view.setValue(900, true, 0.05, [&](bool) { ++runs; });
    QCOMPARE(gauge.view.value(), 900.0f);
    gauge.draw();
    QVERIFY(!gauge.view.hasAnimationCompletion());
    QTest::qWait(150);
    QCOMPARE(runs, 0);
    QCOMPARE(gauge.view.rootNeedleLayer()->rotation(), gauge.view.needleAngleForValue(900));
}

void TestArcDialView::seaLevelHiddenBeforeFirstDraw()
{
    Gauge gauge;
    // Hiding the sea needle before any paint still takes effect: the layer the draw makes starts
    // hidden.
    gauge.view.showSeaLevel(false);
    gauge.draw();
    QVERIFY(gauge.view.rootNeedleLayerSea()->isHidden());

    // Changing the needle height discards both layers until the next draw. The rebuilt sea needle
    // stays hidden.
    gauge.view.setNeedleHeight(0.4f); // re-makes both needles
    QVERIFY(!gauge.view.rootNeedleLayerSea());
    gauge.draw();
    QVERIFY(gauge.view.rootNeedleLayerSea()->isHidden());

    // Showing the sea level acts on the existing layer at once, and a later rebuild keeps both
    // needles visible.
    gauge.view.showSeaLevel(true);
    QVERIFY(!gauge.view.rootNeedleLayerSea()->isHidden());
    gauge.view.setNeedleStyle(1);
    gauge.draw();
    QVERIFY(!gauge.view.rootNeedleLayerSea()->isHidden());
    QVERIFY(!gauge.view.rootNeedleLayer()->isHidden());
}

void TestArcDialView::needleTips()
{
    Gauge gauge(kRanges["mBar"], 230);
    // At 900, the top of the dial, the rotation leaves each tip on the vertical x = 115. The tip
    // heights follow from the 230-point side: 115 − 0.4 × 230 = 23 for the absolute needle, and
    // 115 − 0.35 × 230 = 34.5 for the shorter sea needle.
    gauge.view.setValue(900, false); // the top of the dial
    gauge.view.setValueSea(900, false);
    gauge.draw();

    const NeedleLayer *absolute = gauge.view.rootNeedleLayer();
    const NeedleLayer *sea = gauge.view.rootNeedleLayerSea();
    QCOMPARE(absolute->shapes().size(), 2); // needle and screw
    QCOMPARE(sea->shapes().size(), 1);
    const QPointF centre(115, 115);
    const QPointF tip =
        rotated(absolute->shapes().first().path.elementAt(2), centre, absolute->rotation());
    const QPointF seaTip =
        rotated(sea->shapes().first().path.elementAt(2), centre, sea->rotation());
    QVERIFY(qAbs(tip.x() - 115) < 1e-4 && qAbs(tip.y() - 23) < 1e-4);
    QVERIFY(qAbs(seaTip.x() - 115) < 1e-4 && qAbs(seaTip.y() - 34.5) < 1e-4);
    QCOMPARE(sea->shapes().first().fillColor, Theme::seaLevelColor());
}

void TestArcDialView::renderedImage()
{
    const int side = 329; // the gauge of a 375-point-wide phone
    Gauge gauge(kRanges["mBar"], side);
    gauge.view.setValue(962, false);
    gauge.view.setValueSea(1013.25f, false);

    const QImage image = render(gauge.view, side);

    // The top of the dial (900) carries a white major tick.
    const QColor top = image.pixelColor(side, int(0.035 * side * 2));
    QVERIFY2(top.lightness() > 200, qPrintable(top.name()));

    // The picture is saved for a person to look at; the case fails if the save fails.
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath("arcdialview-mbar.png");
    QVERIFY(image.save(path));
    qInfo("gauge image: %s", qPrintable(path));
}

// On an ordinary monitor (one pixel per point) every minor tick stays a whole line: the
// dial is drawn at that density, not shrunk from a denser copy.
void TestArcDialView::minorTicksWholeAtPixelRatioOne()
{
    const int side = 329;
    Gauge gauge(kRanges["mBar"], side);
    // Both needles rest at 600, at the start of the dial. The ticks checked below are the ones
    // away from them.
    gauge.view.setValue(600, false); // needles out of the way, at the start of the dial
    gauge.view.setValueSea(600, false);
    const QImage image = paint(gauge.view, 1);
    QCOMPARE(image.size(), QSize(side, side));
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath("arcdialview-mbar-1x.png")));

    const int background = Theme::themeColor().red();
    int broken = 0;
    for (const ScaleTick &tick : gauge.view.scaleTicks()) {
        // Majors are skipped, and so is index 1, the minor next to 600 beside the needles. Index 0
        // is the major at 600.
        if (tick.major || tick.index < 2)
            continue;
        // The tick's middle in unit coordinates is turned about the centre, then scaled to pixels.
        // The brightest red value in the 3 × 3 pixels around it shows whether any line was drawn
        // there.
        const QPointF mid =
            rotated(tick.line.center(), QPointF(0.5, 0.5), qDegreesToRadians(tick.rotation)) * side;
        int brightest = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx)
                brightest =
                    qMax(brightest, image.pixelColor(int(mid.x()) + dx, int(mid.y()) + dy).red());
        }
        // A line two thirds of a pixel wide, even slanted, covers a third of some pixel.
        if (brightest < background + (255 - background) / 3)
            ++broken;
    }
    QCOMPARE(broken, 0);
    // Copied pixel for pixel: away from the needles the view is the dial as rendered.
    const QImage dial = gauge.view.renderBackground(QSizeF(side, side), 1);
    QImage expected(image.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Theme::themeColor());
    QPainter(&expected).drawImage(0, 0, dial);
    const QRect topHalf(0, 0, side, side / 3);
    QCOMPARE(image.copy(topHalf), expected.copy(topHalf));
}

void TestArcDialView::resizeRebuildsDialAndNeedles()
{
    Gauge gauge(kRanges["mBar"], 200);
    gauge.view.setValue(900, false);
    (void)paint(gauge.view, 2);
    QCOMPARE(gauge.view.background()->size(), QSize(400, 400));

    gauge.view.resize(300, 300);
    const QImage image = paint(gauge.view, 2);
    QCOMPARE(gauge.view.background()->size(), QSize(600, 600));
    QCOMPARE(gauge.view.rootNeedleLayer()->frame(), QRectF(0, 0, 300, 300));
    QCOMPARE(gauge.view.rootNeedleLayer()->rotation(), gauge.view.needleAngleForValue(900));
    // The whole view is the gauge: the top tick and the needle's tip lie at the new size.
    QVERIFY(image.pixelColor(300, int(0.035 * 600)).lightness() > 200);
    QVERIFY(image.pixelColor(300, int(0.12 * 600)).lightness() > 200);
    QVERIFY(image.pixelColor(300, 300).lightness() > 240);
}

// A needle move repaints only where the needles were and are; that leaves the same picture
// as painting everything.
void TestArcDialView::needleRepaintMatchesFullPaint()
{
    Gauge gauge(kRanges["mBar"], 230);
    gauge.view.setValue(700, false);
    gauge.view.setValueSea(1100, false);
    QImage image = paint(gauge.view, 2);
    const QRegion before = gauge.view.needleRegion();
    const qreal area = 230.0 * 230.0;
    // The needle region's bounds are smaller than the whole 230 × 230 view, so a needle move
    // repaints only part of it.
    QVERIFY(before.boundingRect().width() * before.boundingRect().height() < area);

    gauge.view.setValue(1000, false);
    gauge.view.setValueSea(1020, false);
    QTRY_VERIFY(!gauge.view.rootNeedleLayer()->animation()->isRunning());
    QTRY_VERIFY(!gauge.view.rootNeedleLayerSea()->animation()->isRunning());
    // The union of where the needles were and where they now are. Both must be repainted: the old
    // area to erase the needles, the new area to draw them.
    const QRegion dirty = before + gauge.view.needleRegion();
    {
        // What lies beneath the gauge (the main screen) is painted first, as in a window.
        QPainter beneath(&image);
        beneath.setClipRegion(dirty);
        beneath.fillRect(image.rect(), Theme::themeColor());
    }
    // QWidget::render puts the region's top-left at the target offset. With the offset at the
    // dirty area's top-left, the repaint lands in place over the cleared pixels.
    gauge.view.render(&image, dirty.boundingRect().topLeft(), dirty, QWidget::DrawChildren);
    QCOMPARE(image, paint(gauge.view, 2));
}

void TestArcDialView::shadowBlur_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("centre");
    QTest::newRow("square, block in the middle") << QSize(31, 31) << QPoint(15, 15);
    QTest::newRow("wide, block in the middle") << QSize(41, 19) << QPoint(20, 9);
    QTest::newRow("tall, block at an edge") << QSize(7, 40) << QPoint(0, 20);
}

// The blur spreads a block of ink evenly both ways, keeps (nearly) all of it, and reaches
// no farther than its radius asks, on masks of any shape.
void TestArcDialView::shadowBlur()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, centre);

    // A 5 × 5 block around the centre, clipped to the mask. In the tall row the centre is at x =
    // 0, which leaves a 3 × 5 block.
    const QRect block = QRect(centre - QPoint(2, 2), QSize(5, 5)) & QRect(QPoint(), size);
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            mask.scanLine(y)[x] = 255;
    // The total alpha before the blur is 255 per pixel of the block. The blur must keep between
    // 90% and 100% of it.
    const int ink = 255 * block.width() * block.height();
    ShadowBlur::blurAlpha(mask, 4); // three box passes of two pixels either side, each way

    auto at = [&](int x, int y) { return int(mask.constScanLine(y)[x]); };
    // The block grown by 6, the blur's full reach, fits in the mask for the square and wide rows,
    // but not for the tall one. Only when it fits are the peak and left-right mirror checks made;
    // the top-bottom mirror is checked wherever the mirrored row exists.
    const bool inside = QRect(QPoint(), size).contains(block.adjusted(-6, -6, 6, 6));
    int total = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            total += at(x, y);
            if (inside)
                QVERIFY(at(x, y) <= at(centre.x(), centre.y()));
            const QPoint mirror = 2 * centre - QPoint(x, y);
            // Past 8 pixels from the centre (the block's half-width of 2 plus the reach of 6)
            // nothing may remain.
            if (qAbs(x - centre.x()) > 8 || qAbs(y - centre.y()) > 8)
                QCOMPARE(at(x, y), 0);
            if (mirror.y() >= 0 && mirror.y() < size.height())
                QCOMPARE(at(x, y), at(x, mirror.y()));
            if (inside)
                QCOMPARE(at(x, y), at(mirror.x(), y));
        }
    }
    QVERIFY(at(centre.x(), centre.y()) > 0);
    if (inside) // rounding down loses a little at each pass, never adds
        QVERIFY2(total <= ink && total > ink * 9 / 10, qPrintable(QString::number(total)));
}

// The class's own style (shaded face, unit text, range arcs with bent labels), for a person
// to look at.
void TestArcDialView::renderedClassStyle()
{
    const int side = 300;
    // A plain view not styled by AppGauge, so it shows the class's own defaults, here with a unit
    // label and three labelled ranges.
    ArcDialView gauge(QRect(0, 0, side, side));
    gauge.setShowScale(true);
    gauge.setShowUnitOfMeasurement(true);
    gauge.setUnitOfMeasurement("km/h");
    gauge.setShowRangeLabels(true);
    gauge.setRangeValues({140, 200, 240});
    gauge.setRangeColors({QColor(60, 160, 90), QColor(230, 170, 40), QColor(210, 60, 50)});
    gauge.setRangeLabels({"CRUISE", "FAST", "LIMIT"});
    gauge.setValue(120, false);
    gauge.setValueSea(180, false);
    const QImage image = render(gauge, side);

    // The face is drawn: its centre is not the surrounding colour.
    QVERIFY(image.pixelColor(side, side + 60) != Theme::themeColor());
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath("arcdialview-class-style.png")));
}

QTEST_MAIN(TestArcDialView)
#include "tst_arcdialview.moc"
