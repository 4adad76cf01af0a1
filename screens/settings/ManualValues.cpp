/*
 * Decides whether a keystroke may go into one of the two typed fields and judges their texts
 * against the limits from SettingsItem. An empty text gets its own verdict, so a blank field is
 * not refused.
 */
#include "ManualValues.h"

namespace ManualValues {

namespace {

Verdict check(const QString &text, Limits limits)
{
    if (text.isEmpty())
        return Verdict::Empty;
    return SettingsItem::typedNumberWithin(text, limits) ? Verdict::Accepted : Verdict::Refused;
}

} // namespace

bool typingAllowed(qsizetype currentLength, qsizetype rangeLength, const QString &replacement)
{
    if (replacement.isNull() || replacement.contains(u'\n'))
        return true;
    // The length after the change must stay within kMaximumLength (7): with 7 characters,
    // selecting 2 and typing 1 gives 7 - 2 + 1 = 6 and is allowed; typing 1 with nothing selected
    // gives 8 and is refused.
    return currentLength - rangeLength + replacement.size() <= kMaximumLength;
}

Limits seaLevelLimits()
{
    return SettingsItem::seaLevelLimits();
}

Limits relativeAltitudeLimits(AltitudeUnitCode unit)
{
    return SettingsItem::relativeAltitudeLimits(unit);
}

Verdict checkSeaLevel(const QString &text)
{
    return check(text, seaLevelLimits());
}

Verdict checkRelativeAltitude(const QString &text, AltitudeUnitCode unit)
{
    return check(text, relativeAltitudeLimits(unit));
}

} // namespace ManualValues
