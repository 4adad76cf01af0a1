#include "FitText.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

qreal fontSizeInPoints(const QFont &font)
{
    // One point of ours is one logical pixel: a size in typographic points is converted
    // through the screen's logical dpi, as Fonts::setSize set it.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return font.pointSizeF() * dpi / 72.0;
}

} // namespace platform
