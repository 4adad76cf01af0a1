/*
 * Casts a soft shadow from an image's alpha. drawShadow reduces the image to an 8-bit mask and
 * blurs it with blurAlpha, which runs three rounds of horizontal-then-vertical running-sum box
 * passes in place. It then fills an image of the same size with the colour, keeps that colour only
 * where the blurred mask has alpha, and paints the result onto the target at the scaled offset.
 */
#include "ShadowBlur.h"

#include <QPainter>
#include <QVector>
#include <cmath>

namespace {

// One running-sum box pass along rows (horizontal) or columns.
void boxPass(QImage &mask, int radius, bool horizontal)
{
    const int w = mask.width();
    const int h = mask.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    // The line is copied out first because the results are written back into the same pixels that
    // the running sum still has to read.
    QVector<uchar> line(length);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uchar & {
            return horizontal ? mask.scanLine(l)[i] : mask.scanLine(i)[l];
        };
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            at(i) = uchar(sum / window);
            const int out = i - radius;
            const int in = i + radius + 1;
            sum -= (out >= 0) ? line[out] : 0;
            sum += (in < length) ? line[in] : 0;
        }
    }
}

} // namespace

void ShadowBlur::blurAlpha(QImage &mask, qreal radiusInPixels)
{
    // The platform's blur radius is about two standard deviations; three box passes of
    // this width give a close gaussian.
    const qreal sigma = radiusInPixels / 2.0;
    // For a radius of 10 pixels, sigma is 5 and sqrt(101)/2 is about 5.02, so box is 5 (an
    // 11-pixel window); radii under about 1.73 pixels give 0 and leave the mask unblurred.
    const int box = int(std::floor(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0));
    if (box < 1)
        return;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(mask, box, true);
        boxPass(mask, box, false);
    }
}

void ShadowBlur::drawShadow(QImage &target, const QImage &image, const QColor &color,
                            const QPointF &offset, qreal radius, qreal scale)
{
    QImage mask = image.convertToFormat(QImage::Format_Alpha8);
    mask.setDevicePixelRatio(1);
    blurAlpha(mask, radius * scale);

    QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    {
        QPainter tint(&shadow);
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, mask);
    }
    // Work in pixels whatever density the target declares.
    const qreal density = target.devicePixelRatio();
    // The painter is scoped so that it ends before the target's own ratio is put back.
    target.setDevicePixelRatio(1);
    {
        QPainter painter(&target);
        painter.drawImage(QPointF(offset.x() * scale, offset.y() * scale), shadow);
    }
    target.setDevicePixelRatio(density);
}
