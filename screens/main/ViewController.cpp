// The main screen's life: loading, each appearance, and the end.
#include "ViewController.h"

#include "AppDelegate.h"
#include "ForecastService.h"
#include "SeaLevelService.h"
#include "Theme.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Label.h"
#include "platform/Localization.h"
#include "platform/LocationManager.h"
#include "platform/Timer.h"

#include <QPainter>
#include <QTimer>

using platform::Clock;
using platform::Localization;

namespace {
// The standard atmosphere's sea-level pressure, as the single-precision 101.325 widened.
const double kStandardSeaLevelKPa = double(101.325f);
} // namespace

ViewController::ViewController(QWidget *parent, platform::LocationManager *locationManager)
    : platform::ScreenController(parent), m_currentPressure(0, Clock::now()),
      m_currentRelativeAltitude(0, Clock::now()), m_currentGPSAltitude(0, Clock::now()),
      m_currentAirAltitude(AltitudeItem(0, Clock::now())), m_locationManager(locationManager)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_locationManager)
        m_locationManager->setParent(this);
}

ViewController::~ViewController()
{
    deleteTimerPressure();
    deleteTimerAltitude();
    stopUpdatingAltimeter();
}

void ViewController::viewDidLoad()
{
    AppDelegate *app = AppDelegate::shared();
    app->altimeterIsSupoorted = sensorIsAvailable();
    app->currentPressureSeaLevel = PressureItem(kStandardSeaLevelKPa, Clock::now());
    app->currentPressureSeaLevelFromWeb = PressureItem(kStandardSeaLevelKPa, Clock::now());

    createUI();

    m_currentPressure = PressureItem(0, Clock::now());
    m_currentRelativeAltitude = AltitudeItem(0, Clock::now());
    m_currentGPSAltitude = AltitudeItem(0, Clock::now());
    m_currentAirAltitude = AltitudeItem(0, Clock::now());

    if (app->altimeterIsSupoorted) {
        startUpdatingAltimeter();
        m_pressureSourceLabel->setText(Localization::localized("txtPressureSourceDevice"));
    } else {
        m_pressureSourceLabel->setText(Localization::localized("txtPressureSourceService"));
    }
    // The position and the weather services (position plugins, TLS, name lookups) start
    // once the screen has been painted, so the user does not wait for them.

    SettingsItem &settings = app->currentSettings();
    if (settings.isFirstRunSession) {
        QTimer *first =
            platform::Timer::scheduled(this, kFirstHistoryWriteSeconds * 1000, false, [this] {
                saveAppPressureData();
                saveAppAltitudeData();
            });
        first->setObjectName(QStringLiteral("firstHistoryWrite"));
        createTimerPressure();
        createTimerAltitude();
        settings.isFirstRunSession = false;
    }
}

void ViewController::startLocationAndWeather()
{
    if (!m_locationManager)
        m_locationManager = new platform::LocationManager(this);
    m_locationManager->setDelegate(this);
    m_locationManager->requestWhenInUseAuthorization();
    m_locationManager->startUpdatingLocation();

    if (!AppDelegate::shared()->altimeterIsSupoorted) {
        m_forecastService = new ForecastService(this);
        m_forecastService->setConsumer(this);
        m_forecastService->startUpdatingWeather();
    }
    m_seaLevelService = new SeaLevelService(this);
    m_seaLevelService->setConsumer(this);
    m_seaLevelService->startUpdatingWeather();
}

void ViewController::viewWillAppear(bool animated)
{
    platform::ScreenController::viewWillAppear(animated);
    if (auto *application = platform::Application::shared())
        application->setStatusBarStyle(platform::Application::StatusBarStyle::LightContent, false);
    updateUIAfterChangeUnit();
    updateSeaLevelData();
    updateSeaLevelUI();
    updateSeaServiceType();
}

void ViewController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::themeColor());
    if (isViewLoaded() && !m_sourcesStarted) {
        m_sourcesStarted = true;
        QTimer::singleShot(0, this, &ViewController::startLocationAndWeather);
    }
}

void ViewController::createTimerPressure()
{
    if (m_timerSavePressure)
        return;
    m_timerSavePressure = platform::Timer::scheduled(this, kHistoryPeriodSeconds * 1000, true,
                                                     [this] { saveAppPressureData(); });
    m_timerSavePressure->setObjectName(QStringLiteral("timerSavePressure"));
}

void ViewController::createTimerAltitude()
{
    if (m_timerSaveAltitude)
        return;
    m_timerSaveAltitude = platform::Timer::scheduled(this, kHistoryPeriodSeconds * 1000, true,
                                                     [this] { saveAppAltitudeData(); });
    m_timerSaveAltitude->setObjectName(QStringLiteral("timerSaveAltitude"));
}

void ViewController::deleteTimerPressure()
{
    delete m_timerSavePressure.data();
}

void ViewController::deleteTimerAltitude()
{
    delete m_timerSaveAltitude.data();
}

void ViewController::saveAppPressureData()
{
    if (m_currentPressure.pressure() > 0)
        m_currentPressure.saveInDBfor(0);
    const auto &seaLevel = AppDelegate::shared()->currentPressureSeaLevel;
    if (seaLevel && seaLevel->pressure() > 0)
        seaLevel->saveInDBfor(1);
}

void ViewController::saveAppAltitudeData()
{
    m_currentGPSAltitude.saveInDBfor(0);
    // A sea-level reference that gives no finite altitude writes no barometric row.
    if (m_currentAirAltitude)
        m_currentAirAltitude->saveInDBfor(1);
}
