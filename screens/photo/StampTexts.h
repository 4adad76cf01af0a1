#pragma once

#include "AltitudeItem.h"
#include "PressureItem.h"

#include <QString>
#include <optional>

// The three texts stamped on a photo, from the readings of the moment: the place name, the
// absolute pressure and the GPS altitude, each in the display unit, or a placeholder.
struct StampTexts
{
    QString place;
    QString pressure;
    QString altitude;

    static StampTexts make(const std::optional<QString> &city,
                           const std::optional<PressureItem> &pressure,
                           const std::optional<AltitudeItem> &gpsAltitude,
                           PressureUnitCode pressureUnit, AltitudeUnitCode altitudeUnit);
};
