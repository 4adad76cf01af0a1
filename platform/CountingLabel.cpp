#include "CountingLabel.h"

#include "Format.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {
// The shortest wait between two steps of a count: one frame. Thirty numbers a second read
// as a smooth count, and cost half as much as sixty.
constexpr int kFrameMs = 33;

// The moment every counting label's frames are counted from.
qint64 frameClockMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
} // namespace

// The one timer of the counting labels (of the main thread): it wakes at the next frame a
// label is due to step on and steps every label due by then, so labels that count together
// change in one wake-up and are repainted in one go.
class CountingFrames : public QObject
{
public:
    static CountingFrames &shared()
    {
        if (!instance())
            instance() = new CountingFrames(QCoreApplication::instance());
        return *instance();
    }
    // Null when no label has counted yet (or the application has gone).
    static CountingFrames *existing() { return instance(); }

    void schedule(CountingLabel *label, qint64 frame)
    {
        m_due.insert(label, frame);
        arm();
    }
    void cancel(CountingLabel *label)
    {
        if (m_due.remove(label) > 0)
            arm();
    }
    std::optional<qint64> dueFrame(const CountingLabel *label) const
    {
        const auto found = m_due.constFind(const_cast<CountingLabel *>(label));
        return found == m_due.constEnd() ? std::nullopt : std::optional<qint64>(*found);
    }

private:
    static QPointer<CountingFrames> &instance()
    {
        static QPointer<CountingFrames> frames;
        return frames;
    }

    explicit CountingFrames(QObject *parent) : QObject(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &CountingFrames::step);
    }

    void arm()
    {
        if (m_due.isEmpty()) {
            m_timer.stop();
            return;
        }
        const qint64 next = *std::min_element(m_due.cbegin(), m_due.cend());
        m_timer.start(int(qMax<qint64>(0, next - frameClockMs())));
    }

    void step()
    {
        // Everything due by this frame steps now (a frame is long; a wake-up a little early
        // or late still finds its own).
        const qint64 now = frameClockMs() + kFrameMs / 2;
        QList<QPointer<CountingLabel>> due;
        for (auto it = m_due.begin(); it != m_due.end();) {
            if (it.value() <= now) {
                due.append(it.key());
                it = m_due.erase(it);
            } else {
                ++it;
            }
        }
        for (const QPointer<CountingLabel> &label : due)
            if (label)
                label->tick();
        arm();
    }

    QTimer m_timer;
    QHash<CountingLabel *, qint64> m_due;
};

CountingLabel::CountingLabel(const QRectF &frame, QWidget *parent) : Label(frame, parent) {}

CountingLabel::~CountingLabel()
{
    stopCounting();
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
    stopCounting();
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
    stopCounting();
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
    // The step waits for the first shared frame at or after it is due, at least the next
    // one: labels that count together then step in the same wake-up.
    const qint64 at = frameClockMs() + qMax<qint64>(1, due - m_clock.elapsed());
    CountingFrames::shared().schedule(this, (at + kFrameMs - 1) / kFrameMs * kFrameMs);
}

void CountingLabel::stopCounting()
{
    if (CountingFrames *frames = CountingFrames::existing(); frames && m_counting)
        frames->cancel(this);
    m_counting = false;
}

int CountingLabel::msToNextStep() const
{
    CountingFrames *frames = CountingFrames::existing();
    if (!m_counting || !frames)
        return -1;
    const std::optional<qint64> frame = frames->dueFrame(this);
    return frame ? int(qMax<qint64>(0, *frame - frameClockMs())) : -1;
}

QRect CountingLabel::textChangeRect() const
{
    // The number is one line, centred on the frame as Label draws it (within the room kept
    // above and below for taller text) and never wider than the frame; a font shrunk to fit
    // is no taller than the label's own. A pixel more on each side for antialiasing.
    const QFontMetricsF metrics(font());
    const qreal height = metrics.ascent() + metrics.descent();
    const QMarginsF room = overflow();
    const qreal top = -room.top() + (bounds().height() + room.top() + room.bottom() - height) / 2;
    const QPointF origin = frame().topLeft() + contentOffsetOf(parentWidget()) - QPointF(pos());
    const QRectF line(origin.x(), origin.y() + top, bounds().width(), height);
    return line.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void CountingLabel::show(float value)
{
    m_current = value;
    setText(Format::string(m_format, {double(value)}));
}

} // namespace platform
