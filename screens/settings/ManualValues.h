#pragma once

#include "SettingsItem.h"
#include "UnitCodes.h"

#include <QString>

// The rules for the two values typed on the settings screen: the manual sea-level pressure
// (hPa) and the relative-altitude base (in the altitude unit shown).
namespace ManualValues {

// Typing stops at this many characters.
inline constexpr int kMaximumLength = 7;

using Limits = SettingsItem::Limits;

enum class Verdict
{
    Empty,   // no value: the stored one is removed
    Refused, // no number, or a number outside the limits: both get the field's alert
    Accepted
};

// Replacing `rangeLength` characters of a text `currentLength` long by `replacement` is
// allowed while the result stays within kMaximumLength; a line feed (the return key) and a
// change that inserts nothing at all are always let through.
bool typingAllowed(qsizetype currentLength, qsizetype rangeLength, const QString &replacement);

Limits seaLevelLimits();
Limits relativeAltitudeLimits(AltitudeUnitCode unit);

// Numbers are read by the same rule as the stored values (SettingsItem::readTypedNumber).
Verdict checkSeaLevel(const QString &text);
Verdict checkRelativeAltitude(const QString &text, AltitudeUnitCode unit);

} // namespace ManualValues
