#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

// Stamps a photo with the place name, the pressure and the altitude: a 900 x 1400 picture,
// the three texts flush right in thin white letters over a dark gradient in the lower half,
// and the watermark at its foot. It draws what it is given and knows nothing of readings.
class ImageLabels
{
public:
    static constexpr int kPictureWidth = 900;
    static constexpr int kPictureHeight = 1400;

    // How a photo of `photo` pixels is made to fill `target`: scaled by one factor (the
    // larger of the two ratios) to whole pixels, then cropped about its centre from `origin`.
    struct ScaleAndCrop
    {
        QSize scaledSize;
        QPointF origin;
    };
    static ScaleAndCrop scaleAndCrop(const QSize &photo,
                                     const QSize &target = {kPictureWidth, kPictureHeight});
    // The place name's image is reduced, keeping its proportions, to fit the picture's width
    // less 100; a narrower one keeps its size.
    static QSizeF fittedPlaceSize(const QSizeF &textSize, int pictureWidth = kPictureWidth);
    // Top-left corners of the texts: the readings flush right 50 from the right edge, the
    // watermark flush left 50 from the left edge.
    static QPointF placeOrigin(const QSizeF &size, const QSize &picture);
    static QPointF pressureOrigin(const QSizeF &size, const QSize &picture);
    static QPointF altitudeOrigin(const QSizeF &size, const QSize &picture);
    static QPointF watermarkOrigin(const QSize &picture);
    static QString watermarkText();

    // The stamped picture, 900 x 1400 pixels at scale 1; none for a photo without pixels or
    // one whose kept part cannot be scaled.
    static std::optional<QImage> createImagesLocation(const QImage &photo, const QString &place,
                                                      const QString &pressure,
                                                      const QString &altitude);
    // The photo's pixels that the scale and crop keep (with a small margin for smoothing),
    // in photo pixels: only these are scaled.
    static QRect keptSource(const QSize &photo,
                            const QSize &target = {kPictureWidth, kPictureHeight});
    // The photo scaled and cropped to fill `target`, at scale 1; null when it cannot be made.
    static QImage scaledAndCropped(const QImage &photo,
                                   const QSize &target = {kPictureWidth, kPictureHeight});
    // The text in white with a soft black glow, exactly the text's size in points, at the
    // screen's scale.
    static QImage imageFromText(const QString &text, qreal fontSize);
    // `image` redrawn to fill `size` points, at the screen's scale.
    static QImage imageWithImage(const QImage &image, const QSizeF &size);
    // Transparent in the upper half, darkening evenly to 70 % black at the bottom edge.
    // `scale` is pixels per point; 0 takes the screen's.
    static QImage gradientImageWithSize(const QSizeF &size, qreal scale = 0);
};
