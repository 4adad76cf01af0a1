/*
 * Zoom arithmetic for the photo screen as pure functions with no state of their own.
 */
#include "PhotoZoom.h"

#include <QtGlobal>

qreal PhotoZoom::fitScale(const QSizeF &visible, const QSizeF &content)
{
    // A content size with zero width or height gives 1, so nothing is divided by zero.
    if (content.isEmpty())
        return 1.0;
    // The smaller ratio makes the whole picture fit: for 375 x 600 visible and 900 x 1400 content,
    // min(0.417, 0.429) is 0.417.
    return qMin(visible.width() / content.width(), visible.height() / content.height());
}

qreal PhotoZoom::doubleTapScale(qreal current, qreal maximum)
{
    return qMin(current * kStep, maximum);
}

QRectF PhotoZoom::doubleTapRect(const QPointF &tap, const QSizeF &bounds, qreal scale)
{
    // The visible bounds in picture pixels at the new scale, centred on the tap; 375 x 600 at
    // scale 0.5 gives 750 x 1200.
    const QSizeF size(bounds.width() / scale, bounds.height() / scale);
    return QRectF(tap.x() - size.width() / 2, tap.y() - size.height() / 2, size.width(),
                  size.height());
}

qreal PhotoZoom::twoFingerTapScale(qreal current, qreal minimum)
{
    return qMax(current / kStep, minimum);
}

QPointF PhotoZoom::centredOrigin(const QSizeF &bounds, const QSizeF &frame)
{
    // For example, bounds of 375 x 600 and a frame of 375 x 583 give (0, 8.5).
    return QPointF(frame.width() < bounds.width() ? (bounds.width() - frame.width()) / 2 : 0,
                   frame.height() < bounds.height() ? (bounds.height() - frame.height()) / 2 : 0);
}
