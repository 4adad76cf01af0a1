#include "DateWithNoSecond.h"

QDateTime dateWithNoSecond(const QDateTime &date)
{
    QDateTime local = date.toLocalTime();
    const QTime time = local.time();
    local.setTime(QTime(time.hour(), time.minute(), 0, 0));
    return local;
}
