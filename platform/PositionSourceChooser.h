#pragma once

#include <QString>
#include <QStringList>

class QGeoPositionInfoSource;
class QObject;

namespace platform {

// Picks the position source: NMEA when --nmea=SOURCE is on the command line or
// VINDEMARK_NMEA_SOURCE is set (a serial device "serial:/dev/ttyUSB0" or its path, a
// socket "socket://host:port" with plain NMEA or gpsd behind it, or a recorded file, read
// off the UI thread), else the system's default source (GeoClue2 on a desktop). Qt's own
// NMEA parsing reads them all.
class PositionSourceChooser
{
public:
    // The NMEA source named by the arguments (first) or the environment value; empty for none.
    static QString nmeaSource(const QStringList &arguments, const QString &environment);
    // The source named by this process's arguments and environment; nullptr when there is
    // none. A value from the environment that the command line would refuse (a pipe, a
    // folder, a missing file) is refused with one log line.
    static QGeoPositionInfoSource *create(QObject *parent);
    // An NMEA source reading from `source`; nullptr when it cannot be made (a file that does
    // not exist, a socket without host and port).
    static QGeoPositionInfoSource *createNmea(const QString &source, QObject *parent);
    static QGeoPositionInfoSource *createDefault(QObject *parent);

    static constexpr auto kEnvironmentVariable = "VINDEMARK_NMEA_SOURCE";
    // The desktop id GeoClue2 checks permissions against: our .desktop file's name.
    static constexpr auto kDesktopId = "Vindemark";
    // Typical GPS user equivalent range error, in metres. NMEA gives only dilutions of
    // precision; Qt turns them into 95 % accuracies (twice the dilution times this).
    static constexpr double kUserEquivalentRangeError = 5.1;
};

} // namespace platform
