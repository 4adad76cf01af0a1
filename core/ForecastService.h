#pragma once

#include "ForecastConsumer.h"
#include "LocatedWeatherService.h"
#include "WeakConsumer.h"

// Follows the position and fetches the forecast's ground-level pressure there, for devices
// without a barometer. The today widget builds it too, so it knows nothing of the app's
// delegate or screens.
class ForecastService : public LocatedWeatherService
{
    Q_OBJECT
public:
    explicit ForecastService(QObject *parent = nullptr);
    // With a given location manager, which the service takes over.
    explicit ForecastService(platform::LocationManager *locationManager, QObject *parent = nullptr);

    // The consumer is held weakly: once it is destroyed, readings are dropped.
    template <typename T> void setConsumer(T *consumer) { m_consumer.set(consumer); }
    ForecastConsumer *consumer() const { return m_consumer.get(); }

    void updateWeather();
    QUrl currentLocationURLOWM() const;

protected:
    void fixAccepted(const platform::Location &fix) override;

private:
    WeakConsumer<ForecastConsumer> m_consumer;
};
