#pragma once

#include "NmeaFeed.h"

#include <QString>

namespace platform {

// A recorded NMEA track, read on a thread of its own and handed over whole: a file that
// never answers (a pipe nobody writes to, a hung mount) holds up nothing, and nothing
// waits for that thread.
class NmeaFileFeed : public NmeaFeed
{
    Q_OBJECT
public:
    // At most this much of a track is read (64 MiB); the rest is ignored with a log line.
    static constexpr qint64 kMaxBytes = qint64(64) << 20;

    explicit NmeaFileFeed(const QString &path, QObject *parent = nullptr);
};

} // namespace platform
