/*
 * Follows the position and fetches the sea-level pressure there from the weather service chosen in
 * the settings, passing each reading to a weakly held consumer. Each accepted fix starts both a
 * reverse geocode, whose locality becomes the delegate's currentCity, and a fetch.
 * forceUpdateWeather repeats the fetch for the last fix.
 */
#include "SeaLevelService.h"

#include "AppDelegate.h"
#include "WeatherAnswerReader.h"
#include "WeatherRequests.h"

#include "platform/Format.h"
#include "platform/Geocoder.h"
#include "platform/LocationManager.h"
#include "platform/Log.h"

using platform::Location;

namespace {

// Without a running delegate, the default settings choose the service.
SeaServiceCode currentSeaService()
{
    if (AppDelegate *app = AppDelegate::shared())
        return app->currentSettings().seaServiceType;
    return SettingsItem().seaServiceType;
}

} // namespace

SeaLevelService::SeaLevelService(QObject *parent)
    : SeaLevelService(new platform::LocationManager, parent)
{
}

SeaLevelService::SeaLevelService(platform::LocationManager *locationManager, QObject *parent)
    : LocatedWeatherService(locationManager, parent)
{
}

void SeaLevelService::forceUpdateWeather()
{
    // Before the first fix there is nothing to fetch for, so the call is ignored.
    if (lastLocation())
        updateWeather();
}

void SeaLevelService::fixAccepted(const Location &fix)
{
    // The place name and the pressure are looked up side by side; neither waits for the other.
    reverseGeocode(fix);
    updateWeather();
}

void SeaLevelService::updateWeather()
{
    // Read at every fetch, so a change in the settings applies from the next one.
    switch (currentSeaService()) {
    case SeaServiceYahoo:
        updateWheatherYahoo();
        break;
    case SeaServiceWorldWeatherOnline:
        updateWheatherWorldWeatherOnline();
        break;
    // Any other code, OpenWeatherMap's included, uses OpenWeatherMap.
    default:
        updateWheatherOpenWheatheMaps();
        break;
    }
}

void SeaLevelService::updateWheatherOpenWheatheMaps()
{
    fetch(currentLocationURLOWM(), &WeatherAnswerReader::readOpenWeatherMap);
}

void SeaLevelService::updateWheatherYahoo()
{
    fetch(currentLocationURLYM(), &WeatherAnswerReader::readYahoo);
}

void SeaLevelService::updateWheatherWorldWeatherOnline()
{
    fetch(currentLocationURLWWO(), &WeatherAnswerReader::readWorldWeatherOnline);
}

QUrl SeaLevelService::currentLocationURLOWM() const
{
    const auto fix = lastLocation();
    return fix ? WeatherRequests::openWeatherMapCurrentUrl(*fix) : QUrl();
}

QUrl SeaLevelService::currentLocationURLYM() const
{
    const auto fix = lastLocation();
    return fix ? WeatherRequests::yahooUrl(*fix) : QUrl();
}

QUrl SeaLevelService::currentLocationURLWWO() const
{
    const auto fix = lastLocation();
    return fix ? WeatherRequests::worldWeatherOnlineUrl(*fix) : QUrl();
}

// Every service's reading reaches the consumer the same way; only the URL and the reader differ.
void SeaLevelService::fetch(const QUrl &url, Reader reader)
{
    request(url, reader, [this](const PressureItem &reading) {
        // A destroyed consumer drops the reading.
        if (SeaLevelConsumer *receiver = consumer())
            receiver->seaLevelReturnedBarometerReading(reading);
    });
}

void SeaLevelService::reverseGeocode(const Location &location)
{
    // Only the latest fix's place name matters: an earlier lookup still running is dropped
    // unheard (a destroyed geocoder calls no completion).
    delete m_geocoder.data();
    // Parented to the service, so a lookup still running goes with it.
    m_geocoder = new platform::Geocoder(this);
    m_geocoder->reverseGeocodeLocation(
        location, [](const QList<platform::Geocoder::Placemark> &placemarks, const QString &error) {
            // No placemark leaves currentCity as it was and logs the geocoder's error, or a stock
            // message when it gives none.
            if (placemarks.isEmpty()) {
                const QString why = error.isEmpty() ? QStringLiteral("No placemark found") : error;
                platform::Log::line(platform::Format::string(QStringLiteral("%@"), {why}));
                return;
            }
            if (AppDelegate *app = AppDelegate::shared())
                app->currentCity = placemarks.last().locality;
        });
}
