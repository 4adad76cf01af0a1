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

    // A typed number: read in the user's locale and, failing that, with the other decimal
    // separator ("1015,5" and "1015.5" both read, whichever language it was typed under).
    // Digits, a sign and one separator only: no grouping, exponent or words.
    static std::optional<double> readTypedNumber(const QString &text);
    // A stored typed text as the user's locale writes it: "1015.5" stored under English is
    // shown as "1015,5" under Italian, so that it can be edited and saved again there. A
    // text that reads as it stands, or not at all, is returned unchanged.
    static QString typedTextInUserLocale(const QString &text);

    // The values the settings screen accepts at Save, inclusive.
    struct Limits
    {
        int lower;
        int upper;
    };
    static Limits seaLevelLimits(); // hPa
    static Limits relativeAltitudeLimits(AltitudeUnitCode unit);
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
