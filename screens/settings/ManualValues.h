#pragma once

#include "SettingsItem.h"
#include "UnitCodes.h"

#include <QString>

namespace platform {
class NumberFormatter;
}

// The rules for the two values typed on the settings screen: the manual sea-level pressure
// (hPa) and the relative-altitude base (in the altitude unit shown).
namespace ManualValues {

// Typing stops at this many characters.
inline constexpr int kMaximumLength = 7;

using Limits = SettingsItem::Limits;

enum class Verdict
{
    Empty,           // no value: the stored one is removed
    WrongCharacters, // a character that is not a digit, the sign or the decimal separator
    OutOfLimits,     // its value lies outside the limits (text that reads as no number counts as 0)
    Accepted
};

// Replacing `rangeLength` characters of a text `currentLength` long by `replacement` is
// allowed while the result stays within kMaximumLength; a line feed (the return key) and a
// change that inserts nothing at all are always let through.
bool typingAllowed(qsizetype currentLength, qsizetype rangeLength, const QString &replacement);

Limits seaLevelLimits();
Limits relativeAltitudeLimits(AltitudeUnitCode unit);

Verdict checkSeaLevel(const QString &text, const platform::NumberFormatter &numbers);
Verdict checkRelativeAltitude(const QString &text, AltitudeUnitCode unit,
                              const platform::NumberFormatter &numbers);

} // namespace ManualValues
