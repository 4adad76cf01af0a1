#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

namespace platform {

// The keyboard focus mark shared by every control: a rounded outline in the control's tint,
// drawn just inside the given rectangle. It shows only while the control has the focus and
// the focus last moved by the keyboard (Tab, Shift+Tab) in its window: a press of the mouse,
// a touch or a pen anywhere in the window takes the rings away until the next Tab, so a
// click or a tap does not leave a ring behind.
namespace FocusRing {

constexpr qreal kWidth = 2.0;

// Whether the focus mark should show on this widget now. Paint events ask it, so a
// control repaints itself when its focus changes (QWidget does for focusable widgets).
bool shown(const QWidget *widget);

// The outline's rectangle: the given area inset by half the pen, so the whole stroke stays
// inside the widget.
QRectF outline(const QRectF &area);

// Draws the mark around the area (in the painter's coordinates) with the given corner radius.
void paint(QPainter &painter, const QRectF &area, const QColor &tint, qreal radius = 6.0);

} // namespace FocusRing

} // namespace platform
