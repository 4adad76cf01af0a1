/*
 * Checks the altitude scale widget on its own: how it maps an altitude to a y coordinate inside
 * its frame, the tick lines it draws, where its two marker boxes stand and how they move, and the
 * texts its labels start with. Each test builds a DDScaleLines directly from a frame and a unit
 * code. It sets values through setCurrentSx and setCurrentDx and reads positions back through
 * yPositionForValue and the marker views. The expectations therefore tie the markers to the same
 * value-to-y mapping the ticks use.
 */
#include "AppDelegate.h"
#include "screens/main/DDArrowView.h"
#include "screens/main/DDScaleLines.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CountingLabel.h"
#include "platform/ImageView.h"
#include "platform/ViewAnimation.h"

#include <QtTest>

class TestDDScaleLines : public QObject
{
    Q_OBJECT
private slots:
    void yPosition_data();
    void yPosition();
    void ticks_data();
    void ticks();
    void markersStandBesideTheColumn();
    void relayoutKeepsValues();
    void boxesRiseFreelyOnTheScreen_data();
    void boxesRiseFreelyOnTheScreen();
    void arrowsFaceTheColumn();
    void initialTexts();
};

// The metre rows follow one straight line over a frame 60 high, from 4800 at y 0 to -400 at y 60:
// y = 60 × (4800 − value) / 5200. So 0 gives 55.3846, 5000 gives −2.3077 and −800 gives 64.6154,
// which shows that values beyond the range are not clamped. Unit code 0 is metres; codes 1 and 2
// give the same feet result.
void TestDDScaleLines::yPosition_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("y");
    QTest::newRow("metres: 0") << 0 << 0.0 << 55.3846;
    QTest::newRow("metres: maximum at the top") << 0 << 4800.0 << 0.0;
    QTest::newRow("metres: minimum at the bottom") << 0 << -400.0 << 60.0;
    QTest::newRow("metres: 5000 above the top") << 0 << 5000.0 << -2.3077;
    QTest::newRow("metres: below the minimum") << 0 << -800.0 << 64.6154;
    QTest::newRow("feet: 0") << 1 << 0.0 << 54.5455;
    QTest::newRow("code 2 is feet too") << 2 << 0.0 << 54.5455;
}

void TestDDScaleLines::yPosition()
{
    QFETCH(int, unit);
    QFETCH(double, value);
    QFETCH(double, y);
    // Only the frame's height enters the mapping: the maximum lands at y 0 although the frame's
    // top is at 404, so y is measured from the scale's own top.
    DDScaleLines scale(QRectF(35, 404, 305, 60), unit);
    // The rows give the expected y to four decimals, hence the 1e-3 tolerance.
    QVERIFY(qAbs(scale.yPositionForValue(value) - y) < 1e-3);
}

void TestDDScaleLines::ticks_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("count");
    QTest::newRow("metres: 14 ticks") << 0 << 14;
    QTest::newRow("feet: 17 ticks") << 1 << 17;
}

void TestDDScaleLines::ticks()
{
    QFETCH(int, unit);
    QFETCH(int, count);
    // tickLines is static and takes size and range explicitly; range and granularity come from a
    // scale built for the same unit, so the count follows that unit's settings.
    DDScaleLines scale(QRectF(0, 0, 300, 60), unit);
    const auto lines = DDScaleLines::tickLines(QSizeF(300, 60), scale.minimumRange(),
                                               scale.maximumRange(), scale.granularity());
    // With the first tick at y 0 and the last at y 60, the 14 metre ticks step 5200 / 13 = 400
    // from 4800 down to -400, 60 / 13 apart on screen.
    QCOMPARE(lines.size(), count);
    // Long at the top and at the eleventh from the top; never at the bottom edge.
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i].length(), (i == 0 || i == 10) ? 16.0 : 6.0);
    // The ticks run from the top edge to the bottom edge and are centred on x 150, half of the
    // width 300.
    QCOMPARE(lines.first().y1(), 0.0);
    QCOMPARE(lines.last().y1(), 60.0);
    QCOMPARE(lines.first().center().x(), 150.0);
}

void TestDDScaleLines::markersStandBesideTheColumn()
{
    DDScaleLines scale(QRectF(35, 404, 305, 60), AltitudeUnitMeter);
    scale.setCurrentSx(1000);
    scale.setCurrentDx(-100);
    const qreal W = 305;
    // Sx stands left of the column and Dx right, each box centred 80 from the middle of the
    // frame's width and at the y its own value maps to.
    QCOMPARE(scale.currentMarkerSx()->center(), QPointF(W / 2 - 80, scale.yPositionForValue(1000)));
    QCOMPARE(scale.currentMarkerDx()->center(), QPointF(W / 2 + 80, scale.yPositionForValue(-100)));
    QCOMPARE(scale.currentMarkerSx()->frame().size(), QSizeF(110, 40));
    // Inside a spring the box glides; the value is stored at once.
    platform::ViewAnimation::animateWithSpring({1.0, 0.75, 0}, [&scale] { scale.setCurrentSx(0); });
    QCOMPARE(scale.currentSx(), 0.f);
    QVERIFY(platform::ViewAnimation::isAnimating(scale.currentMarkerSx()));
}

void TestDDScaleLines::boxesRiseFreelyOnTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("value");
    // Frames as the main screen makes them: (35, G + 75, W - 70, S).
    QTest::newRow("cabin 2,400 m, 320x480")
        << QSize(320, 480) << QRectF(35, 305, 250, 30) << int(AltitudeUnitMeter) << 2400.f;
    QTest::newRow("flight 11,000 m, 320x568")
        << QSize(320, 568) << QRectF(35, 329, 250, 60) << int(AltitudeUnitMeter) << 11000.f;
    QTest::newRow("flight 36,000 ft, pad")
        << QSize(768, 1024) << QRectF(35, 533, 698, 150) << int(AltitudeUnitFeet) << 36000.f;
    // −430 m lies below the metre scale's bottom of −400, and 11,000 m and 36,000 ft lie above the
    // tops of 4800 m and 15000 ft. These rows therefore use values that the y mapping sends
    // outside the frame.
    QTest::newRow("Dead Sea shore -430 m, 375x667")
        << QSize(375, 667) << QRectF(35, 404, 305, 60) << int(AltitudeUnitMeter) << -430.f;
}

void TestDDScaleLines::boxesRiseFreelyOnTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QRectF, frame);
    QFETCH(int, unit);
    QFETCH(float, value);
    QWidget main;
    main.resize(screen);
    // Parenting the scale to a widget of the screen's size puts it in a real widget tree; main
    // deletes it on leaving scope.
    auto *scale = new DDScaleLines(frame, AltitudeUnitCode(unit), &main);
    scale->setCurrentSx(value);
    scale->setCurrentDx(value);
    // Each box, with its arrow, caption and grade, lies in the scale's drawing area.
    for (const DDArrowView *box : {scale->currentMarkerSx(), scale->currentMarkerDx()}) {
        const QRect where = box->geometry();
        QVERIFY2(scale->rect().contains(where),
                 qPrintable(QStringLiteral("box at y %1 outside %2..%3")
                                .arg(where.top())
                                .arg(scale->rect().top())
                                .arg(scale->rect().bottom())));
    }
}

void TestDDScaleLines::relayoutKeepsValues()
{
    DDScaleLines scale(QRectF(35, 305, 250, 30), AltitudeUnitMeter);
    scale.setCurrentSx(800);
    scale.setCurrentDx(1200);
    // setFrame changes both the position and the height. The boxes must be placed again from the
    // stored 800 and 1200 against the new height of 60, not keep the y they had in the 30-high
    // frame.
    scale.setFrame(QRectF(35, 404, 305, 60));
    QCOMPARE(scale.currentMarkerSx()->center(),
             QPointF(305 / 2.0 - 80, scale.yPositionForValue(800)));
    QCOMPARE(scale.currentMarkerDx()->center(),
             QPointF(305 / 2.0 + 80, scale.yPositionForValue(1200)));
}

void TestDDScaleLines::arrowsFaceTheColumn()
{
    DDScaleLines scale(QRectF(0, 0, 305, 60), AltitudeUnitMeter);
    platform::ImageView *right = scale.currentMarkerDx()->arrow();
    platform::ImageView *left = scale.currentMarkerSx()->arrow();
    // The Dx box's arrow sits just outside its left edge at x −10 and the Sx box's arrow just past
    // its 110-wide box at x 110, so both point toward the column between them. y 15 centres the
    // 10-high arrow in the 40-high box.
    QCOMPARE(right->frame(), QRectF(-10, 15, 10, 10));
    QCOMPARE(left->frame(), QRectF(110, 15, 10, 10));
    QCOMPARE(left->image(), platform::Button::mirrored(right->image()));
    // Without this check the mirror comparison would also pass for an arrow image that looks the
    // same when flipped.
    QVERIFY(left->image() != right->image());
}

void TestDDScaleLines::initialTexts()
{
    DDScaleLines scale(QRectF(0, 0, 305, 60), AltitudeUnitMeter);
    // Before any value is set, both numbers read 0 and the Dx unit text is still empty; the Dx
    // number shows two decimals and counts to a new value over 0.5.
    QCOMPARE(scale.valueLabelSx()->text(), "0");
    QCOMPARE(scale.valueLabelDx()->text(), "0");
    QCOMPARE(scale.unitLabelDx()->text(), "");
    QCOMPARE(scale.valueLabelDx()->format(), "%0.2f");
    QCOMPARE(scale.valueLabelDx()->animationDuration(), 0.5);
}

QTEST_MAIN(TestDDScaleLines)
#include "tst_ddscalelines.moc"
