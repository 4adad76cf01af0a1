#include "ForecastService.h"

#include "WeatherAnswerReader.h"
#include "WeatherRequests.h"

#include "platform/Clock.h"
#include "platform/LocationManager.h"
#include "platform/UrlSession.h"

using platform::Location;
using platform::LocationManager;

namespace {

// Far enough that a device staying about town fetches once per run.
constexpr double kDistanceFilterMetres = 2000.0;

} // namespace

ForecastService::ForecastService(QObject *parent) : ForecastService(new LocationManager, parent) {}

ForecastService::ForecastService(LocationManager *locationManager, QObject *parent)
    : QObject(parent), m_locationManager(locationManager),
      m_requestTimeout(platform::UrlSession::defaultTimeout)
{
    m_locationManager->setParent(this);
    m_locationManager->setDelegate(this);
}

ForecastService::~ForecastService()
{
    m_locationManager->setDelegate(nullptr);
}

void ForecastService::startUpdatingWeather()
{
    if (m_locationManager->authorizationStatus() == LocationManager::NotDetermined)
        m_locationManager->requestWhenInUseAuthorization();
    m_locationManager->setDistanceFilter(kDistanceFilterMetres);
    m_locationManager->startUpdatingLocation();
}

void ForecastService::locationManagerDidUpdateLocations(LocationManager *,
                                                        const QList<Location> &locations)
{
    if (locations.isEmpty() || !WeatherRequests::acceptsFix(m_lastLocation, locations.last()))
        return;
    m_lastLocation = locations.last();
    updateWeather();
}

void ForecastService::locationManagerDidChangeAuthorizationStatus(LocationManager *, int status)
{
    if (status == LocationManager::AuthorizedWhenInUse)
        startUpdatingWeather();
}

void ForecastService::updateWeather()
{
    const QUrl url = currentLocationURLOWM();
    if (!url.isValid())
        return;
    // A new session per request; an earlier one keeps running beside it. Each goes once
    // its answer is in.
    auto *session = new platform::UrlSession(this, m_requestTimeout);
    m_session = session;
    session->dataTask(url, [this, session](const platform::UrlSession::Response &answer) {
        session->deleteLater();
        if (answer.failed())
            return;
        if (const auto kPa = WeatherAnswerReader::readForecast(answer.body))
            deliver(PressureItem(*kPa, platform::Clock::now()));
    });
}

QUrl ForecastService::currentLocationURLOWM() const
{
    return m_lastLocation ? WeatherRequests::openWeatherMapForecastUrl(*m_lastLocation) : QUrl();
}

void ForecastService::deliver(const PressureItem &reading)
{
    if (ForecastConsumer *receiver = consumer())
        receiver->forcastReturnedBarometerReading(reading);
}
