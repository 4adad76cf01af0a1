/*
 * Keeps a needle's shapes and renders them once into a cached, pixel-aligned image; render then
 * only turns that image about the frame's centre. Changing the shapes or the layer shadow drops
 * the cache, and contents rebuilds it on the next paint or when the scale changes. paintedRegion
 * uses the same rect and rotation to bound repaints.
 */
#include "NeedleLayer.h"

#include "platform/ShadowBlur.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <cmath>

using platform::ShadowBlur;

NeedleLayer::NeedleLayer(const QRectF &frame) : m_frame(frame) {}

NeedleLayer::~NeedleLayer() = default;

void NeedleLayer::addShape(const Shape &shape)
{
    m_shapes.append(shape);
    // A null image marks the cache stale for contents.
    m_contents = QImage();
}

void NeedleLayer::removeAllShapes()
{
    m_shapes.clear();
    m_contents = QImage();
}

void NeedleLayer::setShadow(const Shadow &shadow)
{
    m_shadow = shadow;
    m_contents = QImage();
}

qreal NeedleLayer::presentationRotation() const
{
    // Once the animation stops running, the model rotation shows again, even if it differs from
    // the animation's last value.
    if (m_animation && m_animation->isRunning())
        return m_animation->currentValue();
    return m_rotation;
}

void NeedleLayer::addAnimation(std::unique_ptr<platform::KeyframeAnimation> animation)
{
    // Assigning destroys any previous animation; a null argument just removes it.
    m_animation = std::move(animation);
    if (m_animation)
        m_animation->start();
}

void NeedleLayer::removeAllAnimations()
{
    m_animation.reset();
}

QImage NeedleLayer::contents(qreal scale)
{
    // Comparing the cached devicePixelRatio with scale rebuilds the image after a move between
    // screens of different density.
    if (m_contents.isNull() || !qFuzzyCompare(m_contents.devicePixelRatio(), scale)) {
        m_contentsRect = contentsRect();
        m_contents = renderContents(scale);
    }
    return m_contents;
}

void NeedleLayer::render(QPainter &painter, qreal scale)
{
    if (m_hidden || m_shapes.isEmpty())
        return;
    const QImage image = contents(scale);
    const QPointF centre = m_frame.center();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(centre);
    painter.rotate(qRadiansToDegrees(presentationRotation()));
    painter.translate(-centre);
    // The image's ratio equals scale, so it paints at its size in points, and unturned its shapes
    // land on their own coordinates.
    painter.drawImage(m_contentsRect.topLeft(), image);
    painter.restore();
}

QRegion NeedleLayer::paintedRegion() const
{
    if (m_hidden || m_shapes.isEmpty())
        return {};
    const QPointF centre = m_frame.center();
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotateRadians(presentationRotation());
    turn.translate(-centre.x(), -centre.y());
    // A turned needle is thin and slanted: the boxes of a few slices along it cover far
    // less than one box around all of it. One point more on every side covers the
    // smoothing of the turned image's edges.
    const QRectF contents = contentsRect();
    // For a 4×100 needle at 45°, one box would be about 74×74 points; four slices give four boxes
    // of about 20×20.
    constexpr int kSlices = 4;
    const qreal step = contents.height() / kSlices;
    QRegion region;
    for (int i = 0; i < kSlices; ++i) {
        const QRectF slice(contents.left(), contents.top() + i * step, contents.width(), step);
        region += turn.mapRect(slice).adjusted(-1, -1, 1, 1).toAlignedRect();
    }
    return region;
}

QRectF NeedleLayer::contentsRect() const
{
    // A shadow reaches its larger offset component plus twice its blur radius: offset (2, 3) with
    // radius 3 reaches 9.
    auto reach = [](const Shadow &shadow) {
        return shadow.opacity > 0
                   ? qMax(qAbs(shadow.offset.x()), qAbs(shadow.offset.y())) + 2 * shadow.radius
                   : 0.0;
    };
    QRectF bounds;
    for (const Shape &shape : m_shapes) {
        // The full line width, the shape's shadow reach, and one point for antialiasing.
        const qreal margin = shape.lineWidth + reach(shape.shadow) + 1;
        bounds |= shape.path.boundingRect().adjusted(-margin, -margin, margin, margin);
    }
    const qreal margin = reach(m_shadow);
    bounds.adjust(-margin, -margin, margin, margin);
    // Whole pixels at any scale, so the shapes are not resampled when painted unturned.
    return QRectF(QPointF(std::floor(bounds.left()), std::floor(bounds.top())),
                  QPointF(std::ceil(bounds.right()), std::ceil(bounds.bottom())));
}

QImage NeedleLayer::renderContents(qreal scale) const
{
    // A 22×110-point rect at scale 2 gives 44×220 pixels.
    const QSize pixels = (m_contentsRect.size() * scale).toSize();
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);

    auto blank = [&] {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    };
    for (const Shape &shape : m_shapes) {
        // Each shape is drawn alone so its shadow comes from its own pixels, then laid over the
        // earlier shapes in order.
        QImage drawn = blank();
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            painter.translate(-m_contentsRect.topLeft());
            painter.setPen(shape.strokeColor.isValid()
                               ? QPen(shape.strokeColor, shape.lineWidth, Qt::SolidLine,
                                      Qt::FlatCap, Qt::MiterJoin)
                               : QPen(Qt::NoPen));
            painter.setBrush(shape.fillColor.isValid() ? QBrush(shape.fillColor)
                                                       : QBrush(Qt::NoBrush));
            painter.drawPath(shape.path);
        }
        if (shape.shadow.opacity > 0) {
            QColor colour = shape.shadow.color;
            // The shadow's alpha scales by opacity: black at opacity 0.5 becomes alpha 0.5.
            colour.setAlphaF(colour.alphaF() * shape.shadow.opacity);
            ShadowBlur::dropShadow(drawn, colour, shape.shadow.offset, shape.shadow.radius, scale);
        }
        QPainter(&layer).drawImage(0, 0, drawn);
    }
    // The layer shadow is cast from all shapes together, after their own shadows.
    if (m_shadow.opacity > 0) {
        QColor colour = m_shadow.color;
        colour.setAlphaF(colour.alphaF() * m_shadow.opacity);
        ShadowBlur::dropShadow(layer, colour, m_shadow.offset, m_shadow.radius, scale);
    }
    // This ratio lets contents detect a scale change.
    layer.setDevicePixelRatio(scale);
    return layer;
}
