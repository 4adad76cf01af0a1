#include "ManualValues.h"

#include "platform/NumberFormatter.h"

namespace ManualValues {

namespace {

bool onlyAllowed(const QString &text, const QString &allowed)
{
    for (const QChar c : text) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

Verdict check(const QString &text, const QString &allowedCharacters, Limits limits,
              const platform::NumberFormatter &numbers)
{
    if (text.isEmpty())
        return Verdict::Empty;
    if (!onlyAllowed(text, allowedCharacters + numbers.decimalSeparator()))
        return Verdict::WrongCharacters;
    const double value = numbers.numberFromString(text).value_or(0.0);
    if (value < limits.lower || value > limits.upper)
        return Verdict::OutOfLimits;
    return Verdict::Accepted;
}

} // namespace

bool typingAllowed(qsizetype currentLength, qsizetype rangeLength, const QString &replacement)
{
    if (replacement.isNull() || replacement.contains(u'\n'))
        return true;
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

Verdict checkSeaLevel(const QString &text, const platform::NumberFormatter &numbers)
{
    return check(text, QStringLiteral("0123456789"), seaLevelLimits(), numbers);
}

Verdict checkRelativeAltitude(const QString &text, AltitudeUnitCode unit,
                              const platform::NumberFormatter &numbers)
{
    return check(text, QStringLiteral("-0123456789"), relativeAltitudeLimits(unit), numbers);
}

} // namespace ManualValues
