/*
 * Fixed opaque colours for the app's theme and its sea-level, barometric-altitude and GPS-altitude
 * displays, each built anew on every call.
 */
#pragma once

#include <QColor>

// The app's colours.
namespace Theme {
inline QColor themeColor()
{
    return QColor::fromRgbF(0.2f, 0.431f, 0.482f, 1.0f);
}
inline QColor seaLevelColor()
{
    return QColor::fromRgbF(0.602f, 0.814f, 0.855f, 1.0f);
}
inline QColor barometricAltitudeColor()
{
    return QColor::fromRgbF(0.078f, 0.369f, 0.631f, 1.0f);
}
inline QColor gpsAltitudeColor()
{
    return QColor::fromRgbF(0.0f, 0.545f, 0.373f, 1.0f);
}
} // namespace Theme
