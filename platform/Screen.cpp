#include "Screen.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>
#include <iterator>

namespace platform {

namespace {
// A screen whose diagonal is under ten inches is a phone's or tablet's own.
constexpr double kSmallDeviceDiagonalMm = 254.0;
// Narrower than the widest phone class, or a portrait screen under this height.
constexpr qreal kPhoneClassWidth = 375;
constexpr qreal kPortraitPhoneHeight = 800;
constexpr qreal kPadWidth = 768;
// The phone classes a desktop window may take, largest first.
const QSizeF kDeviceClasses[] = {{375, 667}, {320, 568}, {320, 480}};

bool hasRealScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

Screen::Idiom idiomFor(const QSizeF &size)
{
    return size.width() >= kPadWidth ? Screen::Idiom::Pad : Screen::Idiom::Phone;
}
} // namespace

bool Screen::isPhoneSized(const QSizeF &available, const QSizeF &physicalMm)
{
    if (available.width() < kPhoneClassWidth)
        return true;
    if (available.height() > available.width() && available.height() < kPortraitPhoneHeight)
        return true;
    return physicalMm.width() > 0 && physicalMm.height() > 0 &&
           std::hypot(physicalMm.width(), physicalMm.height()) < kSmallDeviceDiagonalMm;
}

Screen::Fit Screen::fitFor(const QSizeF &available, const QSizeF &physicalMm)
{
    if (isPhoneSized(available, physicalMm))
        return {available, idiomFor(available), true};
    for (const QSizeF &size : kDeviceClasses)
        if (size.width() <= available.width() && size.height() <= available.height())
            return {size, Idiom::Phone, false};
    // Lower than every class (a wide, short screen): the smallest class, cut to the area.
    return {kDeviceClasses[std::size(kDeviceClasses) - 1].boundedTo(available), Idiom::Phone,
            false};
}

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
        const QSizeF available = real->availableGeometry().size();
        if (hasRealScreen() && !available.isEmpty()) {
            const Fit fit = fitFor(available, real->physicalSize());
            screen.m_bounds = QRectF(QPointF(0, 0), fit.bounds);
            screen.m_idiom = fit.idiom;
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
        screen.m_idiom = option->idiom.value_or(idiomFor(screen.m_bounds.size()));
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
