// Steady state: the app with the shipped pressure trace and track running offscreen for
// 60 s, beside its floor: a plain Qt Widgets window of the same size whose label changes
// once a second (this program run with --floor). Both run at the same time and alike
// (offscreen, clean home). Reports the CPU time each takes per second of wall time between
// 10 s and 60 s, and the app's resident memory at 10 s and at 60 s.
// Run: ./build/bench/SteadyStateBench

#include "BenchProcess.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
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

// The floor: a window of the main screen's size whose one label shows a new number once a
// second, and nothing else.
int runFloor(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(375, 667);
    auto *label = new QLabel(QStringLiteral("0"), &window);
    label->setGeometry(85, 240, 205, 40);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(32);
    label->setFont(font);
    window.show();
    int seconds = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { label->setText(QString::number(990 + ++seconds * 0.01, 'f', 2)); });
    tick.start(1000);
    return application.exec();
}

bool start(QProcess &process, const QTemporaryDir &home, const QString &program,
           const QStringList &arguments)
{
    process.setProcessEnvironment(cleanHomeEnvironment(home));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForStarted();
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--floor") == 0)
        return runFloor(argc, argv);

    QCoreApplication application(argc, argv);
    QTemporaryDir appHome;
    QTemporaryDir floorHome;
    QProcess app;
    QProcess floor;
    if (!start(app, appHome, QStringLiteral(VINDEMARK_APP), traceAndTrackArguments()) ||
        !start(floor, floorHome, QCoreApplication::applicationFilePath(),
               {QStringLiteral("--floor")})) {
        std::printf("the app or the floor did not start\n");
        return 1;
    }
    QThread::sleep(10);
    const Usage app10 = usageOf(app.processId());
    const Usage floor10 = usageOf(floor.processId());
    QThread::sleep(50);
    const Usage app60 = usageOf(app.processId());
    const Usage floor60 = usageOf(floor.processId());
    const bool running = app.state() == QProcess::Running && floor.state() == QProcess::Running;
    for (QProcess *process : {&app, &floor}) {
        process->kill();
        process->waitForFinished();
    }
    if (!running) {
        std::printf("the app or the floor stopped before 60 s\n");
        return 1;
    }
    const double appPercent = (app60.cpuSeconds - app10.cpuSeconds) / 50.0 * 100.0;
    const double floorPercent = (floor60.cpuSeconds - floor10.cpuSeconds) / 50.0 * 100.0;
    std::printf("CPU time from start to 10 s: app %.2f s, floor %.2f s\n", app10.cpuSeconds,
                floor10.cpuSeconds);
    std::printf("steady state with trace and track: CPU %.2f %% of one core (target at most 1 %%), "
                "floor (a plain window whose label changes once a second) %.2f %%, "
                "resident memory %.1f MiB at 10 s, %.1f MiB at 60 s\n",
                appPercent, floorPercent, app10.residentMiB, app60.residentMiB);
    return 0;
}
