#pragma once

#include <QDateTime>

namespace platform {

// Calendar arithmetic in the local time zone, so day steps keep the clock time across DST.
class Calendar
{
public:
    // The same clock time `days` calendar days before `from` (0 gives `from`).
    static QDateTime daysBefore(const QDateTime &from, int days);
    // Elapsed seconds / 3600, truncated toward zero (negative when `to` is earlier).
    static qint64 wholeHoursBetween(const QDateTime &from, const QDateTime &to);
    // Elapsed seconds / 60, truncated toward zero.
    static qint64 wholeMinutesBetween(const QDateTime &from, const QDateTime &to);
    // `date` formatted by a pattern in the current locale and time zone.
    static QString format(const QDateTime &date, const QString &pattern);
};

} // namespace platform
