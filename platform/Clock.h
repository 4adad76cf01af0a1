#pragma once

#include <QDateTime>

namespace platform {

// The one source of "now". Tests pin it; everything else reads it.
class Clock
{
public:
    static QDateTime now();
    static void setNow(const QDateTime &fixed);
    static void advance(qint64 seconds);
    static void reset();
};

} // namespace platform
