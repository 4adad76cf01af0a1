#include "CountingLabel.h"

#include "Format.h"

#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace platform {

namespace {
// The shortest wait between two steps of a count: one frame.
constexpr int kFrameMs = 16;
} // namespace

CountingLabel::CountingLabel(const QRectF &frame, QWidget *parent)
    : Label(frame, parent), m_tick(new QTimer(this))
{
    m_tick->setSingleShot(true);
    m_tick->setTimerType(Qt::PreciseTimer);
    connect(m_tick, &QTimer::timeout, this, &CountingLabel::tick);
}

void CountingLabel::setFormat(const QString &format)
{
    if (format == m_format)
        return;
    m_format = format;
    m_step = stepOfFormat(format);
    show(m_current);
}

qreal CountingLabel::easedProgress(qreal progress)
{
    const qreal t = qBound<qreal>(0, progress, 1);
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

qreal CountingLabel::progressForEased(qreal eased)
{
    const qreal y = qBound<qreal>(0, eased, 1);
    return y < 0.5 ? std::sqrt(y / 2) : 1 - std::sqrt((1 - y) / 2);
}

void CountingLabel::setValue(float value)
{
    m_counting = false;
    m_tick->stop();
    m_destination = value;
    show(value);
}

void CountingLabel::countFromCurrentValueTo(float value)
{
    if (value == m_destination && (m_counting || value == m_current)) {
        // Already on the way, or there: a text made before any count ("0") takes the
        // format now, so 0 reads "0.00" beside its neighbours.
        if (!m_counting)
            show(value);
        return;
    }
    m_tick->stop();
    m_counting = false;
    m_start = m_current;
    m_destination = value;
    // A count whose every step would read as the text shown now changes nothing to see.
    if (m_duration <= 0 || (Format::string(m_format, {double(value)}) == text() &&
                            Format::string(m_format, {double(m_start)}) == text())) {
        show(value);
        return;
    }
    m_counting = true;
    m_clock.start();
    scheduleNextChange(0);
}

void CountingLabel::setProgress(qreal progress)
{
    if (!m_counting)
        return;
    if (progress >= 1) {
        setValue(m_destination);
        return;
    }
    show(float(m_start + (m_destination - m_start) * easedProgress(progress)));
}

void CountingLabel::tick()
{
    if (!m_counting)
        return;
    const qreal progress = m_clock.elapsed() / (m_duration * 1000);
    if (progress >= 1) {
        setValue(m_destination);
        return;
    }
    setProgress(progress);
    scheduleNextChange(progress);
}

double CountingLabel::stepOfFormat(const QString &format)
{
    static const QRegularExpression fixed(QStringLiteral("^[^%]*%0?\\.(\\d+)f[^%]*$"));
    const auto match = fixed.match(format);
    return match.hasMatch() ? std::pow(10.0, -match.captured(1).toInt()) : 0;
}

void CountingLabel::scheduleNextChange(qreal progress)
{
    const double distance = double(m_destination) - m_start;
    const double step = m_step;
    qreal next = 1;
    if (step > 0 && distance != 0) {
        // The next value at which the rounded text changes, on the way to the destination.
        const double rounded = std::round(double(m_current) / step) * step;
        const double boundary = rounded + (distance > 0 ? step : -step) / 2;
        next = progressForEased((boundary - m_start) / distance);
    } else if (step <= 0) {
        next = progress + kFrameMs / (m_duration * 1000);
    }
    const qint64 due = qint64(std::ceil(qMin<qreal>(next, 1) * m_duration * 1000));
    m_tick->start(int(qMax<qint64>(kFrameMs, due - m_clock.elapsed())));
}

void CountingLabel::show(float value)
{
    m_current = value;
    setText(Format::string(m_format, {double(value)}));
}

} // namespace platform
