// The pressure gauge's drawing costs, at the size of the app's gauge on a 375-point-wide
// window and two pixels per point:
// - one frame of a needle sweep as the view paints it (the cached dial copied where the
//   needles were and are, and the two cached needles turned over it), against the same
//   frame drawn without any cache (dial and needles drawn from their shapes);
// - a full rendering of the dial, in the app's style and in the class's shaded style with
//   blurred shadows.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/ArcDialViewBench  (figures on the last line)
#include "screens/main/AppGauge.h"
#include "screens/main/ArcDialView.h"

#include "Theme.h"
#include "platform/KeyframeAnimation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSide = 329;
constexpr qreal kScale = 2;
constexpr int kFrames = 30; // a 0.5-second sweep at 60 frames a second
constexpr int kRuns = 15;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The first sweep after start: both needles from the start of the dial to their readings,
// as the view animates them.
struct Sweep
{
    platform::KeyframeAnimation absolute, sea;
    Sweep(const ArcDialView &gauge, float from, float to, float seaTo)
    {
        auto keys = [&](float a, float b) {
            return QList<qreal>{gauge.needleAngleForValue(a),
                                gauge.needleAngleForValue(a + (b - a) / 2),
                                gauge.needleAngleForValue(b)};
        };
        absolute.setValues(keys(from, to));
        sea.setValues(keys(from, seaTo));
        absolute.setTimingFunction(platform::KeyframeAnimation::easeInEaseOut());
        sea.setTimingFunction(platform::KeyframeAnimation::easeInEaseOut());
    }
    void place(ArcDialView &gauge, int frame) const
    {
        const qreal progress = qreal(frame) / kFrames;
        gauge.rootNeedleLayer()->setRotation(absolute.valueAt(progress));
        gauge.rootNeedleLayerSea()->setRotation(sea.valueAt(progress));
    }
};

// A needle as it would be drawn with nothing kept between frames: its shapes rendered
// afresh, shadows and all.
void drawNeedleUncached(QPainter &painter, const NeedleLayer &layer)
{
    NeedleLayer fresh(layer.frame());
    for (const NeedleLayer::Shape &shape : layer.shapes())
        fresh.addShape(shape);
    fresh.setShadow(layer.shadow());
    fresh.setRotation(layer.rotation());
    fresh.render(painter, kScale);
}

// Milliseconds per frame over one sweep.
template <typename DrawFrame>
double sweepFrame(ArcDialView &gauge, const Sweep &sweep, QImage &target, DrawFrame drawFrame)
{
    sweep.place(gauge, 0);
    QRegion painted = gauge.needleRegion();
    QElapsedTimer timer;
    timer.start();
    for (int frame = 1; frame <= kFrames; ++frame) {
        sweep.place(gauge, frame);
        const QRegion now = gauge.needleRegion();
        QPainter painter(&target);
        painter.setClipRegion(painted + now);
        drawFrame(painter);
        painted = now;
    }
    return timer.nsecsElapsed() / 1e6 / kFrames;
}

double dialRender(ArcDialView &gauge)
{
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QImage dial = gauge.renderBackground(QSizeF(kSide, kSide), kScale);
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(runs);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QRectF bounds(0, 0, kSide, kSide);
    ArcDialView gauge(bounds.toRect());
    AppGauge::configure(gauge, AppGauge::kRanges["mBar"]);
    QImage frame(QSize(kSide, kSide) * kScale, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(kScale);
    frame.fill(Qt::transparent);
    {
        QPainter first(&frame);
        gauge.drawRect(first, bounds); // caches the dial, makes the needles
    }
    const Sweep sweep(gauge, 600, 1013.25f, 1020);

    // Both frames start as a window's repaint does: the main screen's colour beneath.
    const QColor beneath = Theme::themeColor();
    auto cachedFrame = [&](QPainter &painter) {
        painter.fillRect(bounds, beneath);
        gauge.drawRect(painter, bounds);
    };
    auto uncachedFrame = [&](QPainter &painter) {
        painter.fillRect(bounds, beneath);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.save();
        painter.scale(kSide, kSide);
        gauge.drawGauge(painter);
        painter.restore();
        drawNeedleUncached(painter, *gauge.rootNeedleLayerSea());
        drawNeedleUncached(painter, *gauge.rootNeedleLayer());
    };
    // Alternated, so both see the same load on the machine.
    std::vector<double> cachedRuns, uncachedRuns;
    for (int run = 0; run < kRuns; ++run) {
        cachedRuns.push_back(sweepFrame(gauge, sweep, frame, cachedFrame));
        uncachedRuns.push_back(sweepFrame(gauge, sweep, frame, uncachedFrame));
    }
    const double cached = median(cachedRuns);
    const double uncached = median(uncachedRuns);
    if (gauge.backgroundRenderCount() != 1)
        std::printf("warning: the cached dial was rendered %d times\n",
                    gauge.backgroundRenderCount());

    const double appDial = dialRender(gauge);
    gauge.setShowInnerBackground(true);
    gauge.setInnerBackgroundStyle(0);
    gauge.setShowScaleShadow(true);
    const double shadedDial = dialRender(gauge);

    std::printf("full dial render, app style: %.2f ms; shaded face and blurred shadows: %.2f ms "
                "(median of %d)\n",
                appDial, shadedDial, kRuns);
    std::printf("needle sweep frame at %dx%d points, scale %.0f: cached %.3f ms, uncached %.3f "
                "ms, %.1f times cheaper (target: at least 10)\n",
                kSide, kSide, kScale, cached, uncached, uncached / cached);
    return 0;
}
