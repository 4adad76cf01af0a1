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
    if (settings.seaLevelPressure.isEmpty())
        app->currentPressureSeaLevel = app->currentPressureSeaLevelFromWeb;
    else
        app->currentPressureSeaLevel = settings.getPressurFromStringPreference();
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
    // A fix without a height (a two-dimensional one) leaves the GPS altitude as it was.
    if (std::isfinite(fix.altitude))
        m_currentGPSAltitude = AltitudeItem(fix.altitude, Clock::now());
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
    m_imgHLPressure->setVisible(shown);
    m_labelHlPressure->setVisible(shown);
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

    // A sea-level reference of 0 or less gives no finite altitude: none is shown or kept.
    const double air = calculeteAltitudeInMeterFromPressure(
        m_currentPressure.getPressureFromUnit(PressureUnitMBar));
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
    const double pressure = m_currentPressure.getPressureFromUnit(unit);
    const double sea = seaLevel ? seaLevel->getPressureFromUnit(unit) : 0;
    if (m_graphPressure) {
        // A needle that would turn by less than can be seen is left where it is; the
        // change counts once the reading has moved far enough.
        if (needleMoves(m_needleShown, float(pressure))) {
            m_graphPressure->setValue(float(pressure), true, kNeedleSeconds);
            m_needleShown = float(pressure);
        }
        if (needleMoves(m_needleSeaShown, float(sea))) {
            m_graphPressure->setValueSea(float(sea), true, kNeedleSeconds);
            m_needleSeaShown = float(sea);
        }
    }
    const QString unitName = PressureItem::getUnitNameFromUnit(unit);
    m_airPressureLabel->countFromCurrentValueTo(roundedForCount(pressure));
    m_airPressureUnitLabel->setText(unitName);
    m_airPressureSeaLabel->countFromCurrentValueTo(roundedForCount(sea));
    m_airPressureSeaUnitLabel->setText(unitName);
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
    const float gps = float(m_currentGPSAltitude.getAltitudeFromUnit(unit));
    DDScaleLines *scale = m_graphAltitude;
    const auto &air = m_currentAirAltitude;
    platform::ViewAnimation::animateWithSpring(kMarkerSpring, [scale, gps, &air, unit] {
        scale->setCurrentSx(gps);
        if (air)
            scale->setCurrentDx(float(air->getAltitudeFromUnit(unit)));
    });
    const QString unitName = AltitudeItem::getUnitNameFromUnit(unit);
    scale->valueLabelSx()->countFromCurrentValueTo(gps);
    scale->unitLabelSx()->setText(unitName);
    scale->currentMarkerDx()->setVisible(air.has_value());
    if (air)
        scale->valueLabelDx()->countFromCurrentValueTo(float(air->getAltitudeFromUnit(unit)));
    scale->unitLabelDx()->setText(unitName);
}

void ViewController::updateHighLow()
{
    const AltitudeUnitCode unit = AppDelegate::shared()->currentSettings().altitudeUnit;
    const double air = m_currentAirAltitude ? m_currentAirAltitude->getAltitudeFromUnit(unit) : NAN;
    const double gps = m_currentGPSAltitude.getAltitudeFromUnit(unit);
    const bool low = MainScreenReadings::pressureReadsLow(air, gps);
    m_imgHLPressure->setImage(low ? m_arrowLow : m_arrowHigh);
    m_labelHlPressure->setText(Localization::localized(low ? "txtLowPressure" : "txtHighPressure"));
}

void ViewController::updateRelativeAltitude()
{
    const SettingsItem &settings = AppDelegate::shared()->currentSettings();
    if (m_valueRelativeAltitudeLabel) {
        const double sum = m_currentRelativeAltitude.getAltitudeFromUnit(settings.altitudeUnit) +
                           settings.getRelativeAltitudeDoubleValue();
        m_valueRelativeAltitudeLabel->countFromCurrentValueTo(float(sum));
    }
    if (m_unitRelativeAltitudeLabel)
        m_unitRelativeAltitudeLabel->setText(
            AltitudeItem::getUnitNameFromUnit(settings.altitudeUnit));
}
