// The main screen's readings: deliveries of the weather services, location fixes, the
// barometric altitude, and the refresh of everything the screen shows from them.
#include "ViewController.h"

#include "AppDelegate.h"
#include "ArcDialView.h"
#include "DDArrowView.h"
#include "DDScaleLines.h"
#include "MainScreenReadings.h"

#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/CountingLabel.h"
#include "platform/Format.h"
#include "platform/ImageView.h"
#include "platform/Localization.h"
#include "platform/LocationManager.h"
#include "platform/ViewAnimation.h"

#include <QTimer>
#include <cmath>

using platform::Clock;
using platform::Localization;

namespace {
constexpr double kNeedleSeconds = 0.5;
// A tenth of a degree (in radians) moves the tip of the longest needle by under half a point.
constexpr double kSmallestNeedleTurn = 0.1 * M_PI / 180;
const platform::ViewAnimation::Spring kMarkerSpring{1.0, 0.75, 0};

// The count's target: the value rounded to four decimals through text.
float roundedForCount(double value)
{
    return QString::asprintf("%.4f", value).toFloat();
}

QString decimalsFormat(PressureUnitCode unit)
{
    return QString::asprintf("%%0.%df", int(PressureItem::getDecimalForUnit(unit)));
}
} // namespace

void ViewController::forcastReturnedBarometerReading(const PressureItem &reading)
{
    // A forecast answer without a pressure comes as 0 kPa: that is no reading, and the last
    // one (if any) stays.
    if (!std::isfinite(reading.pressure()) || reading.pressure() <= 0)
        return;
    m_currentPressure = reading;
    updateUI();
}

void ViewController::seaLevelReturnedBarometerReading(const PressureItem &reading)
{
    AppDelegate::shared()->currentPressureSeaLevelFromWeb = reading;
    updateSeaLevelData();
}

void ViewController::updateSeaLevelData()
{
    AppDelegate *app = AppDelegate::shared();
    const SettingsItem &settings = app->currentSettings();
    // A typed value wins; a stored text that reads as no number is no value at all.
    const std::optional<PressureItem> typed = settings.manualSeaLevelPressure();
    if (typed)
        app->currentPressureSeaLevel = typed;
    else if (app->currentPressureSeaLevelFromWeb)
        app->currentPressureSeaLevel = app->currentPressureSeaLevelFromWeb;
    else
        app->currentPressureSeaLevel = PressureItem(kStandardSeaLevelKPa, Clock::now());
    const bool standard = !typed && !app->currentPressureSeaLevelFromWeb;
    const bool changed = standard != m_seaLevelIsStandard;
    m_seaLevelIsStandard = standard;
    if (changed && m_airPressureSeaSource)
        m_airPressureSeaSource->setText(getCurrentSeaSourceText());
    updateUI();
}

void ViewController::locationManagerDidUpdateLocations(platform::LocationManager *,
                                                       const QList<platform::Location> &locations)
{
    if (!m_airPressureLabel) {
        // A manager may answer while it starts, before the screen is built: the answer is
        // taken from the event loop, as the platform's managers give theirs.
        QTimer::singleShot(0, this, [this, locations] {
            locationManagerDidUpdateLocations(m_locationManager, locations);
        });
        return;
    }
    if (locations.isEmpty())
        return;
    const platform::Location &fix = locations.last();
    updateGPSAccurayUI(
        MainScreenReadings::combinedAccuracy(fix.horizontalAccuracy, fix.verticalAccuracy));
    if (!MainScreenReadings::acceptsFix(m_lastLocation, fix))
        return;
    m_lastLocation = fix;
    // A fix without a height (a two-dimensional one) leaves the GPS altitude as it was
    // (absent before the first fix with one).
    if (fix.altitude && std::isfinite(*fix.altitude))
        m_currentGPSAltitude = AltitudeItem(*fix.altitude, Clock::now());
    updateUI();
}

void ViewController::locationManagerDidChangeAuthorizationStatus(platform::LocationManager *,
                                                                 int status)
{
    if (!m_airPressureLabel) {
        QTimer::singleShot(0, this, [this, status] {
            locationManagerDidChangeAuthorizationStatus(m_locationManager, status);
        });
        return;
    }
    switch (status) {
    case platform::LocationManager::NotDetermined:
    case platform::LocationManager::Restricted:
    case platform::LocationManager::Denied:
        setGpsIndicatorsShown(false);
        break;
    case platform::LocationManager::AuthorizedWhenInUse:
        setGpsIndicatorsShown(true);
        updateUI();
        break;
    default:
        break;
    }
}

void ViewController::setGpsIndicatorsShown(bool shown)
{
    m_gpsIndicatorsAllowed = shown;
    // The high/low line also needs both altitudes (updateHighLow).
    const bool highLow = shown && m_currentAirAltitude && m_currentGPSAltitude;
    m_imgHLPressure->setVisible(highLow);
    m_labelHlPressure->setVisible(highLow);
    if (m_graphAltitude)
        m_graphAltitude->txtGpsAccuray()->setVisible(shown);
    m_labelNOGPS->setVisible(!shown);
}

double ViewController::calculeteAltitudeInMeterFromPressure(double pressureMbar) const
{
    const auto &seaLevel = AppDelegate::shared()->currentPressureSeaLevel;
    const double seaLevelMbar = seaLevel ? seaLevel->getPressureFromUnit(PressureUnitMBar) : 0;
    return MainScreenReadings::barometricAltitude(pressureMbar, seaLevelMbar);
}

void ViewController::updateGPSAccurayUI(double accuracy)
{
    if (!m_graphAltitude)
        return;
    const auto grade = MainScreenReadings::gpsGrade(accuracy);
    platform::Label *label = m_graphAltitude->txtGpsAccuray();
    label->setTextColor(grade.color);
    label->setText(platform::Format::string(
        QStringLiteral("%@: %@"),
        {Localization::localized("GPSAccurayTitle"), Localization::localized(grade.key)}));
}

void ViewController::updateUI()
{
    if (!m_airPressureLabel)
        return; // not built yet
    const PressureUnitCode unit = AppDelegate::shared()->currentSettings().pressureUnit;
    m_airPressureLabel->setFormat(decimalsFormat(unit));
    m_airPressureSeaLabel->setFormat(decimalsFormat(unit));

    // The barometric altitude needs a pressure reading; a sea-level reference of 0 or less
    // gives no finite altitude: none is shown or kept.
    const double air = m_currentPressure
                           ? calculeteAltitudeInMeterFromPressure(
                                 m_currentPressure->getPressureFromUnit(PressureUnitMBar))
                           : NAN;
    if (std::isfinite(air))
        m_currentAirAltitude = AltitudeItem(air, Clock::now());
    else
        m_currentAirAltitude.reset();

    updatePressures();
    updateAltitudes();
    updateHighLow();
    updateRelativeAltitude();
}

void ViewController::updatePressures()
{
    const PressureUnitCode unit = AppDelegate::shared()->currentSettings().pressureUnit;
    const auto &seaLevel = AppDelegate::shared()->currentPressureSeaLevel;
    std::optional<double> pressure;
    if (m_currentPressure)
        pressure = m_currentPressure->getPressureFromUnit(unit);
    // The standard reference is what the altitude is computed against, not a reading.
    std::optional<double> sea;
    if (seaLevel && !m_seaLevelIsStandard)
        sea = seaLevel->getPressureFromUnit(unit);
    if (m_graphPressure) {
        // A needle that would turn by less than can be seen is left where it is; the
        // change counts once the reading has moved far enough.
        m_graphPressure->showNeedle(pressure.has_value());
        if (pressure && needleMoves(m_needleShown, float(*pressure))) {
            m_graphPressure->setValue(float(*pressure), true, kNeedleSeconds);
            m_needleShown = float(*pressure);
        }
        showSeaLevelNeedle();
        if (sea && needleMoves(m_needleSeaShown, float(*sea))) {
            m_graphPressure->setValueSea(float(*sea), true, kNeedleSeconds);
            m_needleSeaShown = float(*sea);
        }
    }
    const QString unitName = PressureItem::getUnitNameFromUnit(unit);
    auto rounded = [](const std::optional<double> &value) -> std::optional<float> {
        if (!value)
            return std::nullopt;
        return roundedForCount(*value);
    };
    showNumber(m_airPressureLabel, m_airPressureUnitLabel, rounded(pressure), unitName);
    showNumber(m_airPressureSeaLabel, m_airPressureSeaUnitLabel, rounded(sea), unitName);
}

void ViewController::showSeaLevelNeedle()
{
    if (!m_graphPressure)
        return;
    const bool shown =
        AppDelegate::shared()->currentSettings().showSeaLevel && !m_seaLevelIsStandard;
    if (m_graphPressure->seaLevelShown() != shown)
        m_graphPressure->showSeaLevel(shown);
}

void ViewController::showNumber(platform::CountingLabel *label, platform::Label *unitLabel,
                                const std::optional<float> &value, const QString &unitName)
{
    const QString noValue = QString::fromLatin1(kNoValue);
    if (!value) {
        // The placeholder stands for the number and its unit together. A count still
        // running would write over it: it ends first.
        if (label->isCounting())
            label->setValue(label->destinationValue());
        if (label->text() != noValue)
            label->setText(noValue);
        unitLabel->setText(QString());
        return;
    }
    // The first reading after the placeholder shows at once; later ones count to their value.
    if (label->text() == noValue)
        label->setValue(*value);
    else
        label->countFromCurrentValueTo(*value);
    unitLabel->setText(unitName);
}

bool ViewController::needleMoves(const std::optional<float> &shown, float value) const
{
    if (!shown)
        return true;
    const double turn = std::abs(m_graphPressure->needleAngleForValue(value) -
                                 m_graphPressure->needleAngleForValue(*shown));
    return turn >= kSmallestNeedleTurn;
}

void ViewController::updateAltitudes()
{
    if (!m_graphAltitude)
        return;
    const AltitudeUnitCode unit = AppDelegate::shared()->currentSettings().altitudeUnit;
    auto inUnit = [unit](const std::optional<AltitudeItem> &item) -> std::optional<float> {
        if (!item)
            return std::nullopt;
        return float(item->getAltitudeFromUnit(unit));
    };
    const std::optional<float> gps = inUnit(m_currentGPSAltitude);
    const std::optional<float> air = inUnit(m_currentAirAltitude);
    DDScaleLines *scale = m_graphAltitude;
    platform::ViewAnimation::animateWithSpring(kMarkerSpring, [scale, gps, air] {
        if (gps)
            scale->setCurrentSx(*gps);
        if (air)
            scale->setCurrentDx(*air);
    });
    // A marker without its reading is not shown at all.
    const QString unitName = AltitudeItem::getUnitNameFromUnit(unit);
    scale->currentMarkerSx()->setVisible(gps.has_value());
    showNumber(scale->valueLabelSx(), scale->unitLabelSx(), gps, unitName);
    scale->currentMarkerDx()->setVisible(air.has_value());
    showNumber(scale->valueLabelDx(), scale->unitLabelDx(), air, unitName);
}

void ViewController::updateHighLow()
{
    // Shown only when both altitudes are readings (and location use allows it).
    setGpsIndicatorsShown(m_gpsIndicatorsAllowed);
    if (!m_currentAirAltitude || !m_currentGPSAltitude)
        return;
    const AltitudeUnitCode unit = AppDelegate::shared()->currentSettings().altitudeUnit;
    const double air = m_currentAirAltitude->getAltitudeFromUnit(unit);
    const double gps = m_currentGPSAltitude->getAltitudeFromUnit(unit);
    const bool low = MainScreenReadings::pressureReadsLow(air, gps);
    m_imgHLPressure->setImage(low ? m_arrowLow : m_arrowHigh);
    m_labelHlPressure->setText(Localization::localized(low ? "txtLowPressure" : "txtHighPressure"));
}

void ViewController::updateRelativeAltitude()
{
    const SettingsItem &settings = AppDelegate::shared()->currentSettings();
    if (!m_valueRelativeAltitudeLabel || !m_unitRelativeAltitudeLabel)
        return;
    std::optional<float> sum;
    if (m_currentRelativeAltitude)
        sum = float(m_currentRelativeAltitude->getAltitudeFromUnit(settings.altitudeUnit) +
                    settings.getRelativeAltitudeDoubleValue());
    showNumber(m_valueRelativeAltitudeLabel, m_unitRelativeAltitudeLabel, sum,
               AltitudeItem::getUnitNameFromUnit(settings.altitudeUnit));
}
