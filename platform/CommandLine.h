#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The app's command line, read before anything else starts: --help, --version, the
// platform's own options (--screen, --nmea, --pressure-trace) checked for sense, Qt's
// usual options (-platform, -style, ...) let through, and any further argument (a URL of
// the app's scheme) accepted and ignored.
class CommandLine
{
public:
    struct Result
    {
        // -1: go on and run; otherwise stop with this status after printing.
        int exitStatus = -1;
        QString output; // for standard output (help, version)
        QString error;  // for standard error
        // The arguments to run with: every option of ours in the --name=value form its
        // readers expect.
        QStringList arguments;
    };

    static Result parse(const QString &name, const QString &version, const QStringList &arguments);

    // What is wrong with an option's value; empty when it is fine.
    static QString screenError(const QString &value);
    static QString nmeaError(const QString &value);
    static QString fileError(const QString &value);
};

} // namespace platform
