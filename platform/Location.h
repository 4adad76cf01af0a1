#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <optional>

namespace platform {

// One position fix. Accuracies are in metres; a negative accuracy means unknown
// (GeoClue gives no vertical accuracy, for one).
struct Location
{
    QGeoCoordinate coordinate; // latitude, longitude
    // Metres above sea level; absent for a fix without a height (an NMEA RMC sentence, a
    // two-dimensional fix), which then has no vertical accuracy either.
    std::optional<double> altitude;
    double horizontalAccuracy = -1;
    double verticalAccuracy = -1;
    QDateTime timestamp;
};

} // namespace platform
