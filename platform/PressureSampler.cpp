/*
 * Produces pressure readings either from a live IIO device or from a recorded trace, depending on
 * which constructor was used. start() picks the path. For a device, a repeating timer drives
 * poll(), which emits sampled() with each reading or failed() with the fault. For a trace, the
 * samples are loaded once and replayNext() re-arms itself one sample at a time until the list runs
 * out.
 */
#include "PressureSampler.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace platform {

PressureSampler::PressureSampler(const QString &iioRoot, std::chrono::milliseconds interval)
    : m_iioRoot(iioRoot), m_interval(interval)
{
}

PressureSampler::PressureSampler(const QString &tracePath) : m_tracePath(tracePath) {}

void PressureSampler::start()
{
    if (!m_tracePath.isEmpty()) {
        QString error;
        const auto samples = PressureTrace::loadOnce(m_tracePath, &error);
        if (!samples) {
            fail(IioPressureDevice::Fault::Unreadable, error);
            return;
        }
        if (samples->isEmpty()) {
            fail(IioPressureDevice::Fault::NotANumber,
                 QStringLiteral("No samples in pressure trace %1").arg(m_tracePath));
            return;
        }
        m_trace = *samples;
        // The clock starts just before the first sample goes out, so every later sample's due time
        // is measured from this moment.
        m_clock.start();
        replayNext();
        return;
    }
    // The timer is a child of this object, made inside start(), so it belongs to the thread
    // start() runs on. Polling once right away means the first reading does not wait a whole
    // interval.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PressureSampler::poll);
    timer->start(m_interval);
    poll();
}

void PressureSampler::poll()
{
    // Look for the device again after a failure: an unplugged sensor may come back.
    if (m_deviceFolder.isEmpty()) {
        m_deviceFolder = IioPressureDevice::find(m_iioRoot);
        if (m_deviceFolder.isEmpty()) {
            fail(IioPressureDevice::Fault::NoChannel,
                 QStringLiteral("No IIO pressure device under %1").arg(m_iioRoot));
            return;
        }
    }
    const IioPressureDevice::Reading reading = IioPressureDevice(m_deviceFolder).read();
    if (reading.kPa) {
        emit sampled(*reading.kPa);
        return;
    }
    // A device folder that has vanished is forgotten, so the next poll searches for it again; a
    // folder still present keeps being read.
    if (!QFileInfo::exists(m_deviceFolder))
        m_deviceFolder.clear();
    fail(reading.fault, reading.error);
}

void PressureSampler::fail(IioPressureDevice::Fault fault, const QString &error)
{
    emit failed(int(fault), error);
}

void PressureSampler::replayNext()
{
    const QList<PressureTrace::Sample> &samples = m_trace;
    if (m_next >= samples.size())
        return;
    emit sampled(samples[m_next].kPa);
    ++m_next;
    if (m_next >= samples.size())
        return;
    // The trace allows no gap longer than a timer can wait, so the delay stays in range.
    const double dueMs = (samples[m_next].seconds - samples.front().seconds) * 1000.0;
    const double delayMs =
        std::clamp(dueMs - double(m_clock.elapsed()), 0.0, PressureTrace::kMaxGapSeconds * 1000.0);
    QTimer::singleShot(std::chrono::milliseconds(qint64(delayMs)), this,
                       &PressureSampler::replayNext);
}

} // namespace platform
