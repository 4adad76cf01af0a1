#include "SettingsItem.h"

#include "platform/BuildSettings.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NumberFormatter.h"
#include "platform/Preferences.h"

namespace {

const QString kPressureUnit = QStringLiteral("pressureUnit");
const QString kAltitudeUnit = QStringLiteral("altitudeUnit");
const QString kSeaPressure = QStringLiteral("seaPressure");
const QString kShowSeaLevel = QStringLiteral("showSeaLevel");
const QString kSeaServiceType = QStringLiteral("seaServiceType");
const QString kAltitudeRelativeBase = QStringLiteral("altitudeRelativeBase");
const QString kDateToInsertSeaPressure = QStringLiteral("dateToInsertSeaPressure");
const QString kDateToInsertRelAltitude = QStringLiteral("dateToInsertRelAltitude");
const QString kVersionApp = QStringLiteral("versionApp");
constexpr qint64 kManualValueLifetimeHours = 24;

// A number typed in the user's locale; 0 when it is not one (nor a finite decimal number).
double localeNumber(const QString &text)
{
    return platform::NumberFormatter().numberFromString(text.trimmed()).value_or(0.0);
}

// A stored code when it is a whole number in [first, last]; otherwise the field keeps its
// default, which the next save writes back.
template <typename Code>
void readCode(const platform::Preferences &prefs, const QString &key, Code first, Code last,
              Code *field)
{
    const std::optional<int> stored = prefs.integerValue(key);
    if (stored && *stored >= first && *stored <= last)
        *field = *stored;
}

// One line per run of failed saves, not one per save.
bool gSaveFailureLogged = false;

bool reportSave(bool written, const QString &path)
{
    if (written) {
        gSaveFailureLogged = false;
    } else if (!gSaveFailureLogged) {
        gSaveFailureLogged = true;
        platform::Log::line(
            QStringLiteral("The settings could not be written to %1: check that the file and "
                           "its folder can be written")
                .arg(path));
    }
    return written;
}

bool hasLapsed(const QDateTime &entered, const QDateTime &now)
{
    return entered.isValid() &&
           platform::Calendar::wholeHoursBetween(entered, now) >= kManualValueLifetimeHours;
}

} // namespace

SettingsItem SettingsItem::initFromPreferences()
{
    SettingsItem item;
    platform::Preferences prefs = platform::Preferences::standard();
    readCode(prefs, kPressureUnit, PressureUnitKPa, PressureUnitPsi, &item.pressureUnit);
    readCode(prefs, kAltitudeUnit, AltitudeUnitMeter, AltitudeUnitFeet, &item.altitudeUnit);
    if (prefs.contains(kSeaPressure))
        item.seaLevelPressure = prefs.text(kSeaPressure);
    if (prefs.contains(kShowSeaLevel))
        item.showSeaLevel = prefs.boolean(kShowSeaLevel);
    readCode(prefs, kSeaServiceType, SeaServiceYahoo, SeaServiceWorldWeatherOnline,
             &item.seaServiceType);
    if (prefs.contains(kAltitudeRelativeBase))
        item.altitudeRelativeBase = prefs.text(kAltitudeRelativeBase);
    if (prefs.contains(kDateToInsertSeaPressure))
        item.dateToInsertSeaPressure = prefs.date(kDateToInsertSeaPressure);
    if (prefs.contains(kDateToInsertRelAltitude))
        item.dateToInsertRelAltitude = prefs.date(kDateToInsertRelAltitude);
    prefs.synchronize();
    return item;
}

bool SettingsItem::saveToPreferences() const
{
    platform::Preferences prefs = platform::Preferences::standard();
    prefs.setInteger(kPressureUnit, pressureUnit);
    prefs.setInteger(kAltitudeUnit, altitudeUnit);
    prefs.setInteger(kSeaServiceType, seaServiceType);
    prefs.setText(kSeaPressure, seaLevelPressure);
    prefs.setBoolean(kShowSeaLevel, showSeaLevel);
    prefs.setText(kAltitudeRelativeBase, altitudeRelativeBase);
    if (dateToInsertSeaPressure.isValid())
        prefs.setDate(kDateToInsertSeaPressure, dateToInsertSeaPressure);
    if (dateToInsertRelAltitude.isValid())
        prefs.setDate(kDateToInsertRelAltitude, dateToInsertRelAltitude);
    prefs.setText(kVersionApp, platform::BuildSettings::appVersion());
    // Written through so that a failure is seen here rather than lost at exit.
    if (!reportSave(prefs.synchronize(), prefs.filePath()))
        return false;

    platform::Preferences group =
        platform::Preferences::suite(platform::BuildSettings::value(u"APP_GROUP"));
    group.setInteger(kPressureUnit, pressureUnit);
    return reportSave(group.synchronize(), group.filePath());
}

PressureItem SettingsItem::getPressurFromStringPreference() const
{
    return PressureItem(localeNumber(seaLevelPressure) / 10.0, platform::Clock::now());
}

double SettingsItem::getRelativeAltitudeDoubleValue() const
{
    return localeNumber(altitudeRelativeBase);
}

void SettingsItem::ereseOldSeaPressureAndRelAltitude()
{
    const QDateTime now = platform::Clock::now();
    if (hasLapsed(dateToInsertSeaPressure, now)) {
        dateToInsertSeaPressure = QDateTime();
        seaLevelPressure.clear();
        platform::Preferences::standard().remove(kDateToInsertSeaPressure);
        saveToPreferences();
    }
    if (hasLapsed(dateToInsertRelAltitude, now)) {
        dateToInsertRelAltitude = QDateTime();
        altitudeRelativeBase.clear();
        platform::Preferences::standard().remove(kDateToInsertRelAltitude);
        saveToPreferences();
    }
}
