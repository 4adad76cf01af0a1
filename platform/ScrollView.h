#pragma once

#include <QAbstractScrollArea>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

class QGestureEvent;
class QNativeGestureEvent;
class QTouchEvent;
class QVariantAnimation;

namespace platform {

// A scroll view that pans and zooms one view. The zooming view's own size is its size at
// zoom scale 1; zooming changes its frame (origin kept, size scaled) and the content size
// with it, so the owner may move the frame (to centre a small picture, say) when told
// that the view zoomed. Dragging pans, the wheel scrolls. A pinch zooms within the scale
// limits around the point between the fingers: on a touch screen (Qt's pinch gesture) and
// on a touchpad (its native zoom gesture).
// Taps are reported for the owner to act on, with the desktop's habits mapped onto them:
// a double click, or two quick taps of one finger on a touch screen, is a double tap; a
// tap of two fingers on a touch screen is a two-finger tap, and so is a right click (a
// touchpad's two-finger tap arrives as one). Ctrl+wheel reports a double tap under the
// pointer for each step up and a two-finger tap for each step down.
class ScrollView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);

    void setZoomingView(QWidget *view);
    QWidget *zoomingView() const { return m_view; }
    // The zooming view's frame in content coordinates.
    QRectF zoomingFrame() const { return m_frame; }
    void setZoomingFrame(const QRectF &frame);

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const { return m_offset; }
    void setContentOffset(const QPointF &offset);
    QSizeF boundsSize() const;

    qreal zoomScale() const { return m_zoomScale; }
    void setZoomScale(qreal scale, bool animated = false);
    qreal minimumZoomScale() const { return m_minimumZoomScale; }
    void setMinimumZoomScale(qreal scale) { m_minimumZoomScale = scale; }
    qreal maximumZoomScale() const { return m_maximumZoomScale; }
    void setMaximumZoomScale(qreal scale) { m_maximumZoomScale = scale; }
    // Zooms so that `rect` (in the zooming view's own coordinates) fills the bounds as far
    // as the scale limits allow, and scrolls its centre to the middle.
    void zoomToRect(const QRectF &rect, bool animated = false);

    // An animated zoom is under way.
    bool isZooming() const;

    static constexpr int kZoomAnimationMs = 250;

signals:
    void didZoom();
    // Positions in the zooming view's own coordinates.
    void doubleTapped(const QPointF &location);
    void twoFingerTapped(const QPointF &location);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void touchEvent(QTouchEvent *event);
    void pinchEvent(QGestureEvent *event);
    void nativeGestureEvent(QNativeGestureEvent *event);
    // Zooms to `scale` (within the limits) keeping the point under `viewportPos` in place.
    void zoomAround(qreal scale, const QPointF &viewportPos);
    void applyZoom(qreal scale, const QPointF &anchor);
    void animateTo(qreal scale, const QPointF &anchor);
    QPointF clampedOffset(const QPointF &offset) const;
    QPointF toViewCoordinates(const QPointF &viewportPos) const;
    void layoutView();
    void syncScrollBars();

    QPointer<QWidget> m_view;
    QSizeF m_viewSize;
    QRectF m_frame;
    QSizeF m_contentSize;
    QPointF m_offset;
    qreal m_zoomScale = 1.0;
    qreal m_minimumZoomScale = 1.0;
    qreal m_maximumZoomScale = 1.0;
    QPoint m_dragFrom;
    QPoint m_pressAt;
    qreal m_pinchStartScale = 1.0;
    int m_wheelZoom = 0;
    bool m_syncing = false;
    int m_touchFingers = 0;
    qint64 m_lastTapMs = -1;
    QPointF m_lastTapAt;
    QPointer<QVariantAnimation> m_animation;
};

} // namespace platform
