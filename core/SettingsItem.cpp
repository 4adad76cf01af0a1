#include "SettingsItem.h"

#include "platform/BuildSettings.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NumberFormatter.h"
#include "platform/Preferences.h"

#include <QRegularExpression>
#include <QStringList>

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
// The typed values as the log names them.
const QString kSeaPressureName = QStringLiteral("sea-level pressure");
const QString kAltitudeRelativeBaseName = QStringLiteral("relative-altitude base");

// A stored typed value that the settings screen would not accept is no value: logged, and
// left out of the record (the next save writes it back empty).
bool keepTyped(const QString &what, const QString &text, SettingsItem::Limits limits)
{
    if (SettingsItem::typedNumberWithin(text, limits))
        return true;
    constexpr qsizetype kShownCharacters = 20; // of a text that may be very long
    const QString shown =
        text.size() > kShownCharacters ? text.left(kShownCharacters) + QStringLiteral("...") : text;
    platform::Log::line(
        QStringLiteral("The stored %1 \"%2\" is not a number from %3 to %4: it is not used")
            .arg(what, shown)
            .arg(limits.lower)
            .arg(limits.upper));
    return false;
}

// An entry date that is stored but unreadable, or missing beside a typed value (a lapse
// cut short by an older version), counts as long past: its value lapses at the next expiry,
// as if 24 hours had gone by, and that expiry writes the file back sound.
QDateTime entryDate(const platform::Preferences &prefs, const QString &key, const QString &what)
{
    const QDateTime date = prefs.date(key);
    if (date.isValid())
        return date;
    const QString why =
        prefs.contains(key) ? QStringLiteral("cannot be read") : QStringLiteral("is missing");
    platform::Log::line(
        QStringLiteral("The stored entry date of the %1 %2: the value counts as lapsed")
            .arg(what, why));
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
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

// Saves `item`, removing the stored dates of lapsed values in the same write.
bool writeSettings(const SettingsItem &item, const QStringList &lapsedDateKeys)
{
    platform::Preferences prefs = platform::Preferences::standard();
    for (const QString &key : lapsedDateKeys)
        prefs.remove(key);
    prefs.setInteger(kPressureUnit, item.pressureUnit);
    prefs.setInteger(kAltitudeUnit, item.altitudeUnit);
    prefs.setInteger(kSeaServiceType, item.seaServiceType);
    prefs.setText(kSeaPressure, item.seaLevelPressure);
    prefs.setBoolean(kShowSeaLevel, item.showSeaLevel);
    prefs.setText(kAltitudeRelativeBase, item.altitudeRelativeBase);
    if (item.dateToInsertSeaPressure.isValid())
        prefs.setDate(kDateToInsertSeaPressure, item.dateToInsertSeaPressure);
    if (item.dateToInsertRelAltitude.isValid())
        prefs.setDate(kDateToInsertRelAltitude, item.dateToInsertRelAltitude);
    prefs.setText(kVersionApp, platform::BuildSettings::appVersion());
    // Written through, in one write of the file, so that a failure is seen here rather than
    // lost at exit, and a lapse is never half written.
    if (!reportSave(prefs.synchronize(), prefs.filePath()))
        return false;

    platform::Preferences group =
        platform::Preferences::suite(platform::BuildSettings::value(u"APP_GROUP"));
    group.setInteger(kPressureUnit, item.pressureUnit);
    return reportSave(group.synchronize(), group.filePath());
}

} // namespace

SettingsItem SettingsItem::initFromPreferences()
{
    SettingsItem item;
    platform::Preferences prefs = platform::Preferences::standard();
    readCode(prefs, kPressureUnit, PressureUnitKPa, PressureUnitPsi, &item.pressureUnit);
    readCode(prefs, kAltitudeUnit, AltitudeUnitMeter, AltitudeUnitFeet, &item.altitudeUnit);
    if (prefs.contains(kSeaPressure)) {
        const QString typed = prefs.text(kSeaPressure);
        if (typed.isEmpty() || keepTyped(kSeaPressureName, typed, seaLevelLimits()))
            item.seaLevelPressure = typed;
    }
    if (prefs.contains(kShowSeaLevel))
        item.showSeaLevel = prefs.boolean(kShowSeaLevel);
    readCode(prefs, kSeaServiceType, SeaServiceYahoo, SeaServiceWorldWeatherOnline,
             &item.seaServiceType);
    if (prefs.contains(kAltitudeRelativeBase)) {
        const QString typed = prefs.text(kAltitudeRelativeBase);
        if (typed.isEmpty() ||
            keepTyped(kAltitudeRelativeBaseName, typed, relativeAltitudeLimits(item.altitudeUnit)))
            item.altitudeRelativeBase = typed;
    }
    if (prefs.contains(kDateToInsertSeaPressure) || !item.seaLevelPressure.isEmpty())
        item.dateToInsertSeaPressure = entryDate(prefs, kDateToInsertSeaPressure, kSeaPressureName);
    if (prefs.contains(kDateToInsertRelAltitude) || !item.altitudeRelativeBase.isEmpty())
        item.dateToInsertRelAltitude =
            entryDate(prefs, kDateToInsertRelAltitude, kAltitudeRelativeBaseName);
    prefs.synchronize();
    return item;
}

bool SettingsItem::saveToPreferences() const
{
    return writeSettings(*this, {});
}

PressureItem SettingsItem::getPressurFromStringPreference() const
{
    return manualSeaLevelPressure().value_or(PressureItem(0, platform::Clock::now()));
}

std::optional<PressureItem> SettingsItem::manualSeaLevelPressure() const
{
    const std::optional<double> hPa = readTypedNumber(seaLevelPressure);
    if (!hPa)
        return std::nullopt;
    return PressureItem(*hPa / 10.0, platform::Clock::now());
}

double SettingsItem::getRelativeAltitudeDoubleValue() const
{
    return readTypedNumber(altitudeRelativeBase).value_or(0.0);
}

namespace {

const QChar kPoint = u'.';
const QChar kComma = u',';

} // namespace

std::optional<double> SettingsItem::readTypedNumber(const QString &typedText)
{
    static const QRegularExpression typed(QStringLiteral("^-?[0-9]*[.,]?[0-9]*$"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // Spaces around the number (a Space pressed to start typing, a pasted value) are no
    // part of it; spaces inside it are.
    const QString text = typedText.trimmed();
    if (!typed.match(text).hasMatch() || !text.contains(digit))
        return std::nullopt;
    QString plain = text;
    plain.replace(kComma, kPoint);
    return platform::NumberFormatter(QLocale::c()).numberFromString(plain);
}

QString SettingsItem::typedTextInUserLocale(const QString &text)
{
    if (!readTypedNumber(text))
        return text;
    const QChar user = QLocale().decimalPoint().front();
    QString shown = text;
    shown.replace(user == kComma ? kPoint : kComma, user);
    return shown;
}

QString SettingsItem::typedNumberText(double value, int decimals)
{
    QLocale user;
    user.setNumberOptions(user.numberOptions() | QLocale::OmitGroupSeparator);
    return user.toString(value, 'f', decimals);
}

bool SettingsItem::typedNumberWithin(const QString &text, Limits limits)
{
    const std::optional<double> value = readTypedNumber(text);
    return value && *value >= limits.lower && *value <= limits.upper;
}

SettingsItem::Limits SettingsItem::seaLevelLimits()
{
    return {950, 1200};
}

SettingsItem::Limits SettingsItem::relativeAltitudeLimits(AltitudeUnitCode unit)
{
    return unit == AltitudeUnitMeter ? Limits{-500, 4000} : Limits{-1650, 13100};
}

void SettingsItem::ereseOldSeaPressureAndRelAltitude()
{
    const QDateTime now = platform::Clock::now();
    QStringList lapsedDateKeys;
    if (hasLapsed(dateToInsertSeaPressure, now)) {
        dateToInsertSeaPressure = QDateTime();
        seaLevelPressure.clear();
        lapsedDateKeys << kDateToInsertSeaPressure;
    }
    if (hasLapsed(dateToInsertRelAltitude, now)) {
        dateToInsertRelAltitude = QDateTime();
        altitudeRelativeBase.clear();
        lapsedDateKeys << kDateToInsertRelAltitude;
    }
    // Values and dates go in the same write: a process killed at any moment leaves either
    // the values with their dates or neither, never a value that no date can make lapse.
    if (!lapsedDateKeys.isEmpty())
        writeSettings(*this, lapsedDateKeys);
}
