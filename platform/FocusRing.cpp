#include "FocusRing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QWidget>

namespace platform::FocusRing {

bool shown(const QWidget *widget)
{
    if (!widget || !widget->hasFocus())
        return false;
    const QWidget *window = widget->window();
    return window && window->testAttribute(Qt::WA_KeyboardFocusChange);
}

QRectF outline(const QRectF &area)
{
    const qreal half = kWidth / 2.0;
    return area.adjusted(half, half, -half, -half);
}

void paint(QPainter &painter, const QRectF &area, const QColor &tint, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = tint.isValid() ? tint : QColor(51, 110, 123);
    colour.setAlphaF(0.9f);
    painter.setPen(QPen(colour, kWidth));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = outline(area);
    const qreal r = qMin(radius, qMin(ring.width(), ring.height()) / 2.0);
    painter.drawRoundedRect(ring, r, r);
    painter.restore();
}

} // namespace platform::FocusRing
