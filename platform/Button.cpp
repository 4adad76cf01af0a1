/*
 * Places a button by a frame in its parent's content coordinates. The widget is grown beyond the
 * frame by any negative hit-test insets and always by the focus-ring margin. place() recomputes
 * the geometry whenever the frame or insets change. frameOrigin() maps widget coordinates back to
 * frame coordinates, which both hitButton() and paintEvent() rely on. Painting layers background,
 * border, centred image, title, pressed glow and focus ring, in that order.
 */
#include "Button.h"

#include "FocusRing.h"
#include "View.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRadialGradient>

namespace platform {

Button::Button(const QRectF &frame, QWidget *parent) : QAbstractButton(parent), m_frame(frame)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    place();
    // Without a parent the button stays hidden until it is shown elsewhere.
    if (parent)
        show();
}

void Button::setFrame(const QRectF &frame)
{
    m_frame = frame;
    place();
}

void Button::setHitTestEdgeInsets(const EdgeInsets &insets)
{
    m_insets = insets;
    place();
}

void Button::place()
{
    // Negative insets reach beyond the frame: the widget covers that much more, and always
    // room for the focus ring around the frame (where touches do not hit).
    const QMarginsF reach(qMax(kRingMargin, -m_insets.left), qMax(kRingMargin, -m_insets.top),
                          qMax(kRingMargin, -m_insets.right), qMax(kRingMargin, -m_insets.bottom));
    // The frame is shifted by the parent's content offset, and toAlignedRect() rounds outward so
    // no fractional edge is lost.
    const QRectF outer = (m_frame + reach).translated(View::contentOffsetOf(parentWidget()));
    setGeometry(outer.toAlignedRect());
    update();
}

QPointF Button::frameOrigin() const
{
    // E.g. a frame at (20, 30) with zero offset and reach 4 gives a widget at (16, 26) and a frame
    // origin of (4, 4) inside it.
    return m_frame.topLeft() + View::contentOffsetOf(parentWidget()) - QPointF(pos());
}

bool Button::pointInside(const QPointF &point) const
{
    const QRectF bounds(QPointF(0, 0), m_frame.size());
    // With zero insets, or while disabled or hidden, only the frame itself counts.
    if (m_insets.isZero() || !isEnabled() || isHidden())
        return bounds.contains(point);
    // E.g. a 44x44 frame with insets of -10 on each side hits within (-10, -10, 64, 64).
    const QRectF area(m_insets.left, m_insets.top,
                      bounds.width() - (m_insets.left + m_insets.right),
                      bounds.height() - (m_insets.top + m_insets.bottom));
    return area.contains(point);
}

bool Button::hitButton(const QPoint &pos) const
{
    return pointInside(QPointF(pos) - frameOrigin());
}

void Button::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void Button::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void Button::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void Button::setBorder(qreal width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void Button::setShowsTouchWhenHighlighted(bool shows)
{
    // No repaint is asked for: the glow only matters while pressed, and pressing repaints.
    m_glow = shows;
}

bool Button::isReturnPress(const QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is masked off so keypad Enter counts; any other modifier, as in
    // Shift+Return, or an auto-repeat does not press.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return enter && plain && !event->isAutoRepeat();
}

void Button::keyPressEvent(QKeyEvent *event)
{
    // Space presses the button as it does every button; Return and Enter press it too.
    if (isReturnPress(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QImage Button::mirrored(const QImage &image)
{
    QImage flipped = image.mirrored(true, false);
    // The device pixel ratio is copied so the reflected image keeps its device-independent size.
    flipped.setDevicePixelRatio(image.devicePixelRatio());
    return flipped;
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on all painting is in frame coordinates.
    painter.translate(frameOrigin());
    const QRectF bounds(QPointF(0, 0), m_frame.size());
    if (m_background.isValid() && m_background.alpha() > 0)
        painter.fillRect(bounds, m_background);
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        const qreal half = m_borderWidth / 2;
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        // Inset by half the pen width so the stroke lies wholly inside the frame.
        painter.drawRect(bounds.adjusted(half, half, -half, -half));
    }
    if (!m_image.isNull()) {
        // The image keeps its size, centred in the frame.
        QRectF target(QPointF(0, 0), m_image.deviceIndependentSize());
        target.moveCenter(bounds.center());
        painter.drawImage(target, m_image);
    }
    if (!text().isEmpty()) {
        painter.setFont(font());
        // While pressed, the title is drawn 30% darker.
        painter.setPen(isDown() ? m_titleColor.darker(130) : m_titleColor);
        painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    if (m_glow && isDown()) {
        // A soft white glow over the middle while the finger is down.
        const qreal radius = qMax(bounds.width(), bounds.height()) * 0.75;
        QRadialGradient glow(bounds.center(), radius);
        glow.setColorAt(0, QColor(255, 255, 255, 190));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(bounds.center(), radius, radius);
    }
    if (FocusRing::shown(this))
        FocusRing::paint(painter, ringRect(), m_titleColor, 6);
}

QRectF Button::ringRect() const
{
    // The ring stays within the widget, since place() always adds at least kRingMargin on every
    // side.
    return QRectF(QPointF(0, 0), m_frame.size())
        .marginsAdded(QMarginsF(kRingMargin, kRingMargin, kRingMargin, kRingMargin));
}

} // namespace platform
