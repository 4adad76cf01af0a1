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
    const QString prefix = QStringLiteral("--screen=");
    for (const QString &argument : arguments) {
        if (!argument.startsWith(prefix))
            continue;
        const std::optional<Option> option = parseOption(argument.mid(prefix.size()));
        if (!option)
            continue;
        screen.m_bounds = QRectF(QPointF(0, 0), option->size);
        if (option->scale > 0)
            screen.m_scale = option->scale;
        screen.m_nativeScale = option->nativeScale;
        screen.m_idiom =
            option->idiom.value_or(screen.m_bounds.width() >= 768 ? Idiom::Pad : Idiom::Phone);
    }
}

std::optional<Screen::Option> Screen::parseOption(const QString &value)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d+)x(\\d+)(?:@(\\d+(?:\\.\\d+)?)(?:/(\\d+(?:\\.\\d+)?))?)?(?::(phone|pad))?$"));
    const auto match = pattern.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    Option option;
    const qlonglong width = match.captured(1).toLongLong();
    const qlonglong height = match.captured(2).toLongLong();
    auto sane = [](qlonglong side) { return side >= kMinSide && side <= kMaxSide; };
    if (!sane(width) || !sane(height))
        return std::nullopt;
    option.size = QSizeF(width, height);
    if (!match.captured(3).isEmpty()) {
        option.scale = match.captured(3).toDouble();
        if (option.scale < 1 || option.scale > kMaxScale)
            return std::nullopt;
    }
    if (!match.captured(4).isEmpty()) {
        option.nativeScale = match.captured(4).toDouble();
        if (option.nativeScale < 1 || option.nativeScale > kMaxScale)
            return std::nullopt;
    }
    if (!match.captured(5).isEmpty())
        option.idiom = match.captured(5) == u"pad" ? Idiom::Pad : Idiom::Phone;
    return option;
}

} // namespace platform
