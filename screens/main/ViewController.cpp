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

ViewController::ViewController(QWidget *parent, platform::LocationManager *locationManager)
    : platform::ScreenController(parent), m_locationManager(locationManager)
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
    // Until a value comes from the web (or is typed) the reference is the standard
    // atmosphere's; nothing has been received yet.
    app->currentPressureSeaLevel = PressureItem(kStandardSeaLevelKPa, Clock::now());
    app->currentPressureSeaLevelFromWeb.reset();

    createUI();

    // No reading has been taken yet: each number shows its placeholder until one comes.
    m_currentPressure.reset();
    m_currentRelativeAltitude.reset();
    m_currentGPSAltitude.reset();
    m_currentAirAltitude.reset();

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
    // The manager announces changes only: its status as it stands now (no position source
    // at all, say) is applied here, once.
    locationManagerDidChangeAuthorizationStatus(m_locationManager,
                                                m_locationManager->authorizationStatus());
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

// Only readings that were measured or received are written: no row before the first
// sample, forecast, web value or typed value of its kind.
void ViewController::saveAppPressureData()
{
    if (m_currentPressure && m_currentPressure->pressure() > 0 && !m_barometerFailing)
        m_currentPressure->saveInDBfor(0);
    const auto &seaLevel = AppDelegate::shared()->currentPressureSeaLevel;
    if (!m_seaLevelIsStandard && seaLevel && seaLevel->pressure() > 0)
        seaLevel->saveInDBfor(1);
}

void ViewController::saveAppAltitudeData()
{
    if (m_currentGPSAltitude)
        m_currentGPSAltitude->saveInDBfor(0);
    // Needs a pressure reading (a live one); a sea-level reference that gives no finite
    // altitude writes no barometric row either.
    if (m_currentAirAltitude && !m_barometerFailing)
        m_currentAirAltitude->saveInDBfor(1);
}
