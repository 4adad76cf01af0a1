#include "View.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace platform {

View::View(const QRectF &frame, QWidget *parent) : QWidget(parent), m_frame(frame)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
    // Like a subview, it shows with its parent, also when added to a parent already shown.
    if (parent)
        show();
}

QPointF View::contentOffsetOf(const QWidget *parent)
{
    if (const auto *view = qobject_cast<const View *>(parent))
        return view->contentOffset();
    return {};
}

void View::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    const bool resized = frame.size() != m_frame.size();
    m_frame = frame;
    place();
    if (resized) {
        update();
        layoutSubviews();
    }
}

void View::setCenter(const QPointF &center)
{
    QRectF frame = m_frame;
    frame.moveCenter(center);
    setFrame(frame);
}

void View::setOverflow(const QMarginsF &overflow)
{
    if (overflow == m_overflow)
        return;
    m_overflow = overflow;
    place();
    // Subviews keep their frames: move them by the new offset.
    for (QObject *child : children())
        if (auto *view = qobject_cast<View *>(child))
            view->place();
    update();
}

void View::place()
{
    const QRectF outer = (m_frame + m_overflow).translated(contentOffsetOf(parentWidget()));
    setGeometry(outer.toAlignedRect());
}

void View::setBackgroundColor(const QColor &color)
{
    if (color == m_background)
        return;
    m_background = color;
    m_shape = QPixmap();
    update();
}

void View::setAlpha(qreal alpha)
{
    if (qFuzzyCompare(alpha, m_alpha))
        return;
    m_alpha = alpha;
    update();
}

void View::setBorder(qreal width, const QColor &color, qreal cornerRadius)
{
    m_borderWidth = width;
    m_borderColor = color;
    m_cornerRadius = cornerRadius;
    m_shape = QPixmap();
    update();
}

void View::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void View::drawShape(QPainter &painter) const
{
    const QRectF rect = bounds();
    if (m_background.isValid() && m_background.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(rect, m_cornerRadius, m_cornerRadius);
        painter.fillPath(path, m_background);
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // The border lies inside the frame, as a layer border does.
        const qreal half = m_borderWidth / 2;
        const qreal radius = qMax(0.0, m_cornerRadius - half);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), radius, radius);
    }
}

void View::drawKeptShape(QPainter &painter)
{
    // Rounded shapes are costly to fill and stroke: they are drawn once, placed among the
    // device's pixels as the frame falls on them, and copied pixel for pixel at every paint
    // (a copy shifted by part of a pixel would be resampled each time).
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::hypot(toDevice.m11(), toDevice.m12());
    const QPointF shift(toDevice.dx() - std::floor(toDevice.dx()),
                        toDevice.dy() - std::floor(toDevice.dy()));
    if (m_shape.isNull() || m_shapeSize != m_frame.size() || m_shape.devicePixelRatio() != scale ||
        m_shapeShift != shift) {
        const QSizeF pixels = m_frame.size() * scale + QSizeF(shift.x(), shift.y());
        m_shape = QPixmap(qCeil(pixels.width()), qCeil(pixels.height()));
        m_shape.setDevicePixelRatio(scale);
        m_shape.fill(Qt::transparent);
        QPainter shape(&m_shape);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.translate(shift / scale);
        drawShape(shape);
        m_shapeSize = m_frame.size();
        m_shapeShift = shift;
    }
    painter.drawPixmap(-shift / scale, m_shape);
}

void View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The frame's corner need not fall on a whole pixel of the widget.
    const QPointF origin = m_frame.topLeft() + contentOffsetOf(parentWidget()) - QPointF(pos());
    painter.translate(origin);
    painter.setOpacity(m_alpha);
    if (m_cornerRadius > 0 || m_borderWidth > 0)
        drawKeptShape(painter);
    else
        drawShape(painter);
    draw(painter);
}

} // namespace platform
