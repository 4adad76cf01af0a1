/*
 * Drives a linear 0-to-1 QVariantAnimation and maps each progress step through the timing curve
 * onto a piecewise-linear walk over the keyframe values, emitted as valueChanged. A stop handler,
 * set with its context object, is queued to that context when a run finishes, ends at once for a
 * zero duration, or is cut short by destruction.
 */
#include "KeyframeAnimation.h"

#include <QMetaObject>
#include <QPointF>
#include <cmath>

namespace platform {

KeyframeAnimation::KeyframeAnimation(QObject *parent) : QObject(parent)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &progress) {
        // Changes the driver reports outside a run are not passed on.
        if (m_running)
            emit valueChanged(valueAt(progress.toReal()));
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        m_running = false;
        reportStop(true);
    });
}

KeyframeAnimation::~KeyframeAnimation()
{
    if (m_running) {
        m_running = false;
        reportStop(false);
    }
}

QEasingCurve KeyframeAnimation::easeInEaseOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

void KeyframeAnimation::setStopHandler(QObject *context, StopHandler handler)
{
    m_context = context;
    m_stopHandler = std::move(handler);
}

void KeyframeAnimation::start()
{
    m_running = true;
    // The duration is in seconds: 0.25 gives 250 ms, while 0.0004 rounds to 0 and takes the branch
    // below.
    const int ms = int(std::lround(m_duration * 1000.0));
    if (ms <= 0) {
        // A zero-length animation ends at once, but its stop is still reported later.
        m_running = false;
        reportStop(true);
        return;
    }
    // The driver runs linearly; the timing curve is applied in valueAt().
    m_animation.setDuration(ms);
    m_animation.start();
}

qreal KeyframeAnimation::currentValue() const
{
    if (m_values.isEmpty())
        return 0;
    if (!m_running)
        return m_values.last();
    return valueAt(m_animation.currentValue().toReal());
}

qreal KeyframeAnimation::valueAt(qreal progress) const
{
    if (m_values.isEmpty())
        return 0;
    if (m_values.size() == 1)
        return m_values.first();
    const qreal eased = m_curve.valueForProgress(qBound<qreal>(0, progress, 1));
    const qreal position = eased * (m_values.size() - 1);
    // Example: values {0, 10, 20} and eased 0.75 give position 1.5, segment 1, local 0.5, value
    // 15; at eased 1.0 the clamp keeps segment 1 and local 1 gives 20.
    const int segment = qBound(0, int(std::floor(position)), int(m_values.size()) - 2);
    const qreal local = position - segment;
    return m_values[segment] + (m_values[segment + 1] - m_values[segment]) * local;
}

void KeyframeAnimation::reportStop(bool finished)
{
    if (!m_stopHandler || !m_context)
        return;
    // The handler is copied into the queued call, so it runs from the context's event loop after
    // start() or the destructor has returned.
    QMetaObject::invokeMethod(
        m_context.data(), [handler = m_stopHandler, finished] { handler(finished); },
        Qt::QueuedConnection);
}

} // namespace platform
