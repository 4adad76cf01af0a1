#include "PositionSourceChooser.h"

#include "Log.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QVariantMap>

namespace platform {

QString PositionSourceChooser::nmeaSource(const QStringList &arguments, const QString &environment)
{
    const QString option = QStringLiteral("--nmea=");
    for (const QString &argument : arguments) {
        if (argument.startsWith(option))
            return argument.mid(option.size());
    }
    return environment;
}

QGeoPositionInfoSource *PositionSourceChooser::create(QObject *parent)
{
    const QStringList arguments =
        QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    const QString source = nmeaSource(arguments, qEnvironmentVariable("VINDEMARK_NMEA_SOURCE"));
    return source.isEmpty() ? createDefault(parent) : createNmea(source, parent);
}

QGeoPositionInfoSource *PositionSourceChooser::createNmea(const QString &source, QObject *parent)
{
    const QVariantMap parameters{{QStringLiteral("nmea.source"), source}};
    QGeoPositionInfoSource *positionSource =
        QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), parameters, parent);
    if (!positionSource) {
        Log::line(QStringLiteral("No NMEA position source for %1").arg(source));
        return nullptr;
    }
    // Without a range error the NMEA source reports no accuracies at all.
    if (auto *nmea = qobject_cast<QNmeaPositionInfoSource *>(positionSource))
        nmea->setUserEquivalentRangeError(kUserEquivalentRangeError);
    return positionSource;
}

QGeoPositionInfoSource *PositionSourceChooser::createDefault(QObject *parent)
{
    const QVariantMap parameters{{QStringLiteral("desktopId"), QString::fromLatin1(kDesktopId)}};
    QGeoPositionInfoSource *positionSource =
        QGeoPositionInfoSource::createDefaultSource(parameters, parent);
    if (!positionSource)
        Log::line(QStringLiteral("No position source available"));
    return positionSource;
}

} // namespace platform
