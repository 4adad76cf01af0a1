#include "ImageLabels.h"

#include "platform/BuildSettings.h"
#include "platform/Fonts.h"
#include "platform/Screen.h"
#include "platform/ShadowBlur.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

constexpr qreal kPlaceFontSize = 130;
constexpr qreal kReadingFontSize = 80;
constexpr qreal kWatermarkFontSize = 25;
constexpr qreal kMargin = 50;
constexpr qreal kGlowBlur = 20;
constexpr qreal kGlowAlpha = 0.9;
constexpr qreal kGradientAlpha = 0.7;
// Source pixels kept beyond the crop on each side, so the smoothing at its edges sees the
// same neighbours as when the whole photo is scaled.
constexpr int kFilterMargin = 2;
// How far beyond that margin a part's edge may move to fall on a whole scaled pixel.
constexpr int kAlignmentReach = 6;
// The longest side the scaled photo may have (before its crop); beyond it the geometry's
// integers overflow.
constexpr qreal kMaxScaledSide = 1'000'000'000;

qreal screenScale()
{
    return platform::Screen::main().scale();
}

// A transparent image of `size` points at `scale`, ready to paint on in points.
QImage blankImage(const QSizeF &size, qreal scale)
{
    QImage image(qMax(1, int(std::ceil(size.width() * scale))),
                 qMax(1, int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    return image;
}

// A span of whole source pixels [first, last) on one axis.
struct Span
{
    int first;
    int last;
};

// The source pixels to scale for the kept span [from, to) of an axis of `length` pixels
// scaled by `scale`: a margin wider, with ends whose scaled positions fall closest to whole
// pixels, so the part scaled alone lines up with the photo scaled whole.
Span alignedSpan(qreal from, qreal to, int length, qreal scale)
{
    auto offGrid = [scale](int at) {
        const qreal scaled = at * scale;
        return std::abs(scaled - std::round(scaled));
    };
    auto nearestToGrid = [&](int a, int b) {
        int pick = a;
        for (int at = a; at <= b; ++at)
            if (offGrid(at) < offGrid(pick))
                pick = at;
        return pick;
    };
    const int inner = int(std::floor(from)) - kFilterMargin;
    const int outer = int(std::ceil(to)) + kFilterMargin;
    const int first = nearestToGrid(qMax(0, inner - kAlignmentReach), qMax(0, inner));
    const int last = nearestToGrid(qMin(length, outer), qMin(length, outer + kAlignmentReach));
    return {first, qMax(first + 1, last)};
}

QSizeF pointSize(const QImage &image)
{
    return QSizeF(image.size()) / image.devicePixelRatio();
}

} // namespace

ImageLabels::ScaleAndCrop ImageLabels::scaleAndCrop(const QSize &photo, const QSize &target)
{
    const qreal factor =
        qMax(qreal(target.width()) / photo.width(), qreal(target.height()) / photo.height());
    const QSize scaled(qRound(photo.width() * factor), qRound(photo.height() * factor));
    return {scaled, QPointF((scaled.width() - target.width()) / 2.0,
                            (scaled.height() - target.height()) / 2.0)};
}

QSizeF ImageLabels::fittedPlaceSize(const QSizeF &textSize, int pictureWidth)
{
    const qreal room = pictureWidth - 2 * kMargin;
    if (textSize.width() <= room)
        return textSize;
    return QSizeF(room, textSize.height() * room / textSize.width());
}

QPointF ImageLabels::placeOrigin(const QSizeF &size, const QSize &picture)
{
    return {picture.width() - size.width() - kMargin, picture.height() - 430.0};
}

QPointF ImageLabels::pressureOrigin(const QSizeF &size, const QSize &picture)
{
    return {picture.width() - size.width() - kMargin, picture.height() - 260.0};
}

QPointF ImageLabels::altitudeOrigin(const QSizeF &size, const QSize &picture)
{
    return {picture.width() - size.width() - kMargin, picture.height() - 140.0};
}

QPointF ImageLabels::watermarkOrigin(const QSize &picture)
{
    return {kMargin, picture.height() - 42.0};
}

QString ImageLabels::watermarkText()
{
    return QStringLiteral("by Quellvane. Developed by Velpora - ") +
           platform::BuildSettings::value(u"WEB_URL");
}

QRect ImageLabels::keptSource(const QSize &photo, const QSize &target)
{
    const ScaleAndCrop fit = scaleAndCrop(photo, target);
    const qreal sx = qreal(fit.scaledSize.width()) / photo.width();
    const qreal sy = qreal(fit.scaledSize.height()) / photo.height();
    const Span x =
        alignedSpan(fit.origin.x() / sx, (fit.origin.x() + target.width()) / sx, photo.width(), sx);
    const Span y = alignedSpan(fit.origin.y() / sy, (fit.origin.y() + target.height()) / sy,
                               photo.height(), sy);
    return QRect(x.first, y.first, x.last - x.first, y.last - y.first);
}

QImage ImageLabels::scaledAndCropped(const QImage &photo, const QSize &target)
{
    // Only the part of the photo that the crop keeps is scaled: scaled whole, a photo of an
    // extreme shape (30000 x 1) would need millions of pixels on one side.
    const qreal factor =
        qMax(qreal(target.width()) / photo.width(), qreal(target.height()) / photo.height());
    if (qMax(photo.width(), photo.height()) * factor > kMaxScaledSide)
        return {}; // the scaled size would not even fit the geometry's integers
    const ScaleAndCrop fit = scaleAndCrop(photo.size(), target);
    const qreal sx = qreal(fit.scaledSize.width()) / photo.width();
    const qreal sy = qreal(fit.scaledSize.height()) / photo.height();
    const QRect source = keptSource(photo.size(), target);
    // The part's edges in the whole scaled photo, on whole pixels (its span was chosen so
    // that they nearly are); the crop's origin is rounded as drawing it would round it.
    const QPoint first(qRound(source.left() * sx), qRound(source.top() * sy));
    const QPoint last(qRound((source.right() + 1) * sx), qRound((source.bottom() + 1) * sy));
    const QSize partSize(qMax(1, last.x() - first.x()), qMax(1, last.y() - first.y()));
    const QPoint origin(int(std::lround(fit.origin.x())), int(std::lround(fit.origin.y())));
    const QImage part =
        photo.copy(source).scaled(partSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage base(target, QImage::Format_ARGB32_Premultiplied);
    if (part.isNull() || base.isNull())
        return {};
    base.fill(Qt::transparent);
    QPainter(&base).drawImage(first - origin, part);
    return base;
}

std::optional<QImage> ImageLabels::createImagesLocation(const QImage &photo, const QString &place,
                                                        const QString &pressure,
                                                        const QString &altitude)
{
    if (photo.isNull() || photo.width() <= 0 || photo.height() <= 0)
        return std::nullopt;
    const QSize picture(kPictureWidth, kPictureHeight);
    QImage stamped = scaledAndCropped(photo, picture);
    if (stamped.isNull())
        return std::nullopt; // too large to scale even in part: nothing to show
    QPainter painter(&stamped);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is drawn at scale 1, so the gradient is made at that scale too.
    painter.drawImage(QPointF(0, 0), gradientImageWithSize(picture, 1.0));

    QImage placeImage = imageFromText(place, kPlaceFontSize);
    const QSizeF placeSize = fittedPlaceSize(pointSize(placeImage), picture.width());
    if (placeSize != pointSize(placeImage))
        placeImage = imageWithImage(placeImage, placeSize);
    painter.drawImage(placeOrigin(placeSize, picture), placeImage);

    const QImage pressureImage = imageFromText(pressure, kReadingFontSize);
    painter.drawImage(pressureOrigin(pointSize(pressureImage), picture), pressureImage);
    const QImage altitudeImage = imageFromText(altitude, kReadingFontSize);
    painter.drawImage(altitudeOrigin(pointSize(altitudeImage), picture), altitudeImage);
    painter.drawImage(watermarkOrigin(picture), imageFromText(watermarkText(), kWatermarkFontSize));
    painter.end();
    return stamped;
}

QImage ImageLabels::imageFromText(const QString &text, qreal fontSize)
{
    const QFont font = platform::Fonts::named(QStringLiteral("HelveticaNeue-Thin"), fontSize);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    const qreal scale = screenScale();

    QImage image = blankImage(size, scale);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(0, metrics.ascent()), text);
    }
    // The glow is the letters' own shadow, cut off by the image's edges.
    platform::ShadowBlur::dropShadow(image, QColor::fromRgbF(0, 0, 0, kGlowAlpha), QPointF(0, 0),
                                     kGlowBlur, scale);
    return image;
}

QImage ImageLabels::imageWithImage(const QImage &image, const QSizeF &size)
{
    QImage resized = blankImage(size, screenScale());
    QPainter painter(&resized);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    return resized;
}

QImage ImageLabels::gradientImageWithSize(const QSizeF &size, qreal scale)
{
    QImage gradient = blankImage(size, scale > 0 ? scale : screenScale());
    QLinearGradient darkening(QPointF(0, size.height() / 2), QPointF(0, size.height()));
    darkening.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0));
    darkening.setColorAt(1, QColor::fromRgbF(0, 0, 0, kGradientAlpha));
    QPainter painter(&gradient);
    // Nothing above mid-height: the gradient does not extend past its ends.
    painter.fillRect(QRectF(0, size.height() / 2, size.width(), size.height() / 2), darkening);
    return gradient;
}
