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
// The phone classes a window may take, largest first.
const QSizeF kDeviceClasses[] = {{375, 667}, {320, 568}, {320, 480}};
// The least height for its width that a filled screen lays out for: the shape of the
// phone classes (667 / 375), or of a pad (1024 / 768).
constexpr qreal kPhoneShape = 667.0 / 375.0;
constexpr qreal kPadShape = 1024.0 / 768.0;

Screen::Idiom idiomFor(const QSizeF &size)
{
    return size.width() >= kPadWidth ? Screen::Idiom::Pad : Screen::Idiom::Phone;
}

// The largest class that fits `room`, else the smallest one: its content then scrolls.
QSizeF classFor(const QSizeF &room)
{
    for (const QSizeF &size : kDeviceClasses)
        if (size.width() <= room.width() && size.height() <= room.height())
            return size;
    return kDeviceClasses[std::size(kDeviceClasses) - 1];
}
} // namespace

bool Screen::hasRealScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

bool Screen::isPhoneSized(const QSizeF &available, const QSizeF &physicalMm)
{
    if (available.width() < kPhoneClassWidth)
        return true;
    if (available.height() > available.width() && available.height() < kPortraitPhoneHeight)
        return true;
    return physicalMm.width() > 0 && physicalMm.height() > 0 &&
           std::hypot(physicalMm.width(), physicalMm.height()) < kSmallDeviceDiagonalMm;
}

Screen::Fit Screen::fitFor(const QSizeF &available, const QSizeF &physicalMm, const QMargins &frame)
{
    if (isPhoneSized(available, physicalMm)) {
        // In landscape the screen is too low for the portrait layout: a class that fits,
        // centred, or the smallest, scrolled.
        if (available.width() > available.height())
            return {classFor(available), Idiom::Phone, true};
        // In portrait the screen's own width, at least as tall as the class shape asks.
        const Idiom idiom = idiomFor(available);
        const qreal shape = idiom == Idiom::Pad ? kPadShape : kPhoneShape;
        const qreal height = qMax(available.height(), std::ceil(available.width() * shape));
        return {QSizeF(available.width(), height), idiom, true};
    }
    const QSizeF room(available.width() - frame.left() - frame.right(),
                      available.height() - frame.top() - frame.bottom());
    return {classFor(room), Idiom::Phone, false};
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
            const Fit fit = fitFor(available, real->physicalSize(), kAssumedFrame);
            screen.m_bounds = QRectF(QPointF(0, 0), fit.bounds);
            screen.m_idiom = fit.idiom;
            screen.m_fillsScreen = fit.fillsScreen;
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
        screen.m_fillsScreen = false;
        if (option->scale > 0)
            screen.m_scale = option->scale;
        screen.m_nativeScale = option->nativeScale;
        screen.m_idiom = option->idiom.value_or(idiomFor(screen.m_bounds.size()));
    }
}

std::optional<Screen::Option> Screen::parseOption(const QString &value)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d+)x(\\d+)(?:@(\\d+(?:\\.\\d+)?)(?:/(\\d+(?:\\.\\d+)?))?)?(?::(phone|pad))?$"));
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
