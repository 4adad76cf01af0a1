#pragma once

#include "PressureTrace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

class QTimer;

namespace platform {

// Produces pressure samples on a worker thread: either polls an IIO pressure device at a
// fixed interval or replays a recorded trace at its recorded pace. Made on the main thread,
// then moved to the worker thread, where start() runs.
class PressureSampler : public QObject
{
    Q_OBJECT
public:
    // Polls the first pressure device under `iioRoot` every `interval`.
    PressureSampler(const QString &iioRoot, std::chrono::milliseconds interval);
    // Replays `samples`, the first at once.
    explicit PressureSampler(const QList<PressureTrace::Sample> &samples);

public slots:
    void start();

signals:
    void sampled(double kPa);
    void failed(const QString &error);

private:
    void poll();
    void replayNext();

    QString m_iioRoot;
    QString m_deviceFolder;
    std::chrono::milliseconds m_interval{1000};
    std::optional<QList<PressureTrace::Sample>> m_trace;
    qsizetype m_next = 0;
    QElapsedTimer m_clock;
};

} // namespace platform
