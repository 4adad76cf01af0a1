#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QThread;

namespace platform {

class PressureSampler;

struct AltitudeData
{
    double pressureKPa = 0;
    double relativeAltitudeMeters = 0;
};

// The barometric altimeter: pressure from a Linux IIO pressure channel (or a recorded trace,
// see PressureTrace), polled or read on a worker thread and handed to the main thread, with
// the altitude change since the updates started.
class Altimeter : public QObject
{
    Q_OBJECT
public:
    // Called on the main thread. No value = a delivery without data; `error` says why (may be
    // empty).
    using Handler = std::function<void(std::optional<AltitudeData> data, const QString &error)>;

    explicit Altimeter(QObject *parent = nullptr);
    ~Altimeter() override;

    // An IIO pressure device exists, or a trace was chosen.
    static bool isRelativeAltitudeAvailable();
    // Relative altitude counts from the first sample after this start. A fault (no device,
    // unreadable or implausible reading, missing trace) is logged and delivered once, and
    // again only when the fault changes kind, until good samples come again.
    void startRelativeAltitudeUpdates(Handler handler);
    // Nothing is delivered after this. Waits a moment for the reader thread to end; a reader
    // stuck in a read that never returns is left behind, never waited for.
    void stopRelativeAltitudeUpdates();

    // How often the IIO device is read: once a second unless changed before a start.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }
    // Metres climbed from `startKPa` to `kPa` in the standard atmosphere.
    static double relativeAltitude(double startKPa, double kPa);

private:
    void takeSample(quint64 generation, double kPa);
    void takeFault(quint64 generation, int fault, const QString &error);
    void startSampler(PressureSampler *sampler);

    Handler m_handler;
    QThread *m_thread = nullptr;
    quint64 m_generation = 0;
    std::optional<double> m_startKPa;
    // The kind of the fault that the last delivery reported; none after a good sample.
    std::optional<int> m_fault;
    std::chrono::milliseconds m_pollInterval{1000};
};

} // namespace platform
