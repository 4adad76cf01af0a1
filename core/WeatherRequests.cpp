/*
 * Decides when a location fix is worth a new request and builds each service's request URL from
 * that fix. Every coordinate goes through coordinate(), so every URL carries seven decimals with a
 * point. Scheme, host and keys are read from BuildSettings on each call.
 */
#include "WeatherRequests.h"

#include "platform/BuildSettings.h"
#include "platform/UrlSession.h"

using platform::BuildSettings;
using platform::Location;
using platform::UrlSession;

namespace {

// A fix must be dated strictly later than this many minutes after the last fix taken.
constexpr double kMinimumMinutesBetweenFixes = 5.0;

QUrl openWeatherMapUrl(const QString &path, const Location &location)
{
    // Both OpenWeatherMap endpoints share this query and differ only in path.
    const QString query = QStringLiteral("lat=%1&lon=%2&appid=%3")
                              .arg(WeatherRequests::coordinate(location.coordinate.latitude()),
                                   WeatherRequests::coordinate(location.coordinate.longitude()),
                                   BuildSettings::value(u"OWM_API_KEY"));
    return UrlSession::makeUrl(BuildSettings::value(u"OWM_SCHEME"),
                               BuildSettings::value(u"OWM_HOST"), path, query);
}

} // namespace

bool WeatherRequests::acceptsFix(const std::optional<Location> &last, const Location &fix)
{
    if (!last)
        return true;
    // A fix dated earlier than the last gives negative minutes and is refused. A gap of 300000 ms
    // is exactly 5.0 minutes and is refused too.
    const double minutes = last->timestamp.msecsTo(fix.timestamp) / 1000.0 / 60.0;
    return minutes > kMinimumMinutesBetweenFixes;
}

QString WeatherRequests::coordinate(double degrees)
{
    // For example, 48.8566 becomes "48.8566000".
    return QString::asprintf("%.7f", degrees);
}

QUrl WeatherRequests::openWeatherMapCurrentUrl(const Location &location)
{
    return openWeatherMapUrl(QStringLiteral("/data/2.5/weather"), location);
}

QUrl WeatherRequests::openWeatherMapForecastUrl(const Location &location)
{
    return openWeatherMapUrl(QStringLiteral("/data/2.5/forecast"), location);
}

QUrl WeatherRequests::yahooUrl(const Location &location)
{
    // The coordinates go inside a query text that looks up the place's woeid. The whole statement
    // is the q item, and format=json lets readYahoo parse the answer.
    const QString query =
        QStringLiteral("select units.pressure, atmosphere.pressure from weather.forecast where "
                       "woeid in (select woeid from geo.places where text='(%1, %2)')")
            .arg(coordinate(location.coordinate.latitude()),
                 coordinate(location.coordinate.longitude()));
    return UrlSession::makeUrl(
        BuildSettings::value(u"YAHOO_SCHEME"), BuildSettings::value(u"YAHOO_HOST"),
        QStringLiteral("/v1/public/yql"),
        UrlSession::QueryItems{{QStringLiteral("q"), query},
                               {QStringLiteral("format"), QStringLiteral("json")}});
}

QUrl WeatherRequests::worldWeatherOnlineUrl(const Location &location)
{
    // q is "lat,lon", for example "45.0000000,9.0000000"; the fixed items ask for a JSON answer
    // for today.
    const QString q = coordinate(location.coordinate.latitude()) + u',' +
                      coordinate(location.coordinate.longitude());
    return UrlSession::makeUrl(BuildSettings::value(u"WWO_SCHEME"),
                               BuildSettings::value(u"WWO_HOST"),
                               QStringLiteral("/free/v2/weather.ashx"),
                               UrlSession::QueryItems{
                                   {QStringLiteral("q"), q},
                                   {QStringLiteral("format"), QStringLiteral("json")},
                                   {QStringLiteral("date"), QStringLiteral("today")},
                                   {QStringLiteral("fx"), QStringLiteral("no")},
                                   {QStringLiteral("show_comments"), QStringLiteral("no")},
                                   {QStringLiteral("key"), BuildSettings::value(u"WWO_API_KEY")},
                               });
}
