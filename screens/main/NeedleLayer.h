#pragma once

#include "platform/KeyframeAnimation.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QRegion>
#include <memory>

class QPainter;

// One needle of the gauge as a layer: shapes in the layer's own coordinates, drawn pointing
// up and rendered once (with their shadows) into a cached image, then turned about the
// layer's centre by its rotation at every paint. Moving it only changes the rotation.
class NeedleLayer
{
public:
    struct Shadow
    {
        QColor color = Qt::black;
        QPointF offset; // points, in the layer's coordinates
        qreal opacity = 0;
        qreal radius = 3; // blur radius in points
    };
    struct Shape
    {
        QPainterPath path;
        QColor fillColor;   // invalid: not filled
        QColor strokeColor; // invalid: not stroked
        qreal lineWidth = 1;
        Shadow shadow;
    };

    explicit NeedleLayer(const QRectF &frame);
    ~NeedleLayer();

    QRectF frame() const { return m_frame; }
    void addShape(const Shape &shape);
    const QList<Shape> &shapes() const { return m_shapes; }
    void removeAllShapes();
    // A shadow of the layer's whole content (all shapes together).
    void setShadow(const Shadow &shadow);
    Shadow shadow() const { return m_shadow; }

    void setHidden(bool hidden) { m_hidden = hidden; }
    bool isHidden() const { return m_hidden; }

    // The model rotation, clockwise in radians about the layer's centre.
    void setRotation(qreal radians) { m_rotation = radians; }
    qreal rotation() const { return m_rotation; }
    // The rotation on screen: the running animation's value, else the model rotation.
    qreal presentationRotation() const;

    // Runs `animation` on the layer, replacing (and so stopping) one still running.
    void addAnimation(std::unique_ptr<platform::KeyframeAnimation> animation);
    platform::KeyframeAnimation *animation() const { return m_animation.get(); }
    void removeAllAnimations();

    // Paints the layer at its presentation rotation; `scale` is the pixel density of the
    // cached rendering of its shapes.
    void render(QPainter &painter, qreal scale);
    // The shapes with their shadows, unrotated, as cached for painting; it covers only the
    // part of the frame they reach (see contentsRect), so turning it stays cheap.
    QImage contents(qreal scale);
    // The area the layer paints at its presentation rotation, in the coordinates it is
    // painted in; empty while hidden or without shapes.
    QRegion paintedRegion() const;

private:
    QImage renderContents(qreal scale) const;
    QRectF contentsRect() const;

    QRectF m_frame;
    QList<Shape> m_shapes;
    Shadow m_shadow;
    bool m_hidden = false;
    qreal m_rotation = 0;
    std::unique_ptr<platform::KeyframeAnimation> m_animation;
    QImage m_contents;
    QRectF m_contentsRect; // the part of the frame the cached image covers
};
