#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The photo screen's zoom arithmetic: the scale at which the whole picture fits, the steps
// of the double tap (in) and of the two-finger tap (out), and the centring of a picture
// smaller than the visible area.
class PhotoZoom
{
public:
    static constexpr qreal kStep = 1.5;

    static qreal fitScale(const QSizeF &visible, const QSizeF &content);
    static qreal doubleTapScale(qreal current, qreal maximum);
    // The rectangle, in picture pixels, that a double tap at `tap` zooms to.
    static QRectF doubleTapRect(const QPointF &tap, const QSizeF &bounds, qreal scale);
    static qreal twoFingerTapScale(qreal current, qreal minimum);
    // Top-left corner of a picture of (zoomed) size `frame` shown in `bounds`: centred on
    // each axis where it is smaller, at the origin where it is not.
    static QPointF centredOrigin(const QSizeF &bounds, const QSizeF &frame);
};
