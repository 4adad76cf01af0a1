/*
 * A scroll area that pans and zooms one view placed in its viewport. The view's geometry is its
 * zoomed frame (content coordinates) minus the content offset. Every offset set through
 * setContentOffset or the scroll bars is clamped to the content size less the viewport size. The
 * scroll bars are hidden but kept in step, so the base class's wheel scrolling still moves the
 * offset. Each zoom, whether called, animated, pinched, from a touchpad gesture or from
 * Ctrl+wheel, rescales the frame around an anchor in unscaled view coordinates and emits didZoom
 * before the offset is set. Input also yields doubleTapped and twoFingerTapped in view
 * coordinates.
 */
#include "ScrollView.h"

#include <QApplication>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QTouchEvent>
#include <QVariantAnimation>

#include <algorithm>

namespace platform {

namespace {
// A touch that moves further than this is a drag, not a tap.
constexpr qreal kTapSlop = 12.0;
} // namespace

ScrollView::ScrollView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Touch events reach viewportEvent only with this attribute on the viewport; they are handled
    // there, not as mouse events.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->grabGesture(Qt::PinchGesture);
}

void ScrollView::setZoomingView(QWidget *view)
{
    m_view = view;
    if (!view)
        return;
    view->setParent(viewport());
    m_viewSize = view->size();
    // The frame starts at the origin at the current zoom scale; setZoomingFrame can move it later.
    m_frame = QRectF(QPointF(0, 0), m_viewSize * m_zoomScale);
    view->show();
    layoutView();
}

void ScrollView::setZoomingFrame(const QRectF &frame)
{
    m_frame = frame;
    layoutView();
}

void ScrollView::setContentSize(const QSizeF &size)
{
    m_contentSize = size;
    // Re-clamps the current offset against the new size; shrinking the content pulls an offset
    // that is now too large back in range.
    setContentOffset(m_offset);
}

void ScrollView::setContentOffset(const QPointF &offset)
{
    // Clamped first, so the scroll bars below only get values inside their ranges.
    m_offset = clampedOffset(offset);
    syncScrollBars();
    layoutView();
}

QSizeF ScrollView::boundsSize() const
{
    // The viewport fills the contents (no scroll bars take room), also before the view
    // is first shown and laid out.
    return contentsRect().size();
}

void ScrollView::setZoomScale(qreal scale, bool animated)
{
    const QSizeF bounds = boundsSize();
    // The anchor is the point under the viewport's centre, in unscaled view coordinates. With
    // offset (0,0), bounds 400x800, frame at the origin and scale 2, the centre is (200,400) and
    // the anchor is (100,200).
    const QPointF centre(m_offset.x() + bounds.width() / 2, m_offset.y() + bounds.height() / 2);
    const QPointF anchor = (centre - m_frame.topLeft()) / m_zoomScale;
    scale = qBound(m_minimumZoomScale, scale, m_maximumZoomScale);
    if (animated)
        animateTo(scale, anchor);
    else
        applyZoom(scale, anchor);
}

void ScrollView::zoomToRect(const QRectF &rect, bool animated)
{
    if (rect.isEmpty())
        return;
    const QSizeF bounds = boundsSize();
    // The scale that fits the whole rect: bounds 400x800 and a 100x100 rect give min(4, 8) = 4,
    // then bounded by the minimum and maximum.
    const qreal scale = qBound(m_minimumZoomScale,
                               qMin(bounds.width() / rect.width(), bounds.height() / rect.height()),
                               m_maximumZoomScale);
    if (animated)
        animateTo(scale, rect.center());
    else
        applyZoom(scale, rect.center());
}

void ScrollView::zoomAround(qreal scale, const QPointF &viewportPos)
{
    if (m_animation)
        m_animation->stop();
    // Taken before the scale changes, so the point under the cursor is measured at the old scale.
    const QPointF anchor = toViewCoordinates(viewportPos);
    m_zoomScale = qBound(m_minimumZoomScale, scale, m_maximumZoomScale);
    m_frame.setSize(m_viewSize * m_zoomScale);
    // The content is exactly the frame's size; the frame's top-left does not enlarge it.
    m_contentSize = m_frame.size();
    emit didZoom();
    // The owner may have moved the frame: the anchor goes back under the same point.
    setContentOffset(m_frame.topLeft() + anchor * m_zoomScale - viewportPos);
}

void ScrollView::applyZoom(qreal scale, const QPointF &anchor)
{
    m_zoomScale = scale;
    m_frame.setSize(m_viewSize * scale);
    m_contentSize = m_frame.size();
    emit didZoom();
    const QSizeF bounds = boundsSize();
    // Puts the anchor at the viewport's centre. Anchor (100,200) at scale 4 with bounds 400x800
    // gives (400,800) - (200,400) = (200,400), before clamping.
    setContentOffset(m_frame.topLeft() + anchor * scale -
                     QPointF(bounds.width() / 2, bounds.height() / 2));
}

void ScrollView::animateTo(qreal scale, const QPointF &anchor)
{
    if (m_animation)
        m_animation->stop();
    // Every frame of the animation calls applyZoom with the same anchor, so the anchor stays
    // centred while the scale eases between the two values.
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(kZoomAnimationMs);
    animation->setStartValue(m_zoomScale);
    animation->setEndValue(scale);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, anchor](const QVariant &value) { applyZoom(value.toReal(), anchor); });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ScrollView::isZooming() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

QPointF ScrollView::clampedOffset(const QPointF &offset) const
{
    const QSizeF bounds = boundsSize();
    // Zero when the content is narrower than the viewport, which pins that axis of the offset to
    // 0.
    const qreal maxX = qMax<qreal>(0, m_contentSize.width() - bounds.width());
    const qreal maxY = qMax<qreal>(0, m_contentSize.height() - bounds.height());
    return QPointF(qBound<qreal>(0, offset.x(), maxX), qBound<qreal>(0, offset.y(), maxY));
}

QPointF ScrollView::toViewCoordinates(const QPointF &viewportPos) const
{
    // The inverse of layoutView's placement, divided by the scale to reach unscaled view
    // coordinates.
    return (viewportPos + m_offset - m_frame.topLeft()) / m_zoomScale;
}

void ScrollView::layoutView()
{
    if (!m_view)
        return;
    const QPointF topLeft = m_frame.topLeft() - m_offset;
    m_view->setGeometry(QRectF(topLeft, m_frame.size()).toRect());
}

void ScrollView::syncScrollBars()
{
    // The setValue calls below fire scrollContentsBy, which must not replace the exact offset with
    // these rounded values.
    m_syncing = true;
    const QSizeF bounds = boundsSize();
    horizontalScrollBar()->setRange(0, qMax(0, qRound(m_contentSize.width() - bounds.width())));
    verticalScrollBar()->setRange(0, qMax(0, qRound(m_contentSize.height() - bounds.height())));
    horizontalScrollBar()->setPageStep(qRound(bounds.width()));
    verticalScrollBar()->setPageStep(qRound(bounds.height()));
    horizontalScrollBar()->setValue(qRound(m_offset.x()));
    verticalScrollBar()->setValue(qRound(m_offset.y()));
    m_syncing = false;
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    setContentOffset(m_offset);
}

void ScrollView::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    // Scroll bar moves from outside (the base class's wheel handling) are adopted as the offset,
    // in whole points.
    m_offset = clampedOffset(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    layoutView();
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    // m_pressAt stays put for the tap test, while m_dragFrom follows each move.
    m_dragFrom = event->position().toPoint();
    m_pressAt = m_dragFrom;
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    // A right click counts as a two-finger tap only if the pointer moved less than 12 points
    // (Manhattan distance) from the press.
    const bool still = (event->position().toPoint() - m_pressAt).manhattanLength() < int(kTapSlop);
    if (event->button() == Qt::RightButton && still)
        emit twoFingerTapped(toViewCoordinates(event->position()));
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The content follows the pointer: moving 10 points right lowers the offset by 10.
    setContentOffset(m_offset - QPointF(at - m_dragFrom));
    m_dragFrom = at;
}

void ScrollView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a right double click is one more right click, told at its release.
    m_dragFrom = event->position().toPoint();
    m_pressAt = m_dragFrom;
    // Only the left button's double click is a double tap.
    if (event->button() == Qt::LeftButton)
        emit doubleTapped(toViewCoordinates(event->position()));
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Scrolling without Ctrl drops any partly gathered zoom notch.
        m_wheelZoom = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // A touchpad sends many small steps: a zoom step is a whole notch of a wheel.
    constexpr int kNotch = 120;
    // Steps are summed: three touchpad steps of 40 make one notch and emit one doubleTapped; the
    // remainder carries over to the next event.
    m_wheelZoom += event->angleDelta().y();
    const QPointF at = toViewCoordinates(event->position());
    for (; m_wheelZoom >= kNotch; m_wheelZoom -= kNotch)
        emit doubleTapped(at);
    for (; m_wheelZoom <= -kNotch; m_wheelZoom += kNotch)
        emit twoFingerTapped(at);
}

bool ScrollView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        touchEvent(static_cast<QTouchEvent *>(event));
        // Returning true consumes the event, so the base class does not turn it into scrolling.
        return true;
    case QEvent::Gesture:
        pinchEvent(static_cast<QGestureEvent *>(event));
        return true;
    case QEvent::NativeGesture:
        nativeGestureEvent(static_cast<QNativeGestureEvent *>(event));
        return true;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void ScrollView::pinchEvent(QGestureEvent *event)
{
    auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
    if (!pinch)
        return;
    event->accept(pinch);
    // totalScaleFactor is relative to the pinch's start, so the scale is taken from the one kept
    // when the pinch began.
    if (pinch->state() == Qt::GestureStarted)
        m_pinchStartScale = m_zoomScale;
    if (!(pinch->changeFlags() & QPinchGesture::ScaleFactorChanged))
        return;
    const QPointF centre = viewport()->mapFromGlobal(pinch->centerPoint());
    zoomAround(m_pinchStartScale * pinch->totalScaleFactor(), centre);
}

void ScrollView::nativeGestureEvent(QNativeGestureEvent *event)
{
    // A touchpad pinch: each step tells how much larger the content should grow.
    if (event->gestureType() != Qt::ZoomNativeGesture)
        return;
    event->accept();
    // A step value of 0.1 makes the content 10% larger around the gesture's position.
    zoomAround(m_zoomScale * (1.0 + event->value()), event->position());
}

void ScrollView::touchEvent(QTouchEvent *event)
{
    // One finger pans, and two quick still taps are a double tap; two fingers lifted
    // without moving are a two-finger tap.
    event->accept();
    const auto &points = event->points();
    // The finger count is the most seen during one touch sequence, so a two-finger tap still
    // counts as two if one finger lifts first.
    if (event->type() == QEvent::TouchBegin)
        m_touchFingers = 0;
    m_touchFingers = qMax(m_touchFingers, int(points.size()));
    const bool still = std::all_of(points.begin(), points.end(), [](const QEventPoint &p) {
        return (p.position() - p.pressPosition()).manhattanLength() < kTapSlop;
    });
    // Pans only while a single finger has been down for the whole sequence.
    if (event->type() == QEvent::TouchUpdate && points.size() == 1 && m_touchFingers == 1) {
        setContentOffset(m_offset - (points[0].position() - points[0].lastPosition()));
        return;
    }
    if (event->type() != QEvent::TouchEnd || !still || points.isEmpty())
        return;
    QPointF centre;
    // The centre is the mean position of the lifted points.
    for (const QEventPoint &p : points)
        centre += p.position() / points.size();
    if (m_touchFingers == 2) {
        emit twoFingerTapped(toViewCoordinates(centre));
    } else if (m_touchFingers == 1) {
        // A second tap must come within the double-click interval and under 24 points (Manhattan
        // distance) from the first.
        const bool second = m_lastTapMs >= 0 &&
                            event->timestamp() - quint64(m_lastTapMs) <=
                                quint64(QApplication::doubleClickInterval()) &&
                            (centre - m_lastTapAt).manhattanLength() < 2 * kTapSlop;
        // After a double tap the time is reset, so a third quick tap starts a new pair.
        m_lastTapMs = second ? -1 : qint64(event->timestamp());
        m_lastTapAt = centre;
        if (second)
            emit doubleTapped(toViewCoordinates(centre));
    }
}

} // namespace platform
