#include "MainScreenGeometry.h"

#include "platform/Screen.h"

#include <cmath>

using platform::Screen;

namespace {
// Room kept between a text and the scale's numbers.
constexpr qreal kScaleMargin = 3;
// The source lines' height and widest frame; a line narrower than the least width moves.
constexpr qreal kSourceLineHeight = 24;
constexpr qreal kSourceLineWidth = 200;
constexpr qreal kSourceLineLeastWidth = 120;

// A frame of `height` from `top`, centred on the ring's middle, whose corners stay inside
// the circle of `radius` about the ring's centre.
QRectF frameInsideCircle(qreal ringSide, qreal radius, qreal top, qreal height)
{
    const qreal centre = ringSide / 2;
    const qreal farthest = qMax(qAbs(top - centre), qAbs(top + height - centre));
    const qreal half = std::sqrt(qMax<qreal>(0, radius * radius - farthest * farthest));
    const qreal width = qMin(kSourceLineWidth, 2 * half);
    return QRectF(centre - width / 2, top, width, height);
}

bool isPhone(const Screen &screen)
{
    return screen.idiom() == Screen::Idiom::Phone;
}

bool isPad(const Screen &screen)
{
    return screen.idiom() == Screen::Idiom::Pad;
}
} // namespace

bool MainScreenGeometry::isPhone480(const Screen &screen)
{
    return isPhone(screen) && screen.bounds().height() == 480;
}

MainScreenGeometry::DeviceClass MainScreenGeometry::deviceClass(const Screen &screen)
{
    const qreal height = screen.bounds().height();
    if (isPhone480(screen))
        return DeviceClass::Phone480;
    if (isPhone(screen) && height == 568)
        return DeviceClass::Phone568;
    if (isPad(screen))
        return DeviceClass::Pad;
    if (isPhone(screen) && height == 667 && screen.nativeScale() < screen.scale())
        return DeviceClass::Zoomed;
    return DeviceClass::Other;
}

QRectF MainScreenGeometry::ringFrame(DeviceClass deviceClass, qreal width)
{
    switch (deviceClass) {
    case DeviceClass::Phone480:
    case DeviceClass::Zoomed:
        return QRectF(40, 25, width - 80, width - 80);
    case DeviceClass::Phone568:
        return QRectF(28, 28, width - 56, width - 56);
    case DeviceClass::Pad:
        return QRectF(150, 25, width - 300, width - 300);
    case DeviceClass::Other:
        break;
    }
    return QRectF(18, 25, width - 36, width - 36);
}

QRectF MainScreenGeometry::gaugeFrame(DeviceClass deviceClass, qreal width)
{
    return ringFrame(deviceClass, width).adjusted(5, 5, -5, -5);
}

qreal MainScreenGeometry::scaleHeight(const Screen &screen)
{
    if (isPhone480(screen))
        return 30;
    if (isPad(screen))
        return 150;
    return 60;
}

qreal MainScreenGeometry::absoluteTextsOffset(const Screen &screen)
{
    return isPhone480(screen) ? 5 : 0;
}

qreal MainScreenGeometry::seaTextsOffset(const Screen &screen)
{
    return isPhone480(screen) ? 10 : 0;
}

qreal MainScreenGeometry::relativeCaptionWidth(const Screen &screen)
{
    const bool zoomed568 =
        isPhone(screen) && screen.bounds().height() == 568 && screen.nativeScale() > screen.scale();
    return zoomed568 ? 60 : 100;
}

qreal MainScreenGeometry::scaleClearRadius(const QList<ScaleTick> &ticks)
{
    // Each tick points at the centre from the top of the unit square, its number beneath
    // it: the nearest the scale comes is the innermost end of a line or a number's box.
    qreal innermost = 0;
    for (const ScaleTick &tick : ticks) {
        innermost = qMax(innermost, qMax(tick.line.y1(), tick.line.y2()));
        if (!tick.label.isEmpty())
            innermost = qMax(innermost, tick.labelTop + tick.labelHeight);
    }
    return qMax<qreal>(0, 0.5 - innermost);
}

MainScreenGeometry::SourceLineFrames MainScreenGeometry::sourceLineFrames(qreal ringSide,
                                                                          qreal clearRadius)
{
    const qreal R = ringSide;
    const qreal radius = clearRadius - kScaleMargin;
    SourceLineFrames frames;
    frames.sea = frameInsideCircle(R, radius, R / 2 - 64, kSourceLineHeight);
    frames.pressure = frameInsideCircle(R, radius, R / 2 - 84, kSourceLineHeight);
    if (frames.pressure.width() < kSourceLineLeastWidth)
        frames.pressure = frameInsideCircle(R, radius, frames.sea.bottom(), kSourceLineHeight);
    return frames;
}
