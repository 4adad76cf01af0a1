#include "LocationManager.h"

#include "Log.h"
#include "MainQueue.h"
#include "PositionSourceChooser.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <cmath>
#include <optional>

namespace platform {

struct LocationManager::Private
{
    QGeoPositionInfoSource *source = nullptr;
    LocationManagerDelegate *delegate = nullptr;
    // Set when the delegate is a QObject, so a destroyed delegate is never called.
    QPointer<QObject> delegateObject;
    bool delegateIsObject = false;
    int status = NotDetermined;
    double distanceFilter = kDistanceFilterNone;
    bool sourceStarted = false;
    bool updating = false;
    std::optional<Location> lastDelivered;
};

LocationManager::LocationManager(QObject *parent)
    : LocationManager(PositionSourceChooser::create(nullptr), parent)
{
}

LocationManager::LocationManager(QGeoPositionInfoSource *source, QObject *parent)
    : QObject(parent), d(new Private)
{
    d->source = source;
    d->status = source ? NotDetermined : Restricted;
    attachSource();
}

LocationManager::~LocationManager()
{
    delete d;
}

void LocationManager::attachSource()
{
    if (!d->source)
        return;
    d->source->setParent(this);
    connect(d->source, &QGeoPositionInfoSource::positionUpdated, this,
            &LocationManager::onPositionUpdated);
    connect(d->source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) { onSourceError(error); });
}

void LocationManager::setDelegate(LocationManagerDelegate *delegate)
{
    d->delegate = delegate;
    d->delegateObject = dynamic_cast<QObject *>(delegate);
    d->delegateIsObject = d->delegateObject != nullptr;
}

LocationManagerDelegate *LocationManager::delegate() const
{
    if (d->delegateIsObject && !d->delegateObject)
        return nullptr;
    return d->delegate;
}

int LocationManager::authorizationStatus() const
{
    return d->status;
}

void LocationManager::requestWhenInUseAuthorization()
{
    if (d->status == NotDetermined)
        startSource();
}

void LocationManager::setDistanceFilter(double metres)
{
    d->distanceFilter = metres;
}

double LocationManager::distanceFilter() const
{
    return d->distanceFilter;
}

void LocationManager::startUpdatingLocation()
{
    d->updating = true;
    startSource();
}

void LocationManager::stopUpdatingLocation()
{
    d->updating = false;
    if (d->source && d->sourceStarted) {
        d->source->stopUpdates();
        d->sourceStarted = false;
    }
}

void LocationManager::startSource()
{
    if (!d->source || d->sourceStarted || d->status == Denied)
        return;
    d->sourceStarted = true;
    d->source->startUpdates();
    // Errors may come from startUpdates itself; look once it has had its say.
    MainQueue::async(this, [this] { confirmRunning(); });
}

void LocationManager::confirmRunning()
{
    if (d->sourceStarted && d->source->error() == QGeoPositionInfoSource::NoError)
        deliverAuthorizationStatus(AuthorizedWhenInUse);
}

Location LocationManager::locationFrom(const QGeoPositionInfo &info)
{
    Location location;
    const QGeoCoordinate coordinate = info.coordinate();
    location.coordinate = QGeoCoordinate(coordinate.latitude(), coordinate.longitude());
    if (coordinate.type() == QGeoCoordinate::Coordinate3D)
        location.altitude = coordinate.altitude();
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
        location.horizontalAccuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    if (info.hasAttribute(QGeoPositionInfo::VerticalAccuracy))
        location.verticalAccuracy = info.attribute(QGeoPositionInfo::VerticalAccuracy);
    location.timestamp = info.timestamp();
    return location;
}

void LocationManager::onPositionUpdated(const QGeoPositionInfo &info)
{
    // A source that gives positions is plainly allowed to.
    deliverAuthorizationStatus(AuthorizedWhenInUse);
    if (!d->updating || !info.isValid())
        return;
    deliverLocations({locationFrom(info)});
}

void LocationManager::onSourceError(int error)
{
    if (error == QGeoPositionInfoSource::AccessError) {
        Log::line(QStringLiteral("The location service refused access"));
        d->source->stopUpdates();
        d->sourceStarted = false;
        deliverAuthorizationStatus(Denied);
        return;
    }
    Log::line(QStringLiteral("Position source error %1").arg(error));
}

void LocationManager::deliverLocations(const QList<Location> &locations)
{
    if (!MainQueue::isMainThread()) {
        MainQueue::async(this, [this, locations] { deliverLocations(locations); });
        return;
    }
    QList<Location> passed;
    for (const Location &location : locations) {
        // A filter of 0 or less (kDistanceFilterNone) passes every fix.
        const bool far =
            !d->lastDelivered || d->distanceFilter <= 0 ||
            d->lastDelivered->coordinate.distanceTo(location.coordinate) >= d->distanceFilter;
        if (!far)
            continue;
        d->lastDelivered = location;
        passed.append(location);
    }
    if (passed.isEmpty())
        return;
    if (LocationManagerDelegate *target = delegate())
        target->locationManagerDidUpdateLocations(this, passed);
}

void LocationManager::deliverAuthorizationStatus(int status)
{
    if (!MainQueue::isMainThread()) {
        MainQueue::async(this, [this, status] { deliverAuthorizationStatus(status); });
        return;
    }
    if (status == d->status)
        return;
    d->status = status;
    if (LocationManagerDelegate *target = delegate())
        target->locationManagerDidChangeAuthorizationStatus(this, status);
}

} // namespace platform
