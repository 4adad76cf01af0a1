/*
 * Shared base of the weather services. It owns a location manager and keeps the last fix that
 * WeatherRequests::acceptsFix admits, telling the subclass through fixAccepted. It runs one GET at
 * a time, whose answer a subclass-chosen reader turns into kPa. Updates start once in-use
 * permission is granted, and startUpdatingWeather asks for it while it is undetermined.
 */
#include "LocatedWeatherService.h"

#include "WeatherRequests.h"

#include "platform/Clock.h"
#include "platform/LocationManager.h"
#include "platform/Log.h"
#include "platform/UrlSession.h"

using platform::Location;
using platform::LocationManager;

namespace {

// Far enough that a device staying about town fetches once per run.
constexpr double kDistanceFilterMetres = 2000.0;

} // namespace

LocatedWeatherService::LocatedWeatherService(LocationManager *locationManager, QObject *parent)
    : QObject(parent), m_locationManager(locationManager),
      m_requestTimeout(platform::UrlSession::defaultTimeout)
{
    // Parenting the manager to the service makes it go with the service; the destructor still
    // clears the delegate first.
    m_locationManager->setParent(this);
    m_locationManager->setDelegate(this);
}

LocatedWeatherService::~LocatedWeatherService()
{
    m_locationManager->setDelegate(nullptr);
}

void LocatedWeatherService::startUpdatingWeather()
{
    if (m_locationManager->authorizationStatus() == LocationManager::NotDetermined)
        m_locationManager->requestWhenInUseAuthorization();
    // Set at every start, before updates begin, so the manager only reports moves of at least two
    // kilometres.
    m_locationManager->setDistanceFilter(kDistanceFilterMetres);
    m_locationManager->startUpdatingLocation();
}

void LocatedWeatherService::locationManagerDidUpdateLocations(LocationManager *,
                                                              const QList<Location> &locations)
{
    // Only the newest location of a batch is judged; a refused one leaves the last fix as it was
    // and triggers nothing.
    if (locations.isEmpty() || !WeatherRequests::acceptsFix(m_lastLocation, locations.last()))
        return;
    m_lastLocation = locations.last();
    fixAccepted(*m_lastLocation);
}

void LocatedWeatherService::locationManagerDidChangeAuthorizationStatus(LocationManager *,
                                                                        int status)
{
    // Any other status, refusal included, does nothing: updates start only once in-use permission
    // arrives.
    if (status == LocationManager::AuthorizedWhenInUse)
        startUpdatingWeather();
}

void LocatedWeatherService::request(const QUrl &url, Reader reader,
                                    std::function<void(const PressureItem &)> deliver)
{
    if (!url.isValid())
        return;
    // One request at a time: one still running for an earlier fix (or service) is dropped
    // unheard, so the requests never pile up.
    delete m_session.data();
    auto *session = new platform::UrlSession(this, m_requestTimeout);
    m_session = session;
    session->dataTask(url, [this, url, session, reader, deliver = std::move(deliver)](
                               const platform::UrlSession::Response &answer) {
        // A newer request may already own m_session; only this session's own pointer is cleared.
        if (m_session == session)
            m_session = nullptr;
        // Deferred, since the session is still running this callback.
        session->deleteLater();
        if (answer.failed())
            return;
        QString fault;
        // A refused pressure with an empty fault is dropped silently; otherwise the fault is
        // logged with the host only, not the full URL.
        if (const auto kPa = reader(answer.body, &fault))
            deliver(PressureItem(*kPa, platform::Clock::now()));
        else if (!fault.isEmpty())
            platform::Log::line(QStringLiteral("%1 from %2").arg(fault, url.host()));
    });
}
