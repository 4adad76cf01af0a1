#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// Timers owned by their target: they stop and go away with it, so a timer never
// calls into a destroyed screen.
class Timer
{
public:
    static QTimer *scheduled(QObject *target, int intervalMs, bool repeats,
                             std::function<void()> fire, Qt::TimerType type = Qt::CoarseTimer);
    static void after(QObject *target, int delayMs, std::function<void()> fire);
};

} // namespace platform
