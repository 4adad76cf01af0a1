#include "Clock.h"

#include <atomic>

namespace platform {

namespace {
// Milliseconds since the epoch while pinned; INT64_MIN while running free.
std::atomic<qint64> s_fixedMs{std::numeric_limits<qint64>::min()};
} // namespace

QDateTime Clock::now()
{
    const qint64 fixed = s_fixedMs.load();
    if (fixed == std::numeric_limits<qint64>::min())
        return QDateTime::currentDateTime();
    return QDateTime::fromMSecsSinceEpoch(fixed);
}

void Clock::setNow(const QDateTime &fixed)
{
    s_fixedMs.store(fixed.toMSecsSinceEpoch());
}

void Clock::advance(qint64 seconds)
{
    setNow(now().addSecs(seconds));
}

void Clock::reset()
{
    s_fixedMs.store(std::numeric_limits<qint64>::min());
}

} // namespace platform
