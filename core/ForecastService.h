#pragma once

#include "ForecastConsumer.h"

#include "platform/Location.h"
#include "platform/LocationManagerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <concepts>
#include <optional>

namespace platform {
class LocationManager;
class UrlSession;
} // namespace platform

// Follows the position and fetches the forecast's ground-level pressure there, for devices
// without a barometer. The today widget builds it too, so it knows nothing of the app's
// delegate or screens.
class ForecastService : public QObject, public platform::LocationManagerDelegate
{
    Q_OBJECT
public:
    explicit ForecastService(QObject *parent = nullptr);
    // With a given location manager, which the service takes over.
    explicit ForecastService(platform::LocationManager *locationManager, QObject *parent = nullptr);
    ~ForecastService() override;

    // The consumer is held weakly: once it is destroyed, readings are dropped.
    template <typename T>
    requires std::derived_from<T, QObject> && std::derived_from<T, ForecastConsumer>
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
    ForecastConsumer *consumer() const { return m_consumerObject ? m_consumer : nullptr; }

    platform::LocationManager *locationManager() const { return m_locationManager; }
    std::optional<platform::Location> lastLocation() const { return m_lastLocation; }
    // Each request gives up after this long without data (10 s unless changed).
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }

    void startUpdatingWeather();

    void locationManagerDidUpdateLocations(platform::LocationManager *manager,
                                           const QList<platform::Location> &locations) override;
    void locationManagerDidChangeAuthorizationStatus(platform::LocationManager *manager,
                                                     int status) override;

    void updateWeather();
    QUrl currentLocationURLOWM() const;

private:
    void deliver(const PressureItem &reading);

    QPointer<QObject> m_consumerObject;
    ForecastConsumer *m_consumer = nullptr;
    platform::LocationManager *m_locationManager;
    std::optional<platform::Location> m_lastLocation;
    QPointer<platform::UrlSession> m_session;
    std::chrono::milliseconds m_requestTimeout;
};
