/*
 * Reads a pressure trace: text lines of seconds and kPa, with anything after '#' ignored. parse()
 * reads a device in chunks, splits them into lines and passes each line to Parser. Parser checks
 * each line and keeps the good samples, then finish() logs one summary of the skipped lines.
 * load() opens a file for parse(), and loadOnce() caches each path's result for the whole process.
 * chosenFile() picks the trace from --pressure-trace= or the environment variable.
 */
#include "PressureTrace.h"

#include "CommandLine.h"
#include "IioPressureDevice.h"
#include "Log.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

constexpr qsizetype kChunkBytes = 64 * 1024;

bool isBlank(char c)
{
    // '\n' is not blank because lines are split at it before fields are read. '\r' counts as
    // blank, so lines ending in CRLF still parse.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The next blank-separated field of [*at, end), moving *at past it; empty at the end.
std::string_view nextField(const char **at, const char *end)
{
    // For example, " 1.5  101.3" yields "1.5", then "101.3", then an empty field.
    const char *p = *at;
    while (p < end && isBlank(*p))
        ++p;
    const char *start = p;
    while (p < end && !isBlank(*p))
        ++p;
    *at = p;
    return {start, size_t(p - start)};
}

// A whole field as a finite number; a leading '+' is allowed.
std::optional<double> finiteNumber(std::string_view field)
{
    // std::from_chars refuses a leading '+', so one is dropped first. A lone "+" becomes empty and
    // is refused, and "1.5x", "inf" or "nan" are refused by the whole-field and finiteness checks.
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads the trace line by line and remembers the first fault and how many lines had one.
class Parser
{
public:
    explicit Parser(const QString &fileName) : m_fileName(fileName) {}

    // False once no more samples are wanted.
    bool takeLine(const char *begin, const char *end)
    {
        ++m_lineNumber;
        // Length is checked on the whole raw line, comment included, before any field is read.
        if (end - begin > PressureTrace::kMaxLineBytes) {
            skip(QStringLiteral("line too long"));
            return true;
        }
        // A line holding only blanks or a comment gives an empty first field, so it is neither a
        // sample nor a fault.
        const char *comment = std::find(begin, end, '#');
        const char *at = begin;
        const std::string_view first = nextField(&at, comment);
        if (first.empty())
            return true;
        const std::string_view second = nextField(&at, comment);
        const std::string_view extra = nextField(&at, comment);
        const auto seconds = finiteNumber(first);
        const auto kPa = finiteNumber(second);
        // Exactly two fields are needed: "1 101.3 x" and "1" are both skipped.
        if (!seconds || !kPa || !extra.empty()) {
            skip(QStringLiteral("expected seconds and kPa"));
            return true;
        }
        if (!m_samples.isEmpty()) {
            // The gap is measured from the last sample kept, so skipped lines do not count. Two
            // samples at the same time are allowed.
            const double gap = *seconds - m_samples.last().seconds;
            if (gap < 0) {
                skip(QStringLiteral("time goes back"));
                return true;
            }
            // Written as a negation so that an infinite gap, from two huge finite times of
            // opposite sign, is refused too.
            if (!(gap <= PressureTrace::kMaxGapSeconds)) {
                skip(QStringLiteral("more than %1 s after the previous sample")
                         .arg(PressureTrace::kMaxGapSeconds, 0, 'f', 0));
                return true;
            }
        }
        if (!IioPressureDevice::isPlausible(*kPa)) {
            skip(QStringLiteral("pressure outside %1-%2 kPa")
                     .arg(IioPressureDevice::kMinKPa)
                     .arg(IioPressureDevice::kMaxKPa));
            return true;
        }
        m_samples.append({*seconds, *kPa});
        // Reaching the limit returns false, which stops parse() from reading any more of the
        // device.
        if (m_samples.size() < PressureTrace::kMaxSamples)
            return true;
        Log::line(QStringLiteral("%1:%2: the first %3 samples are replayed, the rest ignored")
                      .arg(m_fileName)
                      .arg(m_lineNumber)
                      .arg(PressureTrace::kMaxSamples));
        return false;
    }

    QList<PressureTrace::Sample> finish()
    {
        if (m_skipped == 1)
            Log::line(m_firstFault);
        else if (m_skipped > 1)
            Log::line(QStringLiteral("%1 (%2 malformed lines skipped in all)")
                          .arg(m_firstFault)
                          .arg(m_skipped));
        // Kept for the run: give back what the list grew beyond its samples.
        m_samples.squeeze();
        return m_samples;
    }

private:
    void skip(const QString &why)
    {
        // One log line for the whole trace, however many lines are bad.
        if (m_skipped++ == 0)
            m_firstFault =
                QStringLiteral("%1:%2: skipped: %3").arg(m_fileName).arg(m_lineNumber).arg(why);
    }

    QString m_fileName;
    QList<PressureTrace::Sample> m_samples;
    qint64 m_lineNumber = 0;
    qint64 m_skipped = 0;
    QString m_firstFault;
};

} // namespace

QString PressureTrace::chosenFile(const QStringList &arguments, const QString &environment)
{
    const QString option = QStringLiteral("--pressure-trace=");
    for (const QString &argument : arguments) {
        // The first --pressure-trace= argument wins. An empty value after it returns empty, which
        // makes chosenFile() fall through to the environment variable.
        if (argument.startsWith(option))
            return argument.mid(option.size());
    }
    return environment;
}

QString PressureTrace::chosenFile()
{
    const QStringList arguments =
        QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    const QString option = chosenFile(arguments, QString());
    if (!option.isEmpty())
        return option; // checked before the app started
    const QString environment = qEnvironmentVariable(kEnvironmentVariable);
    if (environment.isEmpty())
        return {};
    // The environment's value gets the command line's check: a pipe or a device would keep
    // its reader busy for good.
    const QString problem = CommandLine::fileError(environment);
    if (problem.isEmpty())
        return environment;
    // The set, guarded by the mutex since every caller shares it, makes each refused value log
    // only once per process, however often the trace is asked for.
    static QMutex mutex;
    static QSet<QString> refused;
    const QMutexLocker lock(&mutex);
    if (!refused.contains(environment)) {
        refused.insert(environment);
        Log::line(QStringLiteral("%1=%2: %3; no trace replayed")
                      .arg(QLatin1String(kEnvironmentVariable), environment, problem));
    }
    return {};
}

QList<PressureTrace::Sample> PressureTrace::parse(const QByteArray &text, const QString &fileName)
{
    // Wrapping the text in a buffer lets in-memory text go through the same chunked reader as a
    // file.
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer, fileName);
}

QList<PressureTrace::Sample> PressureTrace::parse(QIODevice &device, const QString &fileName)
{
    Parser parser(fileName);
    // The unfinished last line of the chunks read so far; an overlong one is cut short
    // (it is refused all the same) so that memory stays bounded.
    QByteArray pending;
    bool overlong = false;
    bool wanted = true;
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    qint64 total = 0;
    bool cut = false;
    while (wanted) {
        // Reading stops at kMaxBytes. The cut is reported only when bytes remain, so a file of
        // exactly that size passes silently.
        if (total >= kMaxBytes) {
            cut = !device.atEnd();
            if (cut)
                Log::line(QStringLiteral("%1: only its first %2 MiB are read")
                              .arg(fileName)
                              .arg(kMaxBytes >> 20));
            break;
        }
        const qint64 read =
            device.read(chunk.data(), std::min<qint64>(chunk.size(), kMaxBytes - total));
        if (read <= 0)
            break;
        total += read;
        const char *at = chunk.constData();
        const char *end = at + read;
        while (wanted && at < end) {
            const char *newline = std::find(at, end, '\n');
            // At most kMaxLineBytes + 1 bytes of a line are kept, which is enough for takeLine to
            // refuse it as too long. Once a line is overlong, its later pieces are not appended at
            // all.
            if (!overlong)
                pending.append(at, std::min<qsizetype>(newline - at, kMaxLineBytes + 1));
            overlong = pending.size() > kMaxLineBytes;
            // No newline remains in this chunk, so the partial line waits in pending for the next
            // chunk.
            if (newline == end)
                break;
            wanted = parser.takeLine(pending.constData(), pending.constData() + pending.size());
            pending.clear();
            overlong = false;
            at = newline + 1;
        }
        // A piece appended to a pending line that was still within the limit can nearly double its
        // size; this cuts it back to kMaxLineBytes + 1.
        if (pending.size() > kMaxLineBytes)
            pending.truncate(kMaxLineBytes + 1);
    }
    // A line cut short by the bound is no sample.
    if (wanted && !cut && !pending.isEmpty())
        parser.takeLine(pending.constData(), pending.constData() + pending.size());
    return parser.finish();
}

std::optional<QList<PressureTrace::Sample>> PressureTrace::load(const QString &path, QString *error)
{
    QFile file(path);
    // Only a failed open sets the error. parse() never fails, so a file that opens always gives a
    // list, possibly an empty one.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open pressure trace %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return parse(file, path);
}

std::optional<QList<PressureTrace::Sample>> PressureTrace::loadOnce(const QString &path,
                                                                    QString *error)
{
    static QMutex mutex;
    static QHash<QString, QList<Sample>> loaded;
    {
        const QMutexLocker lock(&mutex);
        const auto found = loaded.constFind(path);
        // The cache is keyed by the path as written, so the same file named by another spelling is
        // read again.
        if (found != loaded.constEnd())
            return *found;
    }
    // Read without the lock: a reader stuck on this file holds up no other.
    auto samples = load(path, error);
    if (samples) {
        const QMutexLocker lock(&mutex);
        loaded.insert(path, *samples);
    }
    return samples;
}

} // namespace platform
