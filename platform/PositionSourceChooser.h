#pragma once

#include <QString>
#include <QStringList>

class QGeoPositionInfoSource;
class QObject;

namespace platform {

// Picks the position source: NMEA when --nmea=SOURCE is on the command line or
// VINDEMARK_NMEA_SOURCE is set (a serial device "serial:/dev/ttyUSB0", a socket
// "socket://host:port" such as gpsd's NMEA feed, or a recorded file), else the
// system's default source (GeoClue2 on a desktop).
class PositionSourceChooser
{
public:
    // The NMEA source named by the arguments (first) or the environment value; empty for none.
    static QString nmeaSource(const QStringList &arguments, const QString &environment);
    // The source named by this process's arguments and environment; nullptr when there is none.
    static QGeoPositionInfoSource *create(QObject *parent);
    // An NMEA source reading from `source`; nullptr when it cannot be made.
    static QGeoPositionInfoSource *createNmea(const QString &source, QObject *parent);
    static QGeoPositionInfoSource *createDefault(QObject *parent);

    // The desktop id GeoClue2 checks permissions against: our .desktop file's name.
    static constexpr auto kDesktopId = "Vindemark";
    // Typical GPS user equivalent range error, in metres. NMEA gives only dilutions of
    // precision; Qt turns them into 95 % accuracies (twice the dilution times this).
    static constexpr double kUserEquivalentRangeError = 5.1;
};

} // namespace platform
