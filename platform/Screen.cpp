#include "Screen.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>

namespace platform {

namespace {
// A screen whose diagonal is under ten inches is a phone's or tablet's own.
constexpr double kSmallDeviceDiagonalMm = 254.0;

bool isSmallDevice(const QScreen &screen)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal")
        return false;
    const QSizeF mm = screen.physicalSize();
    return mm.width() > 0 && std::hypot(mm.width(), mm.height()) < kSmallDeviceDiagonalMm;
}
} // namespace

Screen &Screen::main()
{
    static Screen screen;
    return screen;
}

void Screen::configure(const QStringList &arguments)
{
    Screen &screen = main();
    if (const QScreen *real = QGuiApplication::primaryScreen()) {
        screen.m_scale = qMax<qreal>(2.0, real->devicePixelRatio());
        const QRect available = real->availableGeometry();
        if (isSmallDevice(*real) && !available.isEmpty()) {
            screen.m_bounds = QRectF(QPointF(0, 0), available.size());
            screen.m_idiom = available.width() >= 768 ? Idiom::Pad : Idiom::Phone;
        }
    }
    static const QRegularExpression option(
        QStringLiteral("^--screen=(\\d+)x(\\d+)(?:@(\\d+(?:\\.\\d+)?)(?:/(\\d+(?:\\.\\d+)?))?)?(?::(phone|pad))?$"));
    for (const QString &argument : arguments) {
        const auto match = option.match(argument);
        if (!match.hasMatch())
            continue;
        screen.m_bounds = QRectF(0, 0, match.captured(1).toInt(), match.captured(2).toInt());
        if (!match.captured(3).isEmpty())
            screen.m_scale = match.captured(3).toDouble();
        screen.m_nativeScale = match.captured(4).isEmpty() ? 0 : match.captured(4).toDouble();
        if (!match.captured(5).isEmpty())
            screen.m_idiom = match.captured(5) == u"pad" ? Idiom::Pad : Idiom::Phone;
        else
            screen.m_idiom = screen.m_bounds.width() >= 768 ? Idiom::Pad : Idiom::Phone;
    }
}

} // namespace platform
