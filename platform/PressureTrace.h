#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;

namespace platform {

// A recorded pressure trace: one sample a line, seconds since the start of the recording and
// the pressure in kPa, separated by blanks. '#' starts a comment; blank lines are skipped.
// A malformed line (not two numbers, time going back, a gap longer than a timer can wait,
// an implausible pressure, an overlong line) is skipped; the skipped lines are logged once,
// with the first one's place and reason and their count.
class PressureTrace
{
public:
    struct Sample
    {
        double seconds = 0;
        double kPa = 0;
    };

    // At most this many samples are kept (16 MiB); the rest of a longer trace is ignored.
    static constexpr qsizetype kMaxSamples = qsizetype(1) << 20;
    // At most this much of a trace is read (64 MiB: far more than the samples kept need);
    // the rest is ignored with a log line.
    static constexpr qint64 kMaxBytes = qint64(64) << 20;
    // Lines longer than this are malformed whatever they hold.
    static constexpr qsizetype kMaxLineBytes = 4096;
    // The longest wait between two samples: what a Qt timer accepts (about 24.8 days).
    static constexpr double kMaxGapSeconds = 2147483.647;

    static constexpr auto kEnvironmentVariable = "VINDEMARK_PRESSURE_TRACE";
    // The trace named by --pressure-trace=FILE in the arguments (first), else `environment`.
    static QString chosenFile(const QStringList &arguments, const QString &environment);
    // The trace this process was given (arguments, then VINDEMARK_PRESSURE_TRACE); empty for
    // none. A file named through the environment that the command line would refuse (a
    // pipe, a device, a folder, a missing file) is refused with one log line: no trace.
    static QString chosenFile();

    // The samples of `text`; `fileName` only names the file in log lines.
    static QList<Sample> parse(const QByteArray &text, const QString &fileName);
    // The samples read from `device` to its end (or kMaxBytes), line by line.
    static QList<Sample> parse(QIODevice &device, const QString &fileName);
    // The samples of the file at `path`; no value, and `error` set, when it cannot be read.
    static std::optional<QList<Sample>> load(const QString &path, QString *error);
    // As load(), but a trace read once is kept for the life of the process and shared, so a
    // restart of the replay does not read and parse the file again. Safe from any thread.
    static std::optional<QList<Sample>> loadOnce(const QString &path, QString *error);
};

} // namespace platform
