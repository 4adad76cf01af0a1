#include "MainScreenGeometry.h"

#include "platform/Screen.h"

using platform::Screen;

namespace {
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
