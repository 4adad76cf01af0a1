#pragma once

#include "IioPressureDevice.h"
#include "PressureTrace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <chrono>

class QTimer;

namespace platform {

// Produces pressure samples on a worker thread: either polls an IIO pressure device at a
// fixed interval or reads and replays a recorded trace at its recorded pace. Made on the
// main thread, then moved to the worker thread, where start() runs: every file is opened
// and read there, so a file that never answers holds up only that thread.
class PressureSampler : public QObject
{
    Q_OBJECT
public:
    // Polls the first pressure device under `iioRoot` every `interval`.
    PressureSampler(const QString &iioRoot, std::chrono::milliseconds interval);
    // Replays the trace at `tracePath`, the first sample at once.
    explicit PressureSampler(const QString &tracePath);

public slots:
    void start();

signals:
    void sampled(double kPa);
    // `fault` is an IioPressureDevice::Fault, the kind of the failure.
    void failed(int fault, const QString &error);

private:
    void fail(IioPressureDevice::Fault fault, const QString &error);
    void poll();
    void replayNext();

    QString m_iioRoot;
    QString m_deviceFolder;
    std::chrono::milliseconds m_interval{1000};
    QString m_tracePath;
    QList<PressureTrace::Sample> m_trace;
    qsizetype m_next = 0;
    QElapsedTimer m_clock;
};

} // namespace platform
