#pragma once

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>

namespace platform {

// A keyframe animation of one number: the values are spread evenly over the duration, one
// timing curve runs over the whole duration, and the value moves linearly between
// neighbouring keyframes. Its stop (finished, or removed early) is reported later on the
// main loop, as layer animations report theirs; destroying a running animation removes it.
class KeyframeAnimation : public QObject
{
    Q_OBJECT
public:
    using StopHandler = std::function<void(bool finished)>;

    explicit KeyframeAnimation(QObject *parent = nullptr);
    ~KeyframeAnimation() override;

    // The ease-in-ease-out curve of the phone platform: a cubic bezier with control
    // points (0.42, 0) and (0.58, 1). QEasingCurve::InOutCubic is a different curve.
    static QEasingCurve easeInEaseOut();

    void setValues(const QList<qreal> &values) { m_values = values; }
    QList<qreal> values() const { return m_values; }
    void setDuration(double seconds) { m_duration = seconds; }
    double duration() const { return m_duration; }
    void setTimingFunction(const QEasingCurve &curve) { m_curve = curve; }
    QEasingCurve timingFunction() const { return m_curve; }
    // Called on `context`'s thread when the animation stops; dropped when `context` is gone.
    void setStopHandler(QObject *context, StopHandler handler);

    void start();
    bool isRunning() const { return m_running; }
    // The value shown now: the animated value while running, else the last keyframe.
    qreal currentValue() const;
    // The value at a fraction of the duration (0 to 1), timing curve applied.
    qreal valueAt(qreal progress) const;

signals:
    void valueChanged(qreal value);

private:
    void reportStop(bool finished);

    QList<qreal> m_values;
    double m_duration = 0;
    QEasingCurve m_curve = QEasingCurve::Linear;
    QVariantAnimation m_animation;
    bool m_running = false;
    QPointer<QObject> m_context;
    StopHandler m_stopHandler;
};

} // namespace platform
