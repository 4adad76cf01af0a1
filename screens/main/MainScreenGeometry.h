#pragma once

#include "ScaleTick.h"

#include <QList>
#include <QRectF>

namespace platform {
class Screen;
}

// Where the main screen's views go, from the screen's size and device class. Frames are
// fixed, computed once when the screen is built.
class MainScreenGeometry
{
public:
    enum class DeviceClass
    {
        Phone480, // a phone 480 points high
        Phone568, // a phone 568 points high
        Pad,
        Zoomed, // a large phone in zoomed display mode, reporting 667 points
        Other,
    };

    static DeviceClass deviceClass(const platform::Screen &screen);
    // The circle around the gauge, and the gauge inside it (5 points in from the ring).
    static QRectF ringFrame(DeviceClass deviceClass, qreal width);
    static QRectF gaugeFrame(DeviceClass deviceClass, qreal width);
    // Height of the altitude scale.
    static qreal scaleHeight(const platform::Screen &screen);
    // How much lower the absolute and the sea-level texts of the ring stand.
    static qreal absoluteTextsOffset(const platform::Screen &screen);
    static qreal seaTextsOffset(const platform::Screen &screen);
    // Width of the relative-altitude caption.
    static qreal relativeCaptionWidth(const platform::Screen &screen);

    // How far from the gauge's centre, as a fraction of its side, the scale leaves the dial
    // free: every tick and number of `ticks` lies farther out.
    static qreal scaleClearRadius(const QList<ScaleTick> &ticks);
    // Frames, in the ring's coordinates, of the pressure's and the sea level's source lines
    // for a ring of side `ringSide` whose scale leaves `clearRadius` points free about the
    // centre: each as wide as the free circle allows over its height (at most 200). Where
    // that leaves the pressure's line too narrow, above the sea level's line under the
    // numbers of a small dial, it goes beneath the sea level's line instead.
    struct SourceLineFrames
    {
        QRectF pressure;
        QRectF sea;
    };
    static SourceLineFrames sourceLineFrames(qreal ringSide, qreal clearRadius);

private:
    static bool isPhone480(const platform::Screen &screen);
};
