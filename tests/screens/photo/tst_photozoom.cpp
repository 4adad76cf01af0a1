/*
 * Checks PhotoZoom's scale and position arithmetic on a 900 x 1400 picture, then wires the same
 * helpers into a platform::ScrollView holding a PhotoImageView. The plain tests feed fitScale into
 * centredOrigin and into the tap-step functions, so a change to the fit value shifts every
 * expected number after it. The scroll-view test connects its didZoom handler before the first
 * setZoomScale, because that handler is what moves the zoomed frame to the centre after each zoom.
 */
#include "screens/photo/PhotoZoom.h"

#include "platform/ScrollView.h"
#include "screens/photo/PhotoImageView.h"

#include <QtTest>

// The photo screen's zoom on a 320 x 568 phone: a 320 x 460 scroll view showing a
// 900 x 1400 picture.
class TestPhotoZoom : public QObject
{
    Q_OBJECT
private slots:
    void fitAndCentring_data();
    void fitAndCentring();
    void doubleTapSteps();
    void twoFingerTapSteps_data();
    void twoFingerTapSteps();
    void doubleTapRectangle();
    void scrollViewZoomsAndCentres();
};

static const QSizeF kVisible(320, 460);
static const QSizeF kPicture(900, 1400);

// Compares by absolute difference, bound included; callers pass looser bounds than the default
// where pixel sizes are compared.
static bool near(qreal a, qreal b, qreal within = 0.0001)
{
    return qAbs(a - b) <= within;
}

void TestPhotoZoom::fitAndCentring_data()
{
    QTest::addColumn<QSizeF>("visible");
    QTest::addColumn<qreal>("fit");
    QTest::addColumn<QPointF>("origin");
    // The fit is the smaller of the two ratios: 320/900 ≈ 0.3556 and 460/1400 = 0.328571, so the
    // height decides, and x = (320 - 900 × 0.328571) / 2 = 12.142857.
    QTest::newRow("320 x 568 phone") << kVisible << 0.328571 << QPointF(12.142857, 0);
    QTest::newRow("375 x 667 phone") << QSizeF(375, 559) << 0.399286 << QPointF(7.821429, 0);
    // Here 1000/900 exceeds 700/1400, so the fit is 0.5 and the 450-wide picture sits at (1000 -
    // 450) / 2 = 275.
    QTest::newRow("wide window") << QSizeF(1000, 700) << 0.5 << QPointF(275, 0);
}

void TestPhotoZoom::fitAndCentring()
{
    QFETCH(QSizeF, visible);
    QFETCH(qreal, fit);
    QFETCH(QPointF, origin);
    const qreal scale = PhotoZoom::fitScale(visible, kPicture);
    QVERIFY2(near(scale, fit, 1e-6), qPrintable(QString::number(scale, 'f', 6)));
    const QPointF at = PhotoZoom::centredOrigin(visible, kPicture * scale);
    QVERIFY(near(at.x(), origin.x(), 1e-5) && near(at.y(), origin.y(), 1e-5));
    // Larger than the visible area: it starts at the scroll origin.
    QCOMPARE(PhotoZoom::centredOrigin(visible, kPicture * 4), QPointF(0, 0));
}

void TestPhotoZoom::doubleTapSteps()
{
    qreal scale = PhotoZoom::fitScale(kVisible, kPicture);
    QVERIFY(near(kPicture.width() * scale, 295.714, 0.001));
    QList<qreal> steps;
    for (int tap = 0; tap < 4; ++tap) {
        // Each double tap multiplies by 1.5 up to the maximum passed, 1.0: 0.328571 → 0.492857 →
        // 0.739286 → 1.108929, which is held at 1.0, and later taps stay there.
        scale = PhotoZoom::doubleTapScale(scale, 1.0);
        steps << scale;
    }
    QVERIFY(near(steps[0], 0.492857, 1e-6));
    QVERIFY(near(steps[1], 0.739286, 1e-6));
    QCOMPARE(steps[2], 1.0);
    QCOMPARE(steps[3], 1.0);
}

void TestPhotoZoom::twoFingerTapSteps_data()
{
    QTest::addColumn<qreal>("from");
    QTest::addColumn<QList<qreal>>("steps");
    const qreal fit = PhotoZoom::fitScale(kVisible, kPicture);
    QTest::newRow("at the fit") << fit << QList<qreal>{fit, fit};
    // Each two-finger tap divides by 1.5 down to the fit: 1.0 → 0.666667 → 0.444444 → 0.296296,
    // which is below 0.328571 and so becomes the fit.
    QTest::newRow("from 1.0") << 1.0 << QList<qreal>{0.666667, 0.444444, fit, fit};
}

void TestPhotoZoom::twoFingerTapSteps()
{
    QFETCH(qreal, from);
    QFETCH(QList<qreal>, steps);
    const qreal fit = PhotoZoom::fitScale(kVisible, kPicture);
    qreal scale = from;
    for (const qreal expected : steps) {
        scale = PhotoZoom::twoFingerTapScale(scale, fit);
        QVERIFY2(near(scale, expected, 1e-6), qPrintable(QString::number(scale, 'f', 6)));
    }
}

void TestPhotoZoom::doubleTapRectangle()
{
    // The rectangle is the visible size divided by the target scale and centred on the tap: 320 /
    // 0.492857 ≈ 649.3 and 460 / 0.492857 ≈ 933.3.
    const QRectF rect = PhotoZoom::doubleTapRect(QPointF(450, 700), kVisible, 0.492857);
    QVERIFY(near(rect.width(), 649.3, 0.05));
    QVERIFY(near(rect.height(), 933.3, 0.05));
    QCOMPARE(rect.center(), QPointF(450, 700));
    // Near the edge the rectangle leaves the picture; the scroll view keeps within it.
    const QRectF edge = PhotoZoom::doubleTapRect(QPointF(10, 10), kVisible, 0.492857);
    // Half the width is about 324.6, so from x = 10 the left edge lands near -314.6; doubleTapRect
    // does not clip.
    QVERIFY(edge.left() < 0 && edge.top() < 0);
}

void TestPhotoZoom::scrollViewZoomsAndCentres()
{
    platform::ScrollView scroll;
    scroll.resize(kVisible.toSize());
    auto *image = new PhotoImageView(QImage(900, 1400, QImage::Format_RGB32));
    image->resize(900, 1400);
    scroll.setZoomingView(image);
    scroll.setContentSize(kPicture);
    // Re-centres after every zoom; once the scaled picture is larger than the bounds,
    // centredOrigin gives (0, 0) and the frame sits at the scroll origin.
    connect(&scroll, &platform::ScrollView::didZoom, &scroll, [&scroll] {
        QRectF frame = scroll.zoomingFrame();
        frame.moveTopLeft(PhotoZoom::centredOrigin(scroll.boundsSize(), frame.size()));
        scroll.setZoomingFrame(frame);
    });
    const qreal fit = PhotoZoom::fitScale(scroll.boundsSize(), scroll.contentSize());
    scroll.setMinimumZoomScale(fit);
    scroll.setMaximumZoomScale(1.0);
    scroll.setZoomScale(fit);
    QVERIFY(near(scroll.zoomingFrame().x(), 12.142857, 1e-5));
    // The widget's integer geometry rounds the frame: 12.14 to 12 and 295.71 to 296.
    QCOMPARE(image->geometry(), QRect(12, 0, 296, 460));
    QCOMPARE(scroll.contentOffset(), QPointF(0, 0));

    // Zooming in on the middle keeps the middle in view.
    scroll.zoomToRect(PhotoZoom::doubleTapRect(QPointF(450, 700), kVisible, 0.492857));
    // At 0.492857 the picture is about 443.6 x 690, larger than 320 x 460, so the frame stays at
    // the origin.
    QVERIFY(near(scroll.zoomScale(), 0.492857, 1e-4));
    QCOMPARE(scroll.zoomingFrame().topLeft(), QPointF(0, 0));
    // The offset puts the tapped point at the view's centre: 450 × 0.492857 - 160 ≈ 61.8 across.
    QVERIFY(near(scroll.contentOffset().x(), 450 * scroll.zoomScale() - 160, 0.01));
    QVERIFY(near(scroll.contentOffset().y(), 700 * scroll.zoomScale() - 230, 0.01));

    // Near the corner the offset stays within the content.
    scroll.zoomToRect(PhotoZoom::doubleTapRect(QPointF(10, 10), kVisible, 1.0));
    QCOMPARE(scroll.zoomScale(), 1.0);
    // At scale 1.0 the rectangle around (10, 10) starts at 10 - 160 = -150 across, and the offset
    // is clamped to (0, 0).
    QCOMPARE(scroll.contentOffset(), QPointF(0, 0));
    scroll.setZoomScale(0.1);
    // Scales below the minimum, which was set from the fit, are clamped up to it.
    QCOMPARE(scroll.zoomScale(), fit);
}

QTEST_MAIN(TestPhotoZoom)
#include "tst_photozoom.moc"
