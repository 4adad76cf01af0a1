#include "CountingLabel.h"

#include "Format.h"

#include <QEasingCurve>
#include <QVariantAnimation>

namespace platform {

CountingLabel::CountingLabel(const QRectF &frame, QWidget *parent) : Label(frame, parent) {}

void CountingLabel::setFormat(const QString &format)
{
    if (format == m_format)
        return;
    m_format = format;
    show(m_current);
}

qreal CountingLabel::easedProgress(qreal progress)
{
    static const QEasingCurve curve(QEasingCurve::InOutQuad);
    return curve.valueForProgress(qBound<qreal>(0, progress, 1));
}

bool CountingLabel::isCounting() const
{
    return m_count && m_count->state() == QAbstractAnimation::Running;
}

void CountingLabel::setValue(float value)
{
    if (m_count)
        m_count->stop();
    m_destination = value;
    show(value);
}

void CountingLabel::countFromCurrentValueTo(float value)
{
    if (value == m_destination && (isCounting() || value == m_current))
        return; // already there, or on the way
    if (m_count)
        m_count->stop();
    m_start = m_current;
    m_destination = value;
    if (m_duration <= 0) {
        show(value);
        return;
    }
    auto *count = new QVariantAnimation(this);
    count->setStartValue(0.0);
    count->setEndValue(1.0);
    count->setDuration(int(m_duration * 1000));
    connect(count, &QVariantAnimation::valueChanged, this, [this](const QVariant &progress) {
        const qreal eased = easedProgress(progress.toReal());
        show(float(m_start + (m_destination - m_start) * eased));
    });
    connect(count, &QVariantAnimation::finished, this, [this] { show(m_destination); });
    m_count = count;
    count->start(QAbstractAnimation::DeleteWhenStopped);
}

void CountingLabel::show(float value)
{
    m_current = value;
    setText(Format::string(m_format, {double(value)}));
}

} // namespace platform
