#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

// Soft drop shadows for cached drawings: the shadow of everything in an image is its alpha,
// blurred, tinted and moved by an offset, painted beneath it.
class ShadowBlur
{
public:
    // `offset` and `radius` are in points; `scale` is pixels per point of `image`.
    static void drawShadow(QImage &target, const QImage &image, const QColor &color,
                           const QPointF &offset, qreal radius, qreal scale);
    // Blurs an 8-bit alpha mask in place, approximating a gaussian of the given radius.
    static void blurAlpha(QImage &mask, qreal radiusInPixels);
};
