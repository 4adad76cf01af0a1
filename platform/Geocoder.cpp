#include "Geocoder.h"

#include "BuildSettings.h"
#include "MainQueue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <utility>

namespace platform {

namespace {

// The address parts that name a locality, most specific settlement kind first.
const char *const kLocalityKeys[] = {"city", "town", "village", "hamlet", "municipality"};

std::optional<QString> localityOf(const QJsonObject &address)
{
    for (const char *key : kLocalityKeys) {
        const QString name = address.value(QLatin1String(key)).toString();
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

// Reads an answer: placemarks, or none with an error text when the body is unreadable.
QList<Geocoder::Placemark> placemarksFrom(const QByteArray &body, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("The geocoding service gave an unreadable answer");
        return {};
    }
    const QJsonObject answer = document.object();
    // The service answers {"error": "Unable to geocode"} where it knows no place.
    if (answer.contains(QLatin1String("error")))
        return {};
    const QJsonValue address = answer.value(QLatin1String("address"));
    if (!address.isObject())
        return {};
    return {Geocoder::Placemark{localityOf(address.toObject())}};
}

} // namespace

struct Geocoder::Private
{
    QPointer<UrlSession> session; // the running request, if any
    Completion completion;
    int timeoutMs = kTimeoutMs;
};

Geocoder::Geocoder(QObject *parent) : QObject(parent), d(new Private) {}

Geocoder::~Geocoder()
{
    // The session goes with us, and its completion unheard.
    delete d->session.data();
    delete d;
}

QUrl Geocoder::reverseUrl(const QGeoCoordinate &coordinate)
{
    // QString::number writes a point whatever the locale.
    return UrlSession::makeUrl(
        BuildSettings::value(u"GEOCODER_SCHEME"), BuildSettings::value(u"GEOCODER_HOST"),
        QStringLiteral("/reverse"),
        UrlSession::QueryItems{
            {QStringLiteral("lat"), QString::number(coordinate.latitude(), 'f', 7)},
            {QStringLiteral("lon"), QString::number(coordinate.longitude(), 'f', 7)},
            {QStringLiteral("format"), QStringLiteral("jsonv2")},
            {QStringLiteral("zoom"), QStringLiteral("10")},
        });
}

QByteArray Geocoder::userAgent()
{
    return QStringLiteral("Vindemark/%1 (%2)")
        .arg(BuildSettings::appVersion(), BuildSettings::value(u"WEB_URL"))
        .toUtf8();
}

int Geocoder::timeoutMs() const
{
    return d->timeoutMs;
}

void Geocoder::setTimeoutMs(int ms)
{
    d->timeoutMs = ms;
}

void Geocoder::reverseGeocodeLocation(const Location &location, Completion completion)
{
    if (d->session) {
        MainQueue::async(this, [completion = std::move(completion)] {
            completion({}, QStringLiteral("A geocoding request is already running"));
        });
        return;
    }
    d->completion = std::move(completion);
    d->session = new UrlSession(this, std::chrono::milliseconds(d->timeoutMs));
    // Place names in the user's language, as far as the service has them.
    const UrlSession::Headers headers{
        {"User-Agent", userAgent()},
        {"Accept-Language", QLocale().uiLanguages().join(u',').toUtf8()},
    };
    d->session->dataTask(
        reverseUrl(location.coordinate),
        [this](const UrlSession::Response &response) { finishRequest(response); }, headers);
}

void Geocoder::cancelGeocode()
{
    if (!d->session)
        return;
    delete d->session.data();
    // Taken now, so that a request made before this runs keeps its own completion.
    MainQueue::async(this, [completion = std::exchange(d->completion, nullptr)] {
        if (completion)
            completion({}, QStringLiteral("The geocoding request was cancelled"));
    });
}

void Geocoder::finishRequest(const UrlSession::Response &response)
{
    d->session->deleteLater();
    d->session = nullptr;
    if (response.failed()) {
        complete({}, response.timedOut
                         ? QStringLiteral("The geocoding service did not answer in time")
                         : response.error);
        return;
    }
    if (response.statusCode >= 400) {
        complete({},
                 QStringLiteral("The geocoding service answered HTTP %1").arg(response.statusCode));
        return;
    }
    QString error;
    const QList<Placemark> placemarks = placemarksFrom(response.body, &error);
    complete(placemarks, error);
}

void Geocoder::complete(const QList<Placemark> &placemarks, const QString &error)
{
    Completion completion = std::move(d->completion);
    d->completion = nullptr;
    if (completion)
        completion(placemarks, error);
}

} // namespace platform
