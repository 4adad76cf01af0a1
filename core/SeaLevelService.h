#pragma once

#include "LocatedWeatherService.h"
#include "SeaLevelConsumer.h"
#include "WeakConsumer.h"

namespace platform {
class Geocoder;
} // namespace platform

// Follows the position and fetches the sea-level pressure there from the web service the
// settings name, for the main screen's altitude reference. For each position it takes it
// also looks up the place name and stores it as the app's current city.
class SeaLevelService : public LocatedWeatherService
{
    Q_OBJECT
public:
    explicit SeaLevelService(QObject *parent = nullptr);
    // With a given location manager, which the service takes over.
    explicit SeaLevelService(platform::LocationManager *locationManager, QObject *parent = nullptr);

    // The consumer is held weakly: once it is destroyed, readings are dropped.
    template <typename T> void setConsumer(T *consumer) { m_consumer.set(consumer); }
    SeaLevelConsumer *consumer() const { return m_consumer.get(); }

    // Fetches again for the last position, with the service the settings name now.
    void forceUpdateWeather();

    void updateWeather();
    void updateWheatherOpenWheatheMaps();
    void updateWheatherYahoo();
    void updateWheatherWorldWeatherOnline();

    QUrl currentLocationURLOWM() const;
    QUrl currentLocationURLYM() const;
    QUrl currentLocationURLWWO() const;

protected:
    void fixAccepted(const platform::Location &fix) override;

private:
    void fetch(const QUrl &url, Reader reader);
    void reverseGeocode(const platform::Location &location);

    WeakConsumer<SeaLevelConsumer> m_consumer;
    QPointer<platform::Geocoder> m_geocoder;
};
