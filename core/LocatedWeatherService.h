#pragma once

#include "PressureItem.h"

#include "platform/Location.h"
#include "platform/LocationManagerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace platform {
class LocationManager;
class UrlSession;
} // namespace platform

// What both weather services share: each follows the position with a location manager of
// its own (over the app's one position source, see platform::SharedPositionSource), takes
// the first fix and then only fixes dated more than five minutes after the last one taken,
// and fetches one web answer per request.
class LocatedWeatherService : public QObject, public platform::LocationManagerDelegate
{
    Q_OBJECT
public:
    ~LocatedWeatherService() override;

    platform::LocationManager *locationManager() const { return m_locationManager; }
    std::optional<platform::Location> lastLocation() const { return m_lastLocation; }
    // Each request gives up this long after it started (10 s unless changed).
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }

    void startUpdatingWeather();

    void locationManagerDidUpdateLocations(platform::LocationManager *manager,
                                           const QList<platform::Location> &locations) override;
    void locationManagerDidChangeAuthorizationStatus(platform::LocationManager *manager,
                                                     int status) override;

protected:
    // Takes over the location manager.
    LocatedWeatherService(platform::LocationManager *locationManager, QObject *parent);

    // A fix has just become lastLocation().
    virtual void fixAccepted(const platform::Location &fix) = 0;

    using Reader = std::optional<double> (*)(const QByteArray &, QString *fault);
    // One GET for `url`, replacing one still running; when `reader` finds a pressure in the
    // answer, `deliver` gets it in kPa, dated at receipt, on the main thread. Failures
    // deliver nothing; a pressure the reader refuses as implausible gives one log line
    // saying why.
    void request(const QUrl &url, Reader reader, std::function<void(const PressureItem &)> deliver);

private:
    platform::LocationManager *m_locationManager;
    std::optional<platform::Location> m_lastLocation;
    QPointer<platform::UrlSession> m_session;
    std::chrono::milliseconds m_requestTimeout;
};
