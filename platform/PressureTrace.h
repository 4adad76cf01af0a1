#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// A recorded pressure trace: one sample a line, seconds since the start of the recording and
// the pressure in kPa, separated by blanks. '#' starts a comment; blank lines are skipped.
// A malformed line (not two numbers, time going back, an implausible pressure) is skipped
// with a log line naming the file and line.
class PressureTrace
{
public:
    struct Sample
    {
        double seconds = 0;
        double kPa = 0;
    };

    // The trace named by --pressure-trace=FILE in the arguments (first), else `environment`.
    static QString chosenFile(const QStringList &arguments, const QString &environment);
    // The trace this process was given (arguments, then VINDEMARK_PRESSURE_TRACE); empty for none.
    static QString chosenFile();

    // The samples of `text`; `fileName` only names the file in log lines.
    static QList<Sample> parse(const QByteArray &text, const QString &fileName);
    // The samples of the file at `path`; no value, and `error` set, when it cannot be read.
    static std::optional<QList<Sample>> load(const QString &path, QString *error);
};

} // namespace platform
