#pragma once

#include <QString>

namespace platform {

// The system log: one plain line per message on standard error.
class Log
{
public:
    static void line(const QString &message);
};

} // namespace platform
