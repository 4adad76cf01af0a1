// Start-up: from process start to the first painted main screen, against the smallest Qt
// Widgets program that shows a window of the same size. Both are started alike (offscreen,
// clean home) and report the moment of their first paint; the median of several runs is
// taken. Run: ./build/bench/StartupBench

#include "BenchProcess.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
constexpr int kRuns = 15;

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from starting `program` to its first paint; negative on failure.
double startToFirstPaint(const QString &program, const QStringList &arguments)
{
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(cleanHomeEnvironment(home));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = nowNs();
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return -1;
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("FIRSTPAINT ");
    if (at < 0)
        return -1;
    const qint64 painted = out.mid(at + 11).trimmed().toLongLong();
    return (painted - started) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString app = QStringLiteral(VINDEMARK_STARTUP_APP);
    const QString minimal = QStringLiteral(VINDEMARK_STARTUP_MINIMAL);
    QList<double> appMs;
    QList<double> minimalMs;
    // Alternate the two, so that a busy moment of the machine weighs on both alike.
    for (int run = 0; run < kRuns; ++run) {
        const double a = startToFirstPaint(app, traceAndTrackArguments());
        const double m = startToFirstPaint(minimal, {});
        if (a < 0 || m < 0) {
            std::printf("run %d failed\n", run);
            return 1;
        }
        appMs.append(a);
        minimalMs.append(m);
        std::printf("run %2d: app %.1f ms, minimal %.1f ms\n", run, a, m);
    }
    const double a = median(appMs);
    const double m = median(minimalMs);
    std::printf("start to first paint (median of %d): app %.1f ms, minimal Qt Widgets program "
                "%.1f ms, ratio %.2f (target at most 1.30)\n",
                kRuns, a, m, a / m);
    return 0;
}
