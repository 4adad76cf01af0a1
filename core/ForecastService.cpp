/*
 * Turns each accepted position fix into an OpenWeatherMap forecast request and passes the pressure
 * read from the answer to the consumer, while it still exists.
 */
#include "ForecastService.h"

#include "WeatherAnswerReader.h"
#include "WeatherRequests.h"

#include "platform/LocationManager.h"

ForecastService::ForecastService(QObject *parent)
    : ForecastService(new platform::LocationManager, parent)
{
}

ForecastService::ForecastService(platform::LocationManager *locationManager, QObject *parent)
    : LocatedWeatherService(locationManager, parent)
{
}

void ForecastService::fixAccepted(const platform::Location &)
{
    updateWeather();
}

void ForecastService::updateWeather()
{
    request(currentLocationURLOWM(), &WeatherAnswerReader::readForecast,
            [this](const PressureItem &reading) {
                if (ForecastConsumer *receiver = consumer())
                    receiver->forcastReturnedBarometerReading(reading);
            });
}

QUrl ForecastService::currentLocationURLOWM() const
{
    const auto fix = lastLocation();
    // With no fix yet the URL is empty and invalid, and request() fetches nothing for it.
    return fix ? WeatherRequests::openWeatherMapForecastUrl(*fix) : QUrl();
}
