/*
 * Writes a message as one info line, with newlines replaced by spaces.
 */
#include "Log.h"

#include <QDebug>

namespace platform {

void Log::line(const QString &message)
{
    QString oneLine = message;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qInfo().noquote() << oneLine;
}

} // namespace platform
