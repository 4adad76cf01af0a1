#pragma once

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

private:
    static bool isPhone480(const platform::Screen &screen);
};
