/*
 * Turns one shared position source into fixes and authorization statuses for one delegate.
 * Starting, through requestWhenInUseAuthorization or startUpdatingLocation, holds the shared
 * source, and stopping or destruction lets it go. The source's signals, wired in attachSource,
 * move the status: a position means authorized, a refusal means Denied, and silence once started
 * means Restricted. Positions become fixes only while updating, and then must pass the distance
 * filter. Both delivery methods run on the main thread and reach the delegate only with something
 * new.
 */
#include "LocationManager.h"

#include "MainQueue.h"
#include "SharedPositionSource.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <cmath>
#include <optional>

namespace platform {

struct LocationManager::Private
{
    std::shared_ptr<SharedPositionSource> shared;
    LocationManagerDelegate *delegate = nullptr;
    // Set when the delegate is a QObject, so a destroyed delegate is never called.
    QPointer<QObject> delegateObject;
    // Tells a plain delegate apart from a QObject delegate that has since been destroyed, whose
    // QPointer then reads null; only the latter is dropped.
    bool delegateIsObject = false;
    int status = NotDetermined;
    double distanceFilter = kDistanceFilterNone;
    bool sourceStarted = false;
    bool updating = false;
    // The fix the distance filter measures from; only fixes that pass replace it, so slow drift
    // below the filter never moves it.
    std::optional<Location> lastDelivered;

    bool hasSource() const { return shared && shared->source(); }
};

LocationManager::LocationManager(QObject *parent)
    : LocationManager(SharedPositionSource::chosen(), parent)
{
}

LocationManager::LocationManager(QGeoPositionInfoSource *source, QObject *parent)
    : LocationManager(source ? std::make_shared<SharedPositionSource>(source) : nullptr, parent)
{
}

LocationManager::LocationManager(std::shared_ptr<SharedPositionSource> source, QObject *parent)
    : QObject(parent), d(new Private)
{
    // Kept even without a source, so that the managers sharing that answer ask only once.
    d->shared = std::move(source);
    // With no source the status starts Restricted, and startSource returns at once, so it stays
    // that way.
    d->status = d->hasSource() ? NotDetermined : Restricted;
    attachSource();
}

LocationManager::~LocationManager()
{
    stopSource();
    delete d;
}

void LocationManager::attachSource()
{
    if (!d->hasSource())
        return;
    SharedPositionSource *shared = d->shared.get();
    connect(shared, &SharedPositionSource::positionUpdated, this,
            &LocationManager::onPositionUpdated);
    connect(shared, &SharedPositionSource::accessDenied, this, [this] {
        d->sourceStarted = false;
        deliverAuthorizationStatus(Denied);
    });
    // A source that has never answered is no source for the user, until it answers. An
    // error is an answer too, but no position: the source counts only if it has none.
    connect(shared, &SharedPositionSource::silenceChanged, this, [this](bool silent) {
        // Silence once started means Restricted; otherwise confirmRunning decides, and it ignores
        // a manager that has not started.
        if (silent && d->sourceStarted)
            deliverAuthorizationStatus(Restricted);
        else
            confirmRunning();
    });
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
    stopSource();
}

void LocationManager::startSource()
{
    if (!d->hasSource() || d->sourceStarted || d->status == Denied)
        return;
    // A refused hold is treated as the service refusing access; once the status is Denied, later
    // starts return early.
    if (!d->shared->hold(this)) {
        deliverAuthorizationStatus(Denied);
        return;
    }
    d->sourceStarted = true;
    // Errors may come from startUpdates itself; look once it has had its say.
    MainQueue::async(this, [this] { confirmRunning(); });
}

void LocationManager::stopSource()
{
    if (!d->sourceStarted)
        return;
    d->sourceStarted = false;
    d->shared->letGo(this);
}

void LocationManager::confirmRunning()
{
    if (!d->sourceStarted)
        return;
    // A source that has never answered is Restricted; one that answered with an error leaves the
    // status unchanged.
    if (d->shared->isSilent())
        deliverAuthorizationStatus(Restricted);
    else if (d->shared->source()->error() == QGeoPositionInfoSource::NoError)
        deliverAuthorizationStatus(AuthorizedWhenInUse);
}

Location LocationManager::locationFrom(const QGeoPositionInfo &info)
{
    Location location;
    const QGeoCoordinate coordinate = info.coordinate();
    // The coordinate keeps only latitude and longitude; the height goes to altitude, and only from
    // a 3D coordinate whose altitude is finite.
    location.coordinate = QGeoCoordinate(coordinate.latitude(), coordinate.longitude());
    if (coordinate.type() == QGeoCoordinate::Coordinate3D && std::isfinite(coordinate.altitude()))
        location.altitude = coordinate.altitude();
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
        location.horizontalAccuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    // A vertical accuracy means nothing without a height to go with it.
    if (location.altitude && info.hasAttribute(QGeoPositionInfo::VerticalAccuracy))
        location.verticalAccuracy = info.attribute(QGeoPositionInfo::VerticalAccuracy);
    location.timestamp = info.timestamp();
    return location;
}

void LocationManager::onPositionUpdated(const QGeoPositionInfo &info)
{
    // A source that gives positions is plainly allowed to.
    deliverAuthorizationStatus(AuthorizedWhenInUse);
    // The status goes out even when not updating, so a bare authorization request learns it from
    // the first position.
    if (!d->updating || !info.isValid())
        return;
    deliverLocations({locationFrom(info)});
}

void LocationManager::deliverLocations(const QList<Location> &locations)
{
    // Filter state and the delegate call stay on the main thread; the guarded hop drops the call
    // if the manager is destroyed meanwhile.
    if (!MainQueue::isMainThread()) {
        MainQueue::async(this, [this, locations] { deliverLocations(locations); });
        return;
    }
    QList<Location> passed;
    // With a filter of 50 m and the last fix 30 m away, a fix is skipped; one 60 m away passes and
    // becomes the reference for the next fix in the same batch.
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
    // A repeated status is dropped, so a stream of positions announces AuthorizedWhenInUse only
    // once.
    if (status == d->status)
        return;
    d->status = status;
    if (LocationManagerDelegate *target = delegate())
        target->locationManagerDidChangeAuthorizationStatus(this, status);
}

} // namespace platform
