#pragma once

#include <QString>

namespace platform {

// The system log: one plain line per message on standard error (through qInfo, so tests
// can expect a line).
class Log
{
public:
    static void line(const QString &message);
};

} // namespace platform
