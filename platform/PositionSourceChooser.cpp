#include "PositionSourceChooser.h"

#include "CommandLine.h"
#include "FileKind.h"
#include "Log.h"
#include "NmeaFileFeed.h"
#include "NmeaSocketFeed.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QUrl>
#include <QVariantMap>

namespace platform {

namespace {

constexpr auto kSocketScheme = "socket://";
constexpr auto kSerialPrefix = "serial:";

// Qt's NMEA reader of a live feed sends a position out once no sentence has come for
// 20 ms, and drops what comes later for the same second: from a receiver that writes its
// sentences one at a time (a serial line, gpsd) the GGA that follows an RMC, and with it
// the height, is lost. Holding a position up to a second (Qt's most) keeps the sentences
// of one second together; the next second's first sentence sends it out at once.
void keepSentencesOfOneSecondTogether()
{
    if (qEnvironmentVariableIsEmpty("QT_NMEA_PUSH_DELAY"))
        qputenv("QT_NMEA_PUSH_DELAY", "1000");
}

// Qt's NMEA parsing over `feed`, which the source owns.
QGeoPositionInfoSource *withFeed(QNmeaPositionInfoSource::UpdateMode mode, NmeaFeed *feed,
                                 QObject *parent)
{
    auto *source = new QNmeaPositionInfoSource(mode, parent);
    feed->setParent(source);
    source->setDevice(feed);
    return source;
}

} // namespace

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
    const QString option = nmeaSource(arguments, QString());
    if (!option.isEmpty())
        return createNmea(option, parent); // checked before the app started
    const QString environment = qEnvironmentVariable(kEnvironmentVariable);
    if (environment.isEmpty())
        return createDefault(parent);
    // The environment's value gets the command line's check, so a pipe or a folder named
    // there is refused the same way.
    const QString problem = CommandLine::nmeaError(environment);
    if (!problem.isEmpty()) {
        Log::line(QStringLiteral("%1=%2: %3; no positions from it")
                      .arg(QLatin1String(kEnvironmentVariable), environment, problem));
        return nullptr;
    }
    return createNmea(environment, parent);
}

QGeoPositionInfoSource *PositionSourceChooser::createNmea(const QString &source, QObject *parent)
{
    QGeoPositionInfoSource *positionSource = nullptr;
    if (source.startsWith(QLatin1String(kSocketScheme))) {
        const QUrl url(source);
        if (url.host().isEmpty() || url.port() <= 0) {
            Log::line(QStringLiteral("No NMEA position source for %1: expected socket://HOST:PORT")
                          .arg(source));
            return nullptr;
        }
        keepSentencesOfOneSecondTogether();
        positionSource = withFeed(QNmeaPositionInfoSource::RealTimeMode,
                                  new NmeaSocketFeed(url.host(), quint16(url.port())), parent);
    } else if (source.startsWith(QLatin1String(kSerialPrefix)) ||
               FileKind::of(source) == FileKind::CharacterDevice) {
        // A serial receiver: Qt's NMEA plugin opens it without blocking.
        const QString device = source.startsWith(QLatin1String(kSerialPrefix))
                                   ? source
                                   : QLatin1String(kSerialPrefix) + source;
        const QVariantMap parameters{{QStringLiteral("nmea.source"), device}};
        keepSentencesOfOneSecondTogether();
        positionSource =
            QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), parameters, parent);
    } else if (FileKind::of(source) != FileKind::Missing) {
        // A recorded track, replayed at its pace; read off this thread.
        positionSource =
            withFeed(QNmeaPositionInfoSource::SimulationMode, new NmeaFileFeed(source), parent);
    }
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
