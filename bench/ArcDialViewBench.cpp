// One animation frame of the pressure gauge (cached dial blit plus two turned needles)
// against a full rendering of the dial. Run: QT_QPA_PLATFORM=offscreen ./ArcDialViewBench
#include "screens/main/AppGauge.h"
#include "screens/main/ArcDialView.h"

#include "platform/Fonts.h"
#include "platform/Screen.h"

#include <QPainter>
#include <QtTest>

namespace {

constexpr int kSide = 329; // the gauge of a 375-point-wide phone

void configure(ArcDialView &gauge)
{
    AppGauge::configure(gauge, AppGauge::kRanges["mBar"]);
}

} // namespace

class ArcDialViewBench : public QObject
{
    Q_OBJECT

private slots:
    void animationFrame();
    void fullBackgroundRedraw_data();
    void fullBackgroundRedraw();
};

void ArcDialViewBench::animationFrame()
{
    const qreal scale = platform::Screen::main().scale();
    ArcDialView gauge(QRect(0, 0, kSide, kSide));
    configure(gauge);
    QImage frame(QSize(kSide, kSide) * scale, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(scale);
    {
        QPainter first(&frame);
        gauge.drawRect(first, QRectF(0, 0, kSide, kSide)); // caches the dial, makes needles
    }
    gauge.setValue(1100, true, 3600);
    gauge.setValueSea(1013, true, 3600);
    QBENCHMARK
    {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        gauge.drawRect(painter, QRectF(0, 0, kSide, kSide));
    }
    QCOMPARE(gauge.backgroundRenderCount(), 1);
}

void ArcDialViewBench::fullBackgroundRedraw_data()
{
    QTest::addColumn<bool>("shaded");
    QTest::newRow("app style") << false;
    QTest::newRow("shaded face, blurred scale shadow") << true;
}

void ArcDialViewBench::fullBackgroundRedraw()
{
    QFETCH(bool, shaded);
    const qreal scale = platform::Screen::main().scale();
    ArcDialView gauge(QRect(0, 0, kSide, kSide));
    configure(gauge);
    if (shaded) {
        gauge.setShowInnerBackground(true);
        gauge.setInnerBackgroundStyle(0);
        gauge.setShowScaleShadow(true);
    }
    QBENCHMARK
    {
        const QImage dial = gauge.renderBackground(QSizeF(kSide, kSide), scale);
        Q_UNUSED(dial);
    }
}

QTEST_MAIN(ArcDialViewBench)
#include "ArcDialViewBench.moc"
