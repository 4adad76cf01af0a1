// Reading a large pressure trace: a 10 MB one of good samples, a 100 MB one (more samples
// than are kept) and 10 MB of malformed lines, each parsed from a file as the reader thread
// does, with the time taken, the samples kept, the log lines written and the growth of the
// resident memory. Figures on the last line.
#include "platform/PressureTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int s_logLines = 0;

void countLog(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtInfoMsg)
        ++s_logLines;
}

// Resident memory of this process in MiB, from /proc.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

QString writeTrace(const QTemporaryDir &dir, const char *name, qint64 bytes, bool good)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray chunk;
    for (qint64 second = 0, written = 0; written < bytes; ++second) {
        chunk += good ? QByteArray::number(double(second) / 10, 'f', 1) + " 99.30" +
                            QByteArray::number(second % 100) + '\n'
                      : QByteArray("not a sample\n");
        if (chunk.size() > (1 << 20)) {
            written += file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return path;
}

QString measure(const char *label, const QString &path)
{
    s_logLines = 0;
    const double before = residentMiB();
    QElapsedTimer clock;
    clock.start();
    QString error;
    const auto samples = platform::PressureTrace::load(path, &error);
    const qint64 ms = clock.elapsed();
    const QString figures = QStringLiteral("%1: %2 ms, %3 samples, %4 log lines, +%5 MiB")
                                .arg(QLatin1String(label))
                                .arg(ms)
                                .arg(samples ? samples->size() : -1)
                                .arg(s_logLines)
                                .arg(residentMiB() - before, 0, 'f', 1);
    std::printf("%s\n", qPrintable(figures));
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(countLog);
    QTemporaryDir dir;
    const QString good10 = writeTrace(dir, "good10.trace", 10'000'000, true);
    const QString bad10 = writeTrace(dir, "bad10.trace", 10'000'000, false);
    const QString good100 = writeTrace(dir, "good100.trace", 100'000'000, true);
    QStringList all;
    all << measure("10 MB", good10) << measure("10 MB malformed", bad10)
        << measure("100 MB", good100);
    std::printf("%s\n", qPrintable(all.join(QStringLiteral("; "))));
    return 0;
}
