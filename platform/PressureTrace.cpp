#include "PressureTrace.h"

#include "IioPressureDevice.h"
#include "Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

namespace platform {

namespace {

// The reason a trace line is refused, or empty when `sample` holds it.
QString readLine(const QString &line, double previousSeconds, PressureTrace::Sample *sample)
{
    const QStringList fields =
        line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (fields.size() != 2)
        return QStringLiteral("expected seconds and kPa");
    bool secondsOk = false;
    bool kPaOk = false;
    sample->seconds = fields[0].toDouble(&secondsOk);
    sample->kPa = fields[1].toDouble(&kPaOk);
    if (!secondsOk || !kPaOk || !std::isfinite(sample->seconds))
        return QStringLiteral("expected seconds and kPa");
    if (sample->seconds < previousSeconds)
        return QStringLiteral("time goes back");
    if (!IioPressureDevice::isPlausible(sample->kPa))
        return QStringLiteral("pressure outside %1-%2 kPa")
            .arg(IioPressureDevice::kMinKPa)
            .arg(IioPressureDevice::kMaxKPa);
    return {};
}

} // namespace

QString PressureTrace::chosenFile(const QStringList &arguments, const QString &environment)
{
    const QString option = QStringLiteral("--pressure-trace=");
    for (const QString &argument : arguments) {
        if (argument.startsWith(option))
            return argument.mid(option.size());
    }
    return environment;
}

QString PressureTrace::chosenFile()
{
    const QStringList arguments =
        QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    return chosenFile(arguments, qEnvironmentVariable("VINDEMARK_PRESSURE_TRACE"));
}

QList<PressureTrace::Sample> PressureTrace::parse(const QByteArray &text, const QString &fileName)
{
    QList<Sample> samples;
    const QList<QByteArray> lines = text.split('\n');
    double previousSeconds = -INFINITY;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = QString::fromUtf8(lines[i]);
        line = line.left(line.indexOf(QLatin1Char('#'))).trimmed();
        if (line.isEmpty())
            continue;
        Sample sample;
        const QString fault = readLine(line, previousSeconds, &sample);
        if (!fault.isEmpty()) {
            Log::line(QStringLiteral("%1:%2: skipped: %3").arg(fileName).arg(i + 1).arg(fault));
            continue;
        }
        previousSeconds = sample.seconds;
        samples.append(sample);
    }
    return samples;
}

std::optional<QList<PressureTrace::Sample>> PressureTrace::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open pressure trace %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return parse(file.readAll(), path);
}

} // namespace platform
