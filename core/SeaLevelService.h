#pragma once

#include "SeaLevelConsumer.h"

#include "platform/Location.h"
#include "platform/LocationManagerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <concepts>
#include <optional>

namespace platform {
class Geocoder;
class LocationManager;
class UrlSession;
} // namespace platform

// Follows the position and fetches the sea-level pressure there from the web service the
// settings name, for the main screen's altitude reference. For each position it takes it
// also looks up the place name and stores it as the app's current city.
class SeaLevelService : public QObject, public platform::LocationManagerDelegate
{
    Q_OBJECT
public:
    explicit SeaLevelService(QObject *parent = nullptr);
    // With a given location manager, which the service takes over.
    explicit SeaLevelService(platform::LocationManager *locationManager, QObject *parent = nullptr);
    ~SeaLevelService() override;

    // The consumer is held weakly: once it is destroyed, readings are dropped.
    template <typename T>
    requires std::derived_from<T, QObject> && std::derived_from<T, SeaLevelConsumer>
    void setConsumer(T *consumer)
    {
        m_consumerObject = consumer;
        m_consumer = consumer;
    }
    void setConsumer(std::nullptr_t)
    {
        m_consumerObject = nullptr;
        m_consumer = nullptr;
    }
    SeaLevelConsumer *consumer() const { return m_consumerObject ? m_consumer : nullptr; }

    platform::LocationManager *locationManager() const { return m_locationManager; }
    std::optional<platform::Location> lastLocation() const { return m_lastLocation; }
    // Each request gives up after this long without data (10 s unless changed).
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }

    void startUpdatingWeather();
    // Fetches again for the last position, with the service the settings name now.
    void forceUpdateWeather();

    void locationManagerDidUpdateLocations(platform::LocationManager *manager,
                                           const QList<platform::Location> &locations) override;
    void locationManagerDidChangeAuthorizationStatus(platform::LocationManager *manager,
                                                     int status) override;

    void updateWeather();
    void updateWheatherOpenWheatheMaps();
    void updateWheatherYahoo();
    void updateWheatherWorldWeatherOnline();

    QUrl currentLocationURLOWM() const;
    QUrl currentLocationURLYM() const;
    QUrl currentLocationURLWWO() const;

private:
    using Reader = std::optional<double> (*)(const QByteArray &);

    void request(const QUrl &url, Reader reader);
    void reverseGeocode(const platform::Location &location);
    void deliver(const PressureItem &reading);

    QPointer<QObject> m_consumerObject;
    SeaLevelConsumer *m_consumer = nullptr;
    platform::LocationManager *m_locationManager;
    std::optional<platform::Location> m_lastLocation;
    QPointer<platform::UrlSession> m_session;
    QPointer<platform::Geocoder> m_geocoder;
    std::chrono::milliseconds m_requestTimeout;
};
