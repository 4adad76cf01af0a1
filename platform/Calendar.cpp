/*
 * Date helpers that step days and format in local time and count whole hours or minutes from
 * elapsed milliseconds.
 */
#include "Calendar.h"

#include <QLocale>
#include <QTimeZone>

namespace platform {

QDateTime Calendar::daysBefore(const QDateTime &from, int days)
{
    // Converting to local time first makes addDays() keep the local clock time.
    return from.toLocalTime().addDays(-days);
}

qint64 Calendar::wholeHoursBetween(const QDateTime &from, const QDateTime &to)
{
    // Integer division truncates toward zero, e.g. 5,399,999 ms is 5399 s and so 1 hour.
    return from.msecsTo(to) / 1000 / 3600;
}

qint64 Calendar::wholeMinutesBetween(const QDateTime &from, const QDateTime &to)
{
    return from.msecsTo(to) / 1000 / 60;
}

QString Calendar::format(const QDateTime &date, const QString &pattern)
{
    return QLocale().toString(date.toLocalTime(), pattern);
}

} // namespace platform
