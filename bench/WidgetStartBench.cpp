// The today widget beside the app: time from process start to the first paint of its window
// and resident memory at that moment, medians of several cold runs each, offscreen; then how
// long a unit saved in the app group takes to show in a running widget.
// Run: ./build/bench/WidgetStartBench

#include "platform/BuildSettings.h"
#include "platform/Preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
// Qt's own line when a top-level window is first painted and flushed.
const QString kFirstPaint = QStringLiteral("Painting and flushing dirty top level");

struct Start
{
    double ms = 0;
    double rssMiB = 0;
    double anonMiB = 0; // the part of it that is the process's own, not shared library pages
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A "Name:  1234 kB" figure of /proc/<pid>/status, in MiB.
double statusMiB(qint64 pid, const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

QProcessEnvironment environmentIn(const QTemporaryDir &home, const QString &rules)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *sub : {"config", "data", "runtime", "iio"})
        QDir().mkpath(home.filePath(QLatin1String(sub)));
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    env.insert("USER", "vindemark-bench-" + QFileInfo(home.path()).fileName());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", rules);
    env.insert("VINDEMARK_IIO_ROOT", home.filePath("iio"));
    env.insert("VINDEMARK_PRESSURE_TRACE",
               VINDEMARK_SOURCE_DIR "/resources/traces/trento-walk.trace");
    return env;
}

// Waits until the process's merged output holds `text`; false after 20 s.
bool waitForOutput(QProcess &process, QString &output, const QString &text)
{
    QElapsedTimer limit;
    limit.start();
    while (!output.contains(text)) {
        if (limit.elapsed() > 20000 || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(50);
        output += QString::fromUtf8(process.readAll());
    }
    return true;
}

Start startOnce(const QString &program)
{
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(environmentIn(home, "qt.widgets.painting=true"));
    process.setProcessChannelMode(QProcess::MergedChannels);
    QString output;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    Start start;
    if (waitForOutput(process, output, kFirstPaint)) {
        start.ms = clock.nsecsElapsed() / 1e6;
        start.rssMiB = statusMiB(process.processId(), "VmRSS");
        start.anonMiB = statusMiB(process.processId(), "RssAnon");
    }
    process.kill();
    process.waitForFinished();
    return start;
}

// Medians of kRuns starts of each program, taken in turns so that both see the same load.
std::pair<Start, Start> medianStarts(const QString &first, const QString &second)
{
    std::vector<double> figures[2][3];
    for (int i = 0; i < kRuns; ++i) {
        for (int p = 0; p < 2; ++p) {
            const Start start = startOnce(p == 0 ? first : second);
            figures[p][0].push_back(start.ms);
            figures[p][1].push_back(start.rssMiB);
            figures[p][2].push_back(start.anonMiB);
        }
    }
    auto medians = [&](int p) {
        return Start{median(figures[p][0]), median(figures[p][1]), median(figures[p][2])};
    };
    return {medians(0), medians(1)};
}

// Unit saved in the app group to the widget's redraw with it, in ms.
double unitChangeToRedraw()
{
    QTemporaryDir home;
    QProcess widget;
    widget.setProcessEnvironment(environmentIn(home, "vindemark.widget.info=true"));
    widget.setProcessChannelMode(QProcess::MergedChannels);
    QString output;
    widget.start(VINDEMARK_WIDGET_BINARY, {});
    double ms = -1;
    if (waitForOutput(widget, output, " mBar \n")) {
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        platform::Preferences group =
            platform::Preferences::suite(platform::BuildSettings::value(u"APP_GROUP"));
        QElapsedTimer clock;
        clock.start();
        group.setInteger("pressureUnit", 0);
        group.synchronize();
        if (waitForOutput(widget, output, " kPa \n"))
            ms = clock.nsecsElapsed() / 1e6;
    }
    widget.kill();
    widget.waitForFinished();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qtApp(argc, argv);
    const auto [widget, app] = medianStarts(VINDEMARK_WIDGET_BINARY, VINDEMARK_APP_BINARY);
    const double redraw = unitChangeToRedraw();
    std::printf("vindemarkWidget: start to first paint %.0f ms, resident %.1f MiB (own %.1f); "
                "Vindemark: %.0f ms, %.1f MiB (own %.1f); unit change to widget redraw %.0f ms "
                "(medians of %d runs, offscreen)\n",
                widget.ms, widget.rssMiB, widget.anonMiB, app.ms, app.rssMiB, app.anonMiB, redraw,
                kRuns);
    return widget.ms > 0 && app.ms > 0 && redraw >= 0 ? 0 : 1;
}
