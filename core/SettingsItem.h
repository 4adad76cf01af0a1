#pragma once

#include "PressureItem.h"
#include "UnitCodes.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The user's settings. Saved fields go to the standard preferences; the pressure unit is
// also copied to the app group's preferences, where the today widget reads it.
// The change flags and isFirstRunSession live in memory only.
class SettingsItem
{
public:
    SettingsItem() = default; // the defaults
    static SettingsItem initFromPreferences();

    // False when the preferences could not be written.
    bool saveToPreferences() const;
    // The manual sea-level pressure (typed in hPa) in kPa, dated now; 0 when it does not parse.
    PressureItem getPressurFromStringPreference() const;
    // The same, absent when there is none or its text reads as no number.
    std::optional<PressureItem> manualSeaLevelPressure() const;
    // The relative-altitude base as typed, in the altitude unit shown; 0 when it does not parse.
    double getRelativeAltitudeDoubleValue() const;

    // A typed number, by the one rule for every typed value (Save on the settings screen,
    // loading and using the stored text): digits with at most one decimal separator, the
    // language's or the other one ("1015,5" and "1015.5" both read under any language), after
    // an optional minus sign. Nothing else is a number: no grouping, spaces, plus sign,
    // exponent or words, and no text without a digit ("--", ".").
    static std::optional<double> readTypedNumber(const QString &text);
    // A stored typed text as the user's locale writes it: "1015.5" stored under English is
    // shown as "1015,5" under Italian, so that it can be edited and saved again there. A
    // text that is no number is returned unchanged.
    static QString typedTextInUserLocale(const QString &text);
    // A number as the user would type it: the locale's separator, no grouping.
    static QString typedNumberText(double value, int decimals);

    // The values the settings screen accepts at Save, inclusive.
    struct Limits
    {
        int lower;
        int upper;
    };
    static Limits seaLevelLimits(); // hPa
    static Limits relativeAltitudeLimits(AltitudeUnitCode unit);
    // Whether a typed text is a number within the limits: what Save accepts and what a
    // stored value must be to be used.
    static bool typedNumberWithin(const QString &text, Limits limits);
    // Clears manual values entered 24 or more whole hours ago.
    void ereseOldSeaPressureAndRelAltitude();

    PressureUnitCode pressureUnit = PressureUnitMBar;
    AltitudeUnitCode altitudeUnit = AltitudeUnitMeter;
    SeaServiceCode seaServiceType = SeaServiceYahoo;
    bool pressureUnitChanged = false;
    bool altitudeUnitChanged = false;
    bool seaServiceTypeChanged = false;
    bool showSeaLevel = true;
    bool isFirstRunSession = true;
    QDateTime dateToInsertSeaPressure; // invalid: none
    QDateTime dateToInsertRelAltitude; // invalid: none
    QString seaLevelPressure;
    QString altitudeRelativeBase;
};
