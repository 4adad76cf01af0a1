/*
 * Turns raw sensor values into what the main screen shows: a barometric height from two pressures,
 * a colour and text key for a GPS accuracy, and a filter on location fixes. Every function keeps
 * no state.
 */
#include "MainScreenReadings.h"

#include <cmath>

namespace {
constexpr double kExponent = 0.190284;
constexpr double kFeetScale = 145366.45;
constexpr double kMetresPerFoot = 0.3048;
} // namespace

double MainScreenReadings::barometricAltitude(double pressureMbar, double seaLevelMbar)
{
    // The negated test also sends NaN to 0.
    if (!(pressureMbar > kLowestPressureMbar))
        return 0;
    const double quotient = pressureMbar / seaLevelMbar;
    const double power = std::pow(quotient, kExponent);
    // The formula gives feet, then converts to metres. For example, 900 against 1013.25 mbar gives
    // about 988 m.
    return (1 - power) * kFeetScale * kMetresPerFoot;
}

MainScreenReadings::GpsGrade MainScreenReadings::gpsGrade(double accuracy)
{
    auto rgb = [](float r, float g, float b) { return QColor::fromRgbF(r, g, b, 1.0f); };
    // Bounds are tested in rising order, so 45 is EXCELLENT and 100 is MODERATE.
    if (accuracy < 0)
        return {QColor::fromRgbF(0.5, 0.5, 0.5), "GPSAccurayNO"};
    if (accuracy < 40)
        return {rgb(0.047f, 0.781f, 0.12f), "GPSAccurayIDEAL"};
    if (accuracy < 50)
        return {rgb(0.047f, 0.781f, 0.12f), "GPSAccurayEXCELLENT"};
    if (accuracy < 100)
        return {rgb(0.854f, 0.952f, 0.0f), "GPSAccurayGOOD"};
    if (accuracy < 200)
        return {rgb(0.854f, 0.434f, 0.0f), "GPSAccurayMODERATE"};
    if (accuracy < 300)
        return {rgb(0.854f, 0.226f, 0.0f), "GPSAccurayFAIR"};
    return {rgb(0.655f, 0.0f, 0.0f), "GPSAccurayPOOR"};
}

double MainScreenReadings::combinedAccuracy(double horizontal, double vertical)
{
    const bool hasHorizontal = horizontal >= 0;
    const bool hasVertical = vertical >= 0;
    if (!hasHorizontal && !hasVertical)
        return -1;
    // An unknown part counts as 0: 30 and unknown give 30; 30 and 40 give 50.
    const double h = hasHorizontal ? horizontal : 0;
    const double v = hasVertical ? vertical : 0;
    return std::sqrt(v * v + h * h);
}

bool MainScreenReadings::acceptsFix(const std::optional<platform::Location> &last,
                                    const platform::Location &fix)
{
    if (!last)
        return true;
    // A fix without a height makes none wait: the height of the same moment (NMEA sends
    // it in a sentence of its own) is taken after it.
    if (fix.altitude && !last->altitude)
        return true;
    // A fix exactly 10000 ms later is refused, as is any earlier one.
    return last->timestamp.msecsTo(fix.timestamp) > kMinimumFixAgeMs;
}

bool MainScreenReadings::pressureReadsLow(double airAltitude, double gpsAltitude)
{
    return airAltitude > gpsAltitude;
}
