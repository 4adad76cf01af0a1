#include "SeaLevelService.h"

#include "AppDelegate.h"
#include "WeatherAnswerReader.h"
#include "WeatherRequests.h"

#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Geocoder.h"
#include "platform/LocationManager.h"
#include "platform/Log.h"
#include "platform/UrlSession.h"

using platform::Location;
using platform::LocationManager;

namespace {

// Far enough that a phone staying about town fetches once per run.
constexpr double kDistanceFilterMetres = 2000.0;

SeaServiceCode currentSeaService()
{
    if (AppDelegate *app = AppDelegate::shared())
        return app->currentSettings().seaServiceType;
    return SettingsItem().seaServiceType;
}

} // namespace

SeaLevelService::SeaLevelService(QObject *parent) : SeaLevelService(new LocationManager, parent) {}

SeaLevelService::SeaLevelService(LocationManager *locationManager, QObject *parent)
    : QObject(parent), m_locationManager(locationManager),
      m_requestTimeout(platform::UrlSession::defaultTimeout)
{
    m_locationManager->setParent(this);
    m_locationManager->setDelegate(this);
}

SeaLevelService::~SeaLevelService()
{
    m_locationManager->setDelegate(nullptr);
}

void SeaLevelService::startUpdatingWeather()
{
    if (m_locationManager->authorizationStatus() == LocationManager::NotDetermined)
        m_locationManager->requestWhenInUseAuthorization();
    m_locationManager->setDistanceFilter(kDistanceFilterMetres);
    m_locationManager->startUpdatingLocation();
}

void SeaLevelService::forceUpdateWeather()
{
    if (m_lastLocation)
        updateWeather();
}

void SeaLevelService::locationManagerDidUpdateLocations(LocationManager *,
                                                        const QList<Location> &locations)
{
    if (locations.isEmpty() || !WeatherRequests::acceptsFix(m_lastLocation, locations.last()))
        return;
    m_lastLocation = locations.last();
    reverseGeocode(*m_lastLocation);
    updateWeather();
}

void SeaLevelService::locationManagerDidChangeAuthorizationStatus(LocationManager *, int status)
{
    if (status == LocationManager::AuthorizedWhenInUse)
        startUpdatingWeather();
}

void SeaLevelService::updateWeather()
{
    switch (currentSeaService()) {
    case SeaServiceYahoo:
        updateWheatherYahoo();
        break;
    case SeaServiceWorldWeatherOnline:
        updateWheatherWorldWeatherOnline();
        break;
    default:
        updateWheatherOpenWheatheMaps();
        break;
    }
}

void SeaLevelService::updateWheatherOpenWheatheMaps()
{
    request(currentLocationURLOWM(), &WeatherAnswerReader::readOpenWeatherMap);
}

void SeaLevelService::updateWheatherYahoo()
{
    request(currentLocationURLYM(), &WeatherAnswerReader::readYahoo);
}

void SeaLevelService::updateWheatherWorldWeatherOnline()
{
    request(currentLocationURLWWO(), &WeatherAnswerReader::readWorldWeatherOnline);
}

QUrl SeaLevelService::currentLocationURLOWM() const
{
    return m_lastLocation ? WeatherRequests::openWeatherMapCurrentUrl(*m_lastLocation) : QUrl();
}

QUrl SeaLevelService::currentLocationURLYM() const
{
    return m_lastLocation ? WeatherRequests::yahooUrl(*m_lastLocation) : QUrl();
}

QUrl SeaLevelService::currentLocationURLWWO() const
{
    return m_lastLocation ? WeatherRequests::worldWeatherOnlineUrl(*m_lastLocation) : QUrl();
}

void SeaLevelService::request(const QUrl &url, Reader reader)
{
    if (!url.isValid())
        return;
    // A new session per request; an earlier one keeps running beside it. Each goes once
    // its answer is in.
    auto *session = new platform::UrlSession(this, m_requestTimeout);
    m_session = session;
    session->dataTask(url, [this, session, reader](const platform::UrlSession::Response &answer) {
        session->deleteLater();
        if (answer.failed())
            return;
        if (const auto kPa = reader(answer.body))
            deliver(PressureItem(*kPa, platform::Clock::now()));
    });
}

void SeaLevelService::reverseGeocode(const Location &location)
{
    // Only the latest fix's place name matters: an earlier lookup still running is dropped
    // unheard (a destroyed geocoder calls no completion).
    delete m_geocoder.data();
    m_geocoder = new platform::Geocoder(this);
    m_geocoder->reverseGeocodeLocation(
        location, [](const QList<platform::Geocoder::Placemark> &placemarks, const QString &error) {
            if (placemarks.isEmpty()) {
                const QString why = error.isEmpty() ? QStringLiteral("No placemark found") : error;
                platform::Log::line(platform::Format::string(QStringLiteral("%@"), {why}));
                return;
            }
            if (AppDelegate *app = AppDelegate::shared())
                app->currentCity = placemarks.last().locality;
        });
}

void SeaLevelService::deliver(const PressureItem &reading)
{
    if (SeaLevelConsumer *receiver = consumer())
        receiver->seaLevelReturnedBarometerReading(reading);
}
