#pragma once

#include <QDateTime>
#include <QGeoCoordinate>

namespace platform {

// One position fix. Accuracies are in metres; a negative accuracy means unknown
// (GeoClue gives no vertical accuracy, for one).
struct Location
{
    QGeoCoordinate coordinate; // latitude, longitude
    double altitude = 0;       // metres above sea level
    double horizontalAccuracy = -1;
    double verticalAccuracy = -1;
    QDateTime timestamp;
};

} // namespace platform
