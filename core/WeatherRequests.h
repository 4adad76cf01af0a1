#pragma once

#include "platform/Location.h"

#include <QString>
#include <QUrl>
#include <optional>

// What the sea-level and forecast services share: when a new fix is worth a request, and
// how their request URLs are written. Hosts, schemes and keys come from the build settings.
class WeatherRequests
{
public:
    // A fix is taken when there is none yet, or when it is dated strictly more than five
    // minutes after the last one taken.
    static bool acceptsFix(const std::optional<platform::Location> &last,
                           const platform::Location &fix);
    // "%.7f": seven decimals, a point whatever the locale.
    static QString coordinate(double degrees);

    static QUrl openWeatherMapCurrentUrl(const platform::Location &location);
    static QUrl openWeatherMapForecastUrl(const platform::Location &location);
    static QUrl yahooUrl(const platform::Location &location);
    static QUrl worldWeatherOnlineUrl(const platform::Location &location);
};
