#include "ImageLabels.h"

#include "screens/main/ShadowBlur.h"

#include "platform/BuildSettings.h"
#include "platform/Fonts.h"
#include "platform/Screen.h"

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

QImage ImageLabels::scaledAndCropped(const QImage &photo, const QSize &target)
{
    const ScaleAndCrop fit = scaleAndCrop(photo.size(), target);
    const QImage scaled =
        photo.scaled(fit.scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage base(target, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::transparent);
    QPainter painter(&base);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(-fit.origin, scaled);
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
    ShadowBlur::dropShadow(image, QColor::fromRgbF(0, 0, 0, kGlowAlpha), QPointF(0, 0), kGlowBlur,
                           scale);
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
