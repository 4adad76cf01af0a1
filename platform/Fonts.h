#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Fonts by the names the screens use, mapped to the free families the project installs:
// thin faces ("...UltraLight", "...Thin", "...Light") to Roboto Thin/Light, bold names to
// Roboto Bold, everything else to Roboto. Sizes are in points (1 point = 1 logical pixel).
class Fonts
{
public:
    static QFont named(const QString &name, qreal size);
    static QFont system(qreal size);
    static QFont boldSystem(qreal size);
    // Sets a fractional pixel size: QFont only takes whole pixels, so a fractional size
    // is set in typographic points through the screen's logical dpi.
    static void setSize(QFont &font, qreal size);
};

} // namespace platform
