#pragma once

#include "Location.h"
#include "LocationManagerDelegate.h"

#include <QObject>
#include <memory>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace platform {

class SharedPositionSource;

// Position fixes for one owner, from Qt Positioning: GeoClue2 on a desktop, or NMEA from
// a device, a socket or a recorded file (chosen with --nmea=SOURCE or VINDEMARK_NMEA_SOURCE).
// Every manager made without a source of its own shares the process's one source (see
// SharedPositionSource). The distance filter is applied here: a fix closer than it to the
// last delivered one is not delivered.
class LocationManager : public QObject
{
    Q_OBJECT
public:
    enum AuthorizationStatus
    {
        NotDetermined = 0,
        Restricted = 1, // no position source at all, or one that has never answered
        Denied = 2,     // the location service refused us
        AuthorizedAlways = 3,
        AuthorizedWhenInUse = 4,
    };

    // Every fix is delivered.
    static constexpr double kDistanceFilterNone = -1;

    // Shares the source this process chose.
    explicit LocationManager(QObject *parent = nullptr);
    // Uses `source` (taken over; nullptr: no source at all) instead of the chosen one.
    LocationManager(QGeoPositionInfoSource *source, QObject *parent);
    // Shares `source` with other managers (nullptr: no source at all).
    LocationManager(std::shared_ptr<SharedPositionSource> source, QObject *parent);
    ~LocationManager() override;

    // Held weakly: the delegate must outlive the manager or clear itself. A delegate
    // that is also a QObject is dropped by itself when it is destroyed.
    void setDelegate(LocationManagerDelegate *delegate);
    LocationManagerDelegate *delegate() const;

    // The status of the position source this manager would use.
    virtual int authorizationStatus() const;
    // Starts the source, so that its status becomes known; announced to the delegate.
    virtual void requestWhenInUseAuthorization();
    void setDistanceFilter(double metres);
    double distanceFilter() const;
    virtual void startUpdatingLocation();
    virtual void stopUpdatingLocation();

    // A position from Qt Positioning as a fix; accuracies it lacks are -1, and a position
    // without a height has neither an altitude nor a vertical accuracy.
    static Location locationFrom(const QGeoPositionInfo &info);

protected:
    // For backends (and tests): filter and hand fixes and status changes to the delegate.
    void deliverLocations(const QList<Location> &locations);
    void deliverAuthorizationStatus(int status);

private:
    void attachSource();
    void startSource();
    void stopSource();
    void onPositionUpdated(const QGeoPositionInfo &info);
    void confirmRunning();

    struct Private;
    Private *d;
};

} // namespace platform
