#include "DateWithNoSecond.h"

QDateTime dateWithNoSecond(const QDateTime &date)
{
    if (!date.isValid())
        return date;
    // Cut on the instant with its own offset: rebuilding the local clock time would let the
    // zone choose the offset again, which inside a repeated hour may be the other one.
    const QDateTime local = date.toLocalTime();
    const qint64 offsetMs = qint64(local.offsetFromUtc()) * 1000;
    const qint64 wallMs = local.toMSecsSinceEpoch() + offsetMs;
    const qint64 intoMinute = ((wallMs % 60000) + 60000) % 60000;
    return QDateTime::fromMSecsSinceEpoch(local.toMSecsSinceEpoch() - intoMinute, Qt::LocalTime);
}
