#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

namespace platform {

// The keyboard focus mark shared by every control: a rounded outline in the control's tint,
// drawn just inside the widget's rectangle. It shows only while the control has the focus
// and the window's last focus change came from the keyboard, so a click or a tap does not
// leave a ring behind.
namespace FocusRing {

constexpr qreal kWidth = 2.0;

// Whether the focus mark should show on this widget now.
bool shown(const QWidget *widget);

// The outline's rectangle: the given area inset by half the pen, so the whole stroke stays
// inside the widget.
QRectF outline(const QRectF &area);

// Draws the mark around the area (in the painter's coordinates) with the given corner radius.
void paint(QPainter &painter, const QRectF &area, const QColor &tint, qreal radius = 6.0);

} // namespace FocusRing

} // namespace platform
