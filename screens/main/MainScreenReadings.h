#pragma once

#include "platform/Location.h"

#include <QColor>
#include <optional>

// The arithmetic of the main screen's readings, apart from the views that show them.
class MainScreenReadings
{
public:
    static constexpr qint64 kMinimumFixAgeMs = 10000;
    // At or below this (mbar) a pressure gives no barometric altitude.
    static constexpr double kLowestPressureMbar = 200;

    // Altitude in metres of pressure `pressureMbar` against sea-level pressure
    // `seaLevelMbar` (standard atmosphere); 0 at or below the lowest pressure. Not finite
    // when the sea-level pressure is 0 or less.
    static double barometricAltitude(double pressureMbar, double seaLevelMbar);

    struct GpsGrade
    {
        QColor color;
        const char *key;
    };
    // The grade of a position accuracy in metres; a negative accuracy is unknown.
    static GpsGrade gpsGrade(double accuracy);
    // One accuracy from a fix's horizontal and vertical ones: the root of the sum of their
    // squares, from those that are known (negative: unknown); -1 when neither is.
    static double combinedAccuracy(double horizontal, double vertical);

    // A fix is taken when it is the first, when it has a height and the last one taken had
    // none, or when it is more than kMinimumFixAgeMs later than the last one taken.
    static bool acceptsFix(const std::optional<platform::Location> &last,
                           const platform::Location &fix);

    // Whether the pressure reads low: the barometric altitude above the GPS one.
    static bool pressureReadsLow(double airAltitude, double gpsAltitude);
};
