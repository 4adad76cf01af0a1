#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

namespace platform {

// Soft drop shadows for cached drawings: the shadow of everything in an image is its alpha,
// blurred, tinted and moved by an offset, laid beneath it. Everything runs over the raw
// pixel rows, one pass at a time, with no intermediate painting.
class ShadowBlur
{
public:
    // Lays the shadow of `image` (premultiplied ARGB) beneath its own content, in place.
    // `offset` and `radius` are in points; `scale` is pixels per point of `image`.
    static void dropShadow(QImage &image, const QColor &color, const QPointF &offset, qreal radius,
                           qreal scale);
    // Blurs an 8-bit alpha mask in place, approximating a gaussian of the given radius.
    static void blurAlpha(QImage &mask, qreal radiusInPixels);
};

} // namespace platform
