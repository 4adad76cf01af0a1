#include "PressureSampler.h"

#include "IioPressureDevice.h"

#include <QFileInfo>
#include <QTimer>
#include <cmath>

namespace platform {

PressureSampler::PressureSampler(const QString &iioRoot, std::chrono::milliseconds interval)
    : m_iioRoot(iioRoot), m_interval(interval)
{
}

PressureSampler::PressureSampler(const QList<PressureTrace::Sample> &samples) : m_trace(samples) {}

void PressureSampler::start()
{
    if (m_trace) {
        m_clock.start();
        replayNext();
        return;
    }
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
            emit failed(QStringLiteral("No IIO pressure device under %1").arg(m_iioRoot));
            return;
        }
    }
    const IioPressureDevice::Reading reading = IioPressureDevice(m_deviceFolder).read();
    if (reading.kPa) {
        emit sampled(*reading.kPa);
        return;
    }
    if (!QFileInfo::exists(m_deviceFolder))
        m_deviceFolder.clear();
    emit failed(reading.error);
}

void PressureSampler::replayNext()
{
    const QList<PressureTrace::Sample> &samples = *m_trace;
    if (m_next >= samples.size())
        return;
    emit sampled(samples[m_next].kPa);
    ++m_next;
    if (m_next >= samples.size())
        return;
    const double dueMs = (samples[m_next].seconds - samples.front().seconds) * 1000.0;
    const auto delayMs = std::max<qint64>(0, std::llround(dueMs) - m_clock.elapsed());
    QTimer::singleShot(std::chrono::milliseconds(delayMs), this, &PressureSampler::replayNext);
}

} // namespace platform
