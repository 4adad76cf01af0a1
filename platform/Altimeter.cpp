#include "Altimeter.h"

#include "IioPressureDevice.h"
#include "Log.h"
#include "PressureSampler.h"
#include "PressureTrace.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cmath>

namespace platform {

namespace {

// Standard atmosphere near the ground: h = 44330.8 m * (1 - (p / p0)^0.190263).
constexpr double kSeaLevelKPa = 101.325;
constexpr double kHeightScaleMeters = 44330.8;
constexpr double kExponent = 0.190263;

// How long a stop waits for the reader thread to end: short, since a stop also happens at
// Reset and at the app's end, which must not hang on a reader that never answers.
constexpr qint64 kReaderWaitMs = 250;

double standardAltitude(double kPa)
{
    return kHeightScaleMeters * (1.0 - std::pow(kPa / kSeaLevelKPa, kExponent));
}

} // namespace

Altimeter::Altimeter(QObject *parent) : QObject(parent) {}

Altimeter::~Altimeter()
{
    stopRelativeAltitudeUpdates();
}

bool Altimeter::isRelativeAltitudeAvailable()
{
    return !PressureTrace::chosenFile().isEmpty() ||
           !IioPressureDevice::find(IioPressureDevice::defaultRoot()).isEmpty();
}

double Altimeter::relativeAltitude(double startKPa, double kPa)
{
    return standardAltitude(kPa) - standardAltitude(startKPa);
}

void Altimeter::startRelativeAltitudeUpdates(Handler handler)
{
    stopRelativeAltitudeUpdates();
    m_handler = std::move(handler);
    m_startKPa.reset();
    m_fault.reset();

    // The trace, like the device, is read on the sampler's thread, never on this one.
    const QString traceFile = PressureTrace::chosenFile();
    if (traceFile.isEmpty())
        startSampler(new PressureSampler(IioPressureDevice::defaultRoot(), m_pollInterval));
    else
        startSampler(new PressureSampler(traceFile));
}

void Altimeter::startSampler(PressureSampler *sampler)
{
    const quint64 generation = m_generation;
    m_thread = new QThread(this);
    sampler->moveToThread(m_thread);
    connect(m_thread, &QThread::started, sampler, &PressureSampler::start);
    connect(m_thread, &QThread::finished, sampler, &QObject::deleteLater);
    // Queued to this (main) thread; the generation drops samples still queued after a stop.
    connect(sampler, &PressureSampler::sampled, this,
            [this, generation](double kPa) { takeSample(generation, kPa); });
    connect(sampler, &PressureSampler::failed, this,
            [this, generation](int fault, const QString &error) {
                takeFault(generation, fault, error);
            });
    m_thread->start();
}

void Altimeter::stopRelativeAltitudeUpdates()
{
    ++m_generation;
    m_handler = nullptr;
    if (!m_thread)
        return;
    QThread *thread = m_thread;
    m_thread = nullptr;
    thread->quit();
    if (thread->wait(QDeadlineTimer(kReaderWaitMs))) {
        delete thread;
        return;
    }
    // The reader is stuck in a read that does not return (a hung sensor bus, a pipe nobody
    // writes to). Nothing waits for it: it is left to finish on its own, if ever, and then
    // cleans up after itself. Its deliveries were cut off by the generation above.
    Log::line(QStringLiteral("The pressure reader does not answer; left behind"));
    thread->setParent(nullptr);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        thread->deleteLater();
}

void Altimeter::takeSample(quint64 generation, double kPa)
{
    if (generation != m_generation || !m_handler)
        return;
    m_fault.reset();
    if (!m_startKPa)
        m_startKPa = kPa;
    // A copy: the handler may stop the updates, which clears m_handler.
    const Handler handler = m_handler;
    handler(AltitudeData{kPa, relativeAltitude(*m_startKPa, kPa)}, QString());
}

void Altimeter::takeFault(quint64 generation, int fault, const QString &error)
{
    // One log line and one delivery per kind of fault, not one every poll.
    if (generation != m_generation || !m_handler || m_fault == fault)
        return;
    m_fault = fault;
    Log::line(error);
    const Handler handler = m_handler;
    handler(std::nullopt, error);
}

} // namespace platform
