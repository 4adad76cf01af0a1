#pragma once

#include "Location.h"

#include <QList>

namespace platform {

class LocationManager;

// What a location manager tells its owner. Called on the main thread.
class LocationManagerDelegate
{
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidUpdateLocations(LocationManager *manager,
                                                   const QList<Location> &locations) = 0;
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager *manager,
                                                             int status) = 0;
};

} // namespace platform
