/*
 * Builds timers parented to their target, so each is deleted along with it.
 */
#include "Timer.h"

namespace platform {

QTimer *Timer::scheduled(QObject *target, int intervalMs, bool repeats, std::function<void()> fire,
                         Qt::TimerType type)
{
    auto *timer = new QTimer(target);
    timer->setInterval(intervalMs);
    timer->setSingleShot(!repeats);
    timer->setTimerType(type);
    QObject::connect(timer, &QTimer::timeout, target, [timer, repeats, fire = std::move(fire)] {
        fire();
        // A one-shot timer fires only once, so it frees itself after the callback; a repeating one
        // lives until its target goes.
        if (!repeats)
            timer->deleteLater();
    });
    timer->start();
    return timer;
}

void Timer::after(QObject *target, int delayMs, std::function<void()> fire)
{
    QTimer::singleShot(delayMs, target, std::move(fire));
}

} // namespace platform
