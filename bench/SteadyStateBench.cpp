// Steady state: the app with the shipped pressure trace and track running offscreen for
// 60 s. Reports the CPU time it takes per second of wall time between 10 s and 60 s, and
// its resident memory at 10 s and at 60 s. Run: ./build/bench/SteadyStateBench

#include "BenchProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {
struct Usage
{
    double cpuSeconds = 0;
    double residentMiB = 0;
};

Usage usageOf(qint64 pid)
{
    Usage usage;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // Fields after the command name (which may hold spaces): utime is the 14th field.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
        usage.cpuSeconds = ticks / double(sysconf(_SC_CLK_TCK));
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                usage.residentMiB = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return usage;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    QProcess app;
    app.setProcessEnvironment(cleanHomeEnvironment(home));
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(VINDEMARK_APP), traceAndTrackArguments());
    if (!app.waitForStarted()) {
        std::printf("the app did not start\n");
        return 1;
    }
    QThread::sleep(10);
    const Usage at10 = usageOf(app.processId());
    QThread::sleep(50);
    const Usage at60 = usageOf(app.processId());
    const bool running = app.state() == QProcess::Running;
    app.kill();
    app.waitForFinished();
    if (!running) {
        std::printf("the app stopped before 60 s\n");
        return 1;
    }
    const double cpuPercent = (at60.cpuSeconds - at10.cpuSeconds) / 50.0 * 100.0;
    std::printf("CPU time from start to 10 s: %.2f s\n", at10.cpuSeconds);
    std::printf("steady state with trace and track: CPU %.2f %% of one core (target at most 1 %%), "
                "resident memory %.1f MiB at 10 s, %.1f MiB at 60 s\n",
                cpuPercent, at10.residentMiB, at60.residentMiB);
    return 0;
}
