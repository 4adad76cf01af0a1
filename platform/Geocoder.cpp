#include "Geocoder.h"

#include "BuildSettings.h"
#include "MainQueue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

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
    QNetworkAccessManager *network = nullptr;
    QPointer<QNetworkReply> reply;
    Completion completion;
    bool cancelled = false;
    int timeoutMs = kTimeoutMs;
};

Geocoder::Geocoder(QObject *parent) : QObject(parent), d(new Private)
{
    d->network = new QNetworkAccessManager(this);
}

Geocoder::~Geocoder()
{
    // No completion after we are gone: the reply dies with the network manager unheard.
    if (d->reply)
        d->reply->disconnect(this);
    delete d;
}

QUrl Geocoder::reverseUrl(const QGeoCoordinate &coordinate)
{
    QUrl url;
    url.setScheme(BuildSettings::value(u"GEOCODER_SCHEME"));
    url.setAuthority(BuildSettings::value(u"GEOCODER_HOST")); // a host may carry a port
    url.setPath(QStringLiteral("/reverse"));
    QUrlQuery query;
    // QString::number writes a point whatever the locale.
    query.addQueryItem(QStringLiteral("lat"), QString::number(coordinate.latitude(), 'f', 7));
    query.addQueryItem(QStringLiteral("lon"), QString::number(coordinate.longitude(), 'f', 7));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("zoom"), QStringLiteral("10"));
    url.setQuery(query);
    return url;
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
    if (d->reply) {
        MainQueue::async(this, [completion = std::move(completion)] {
            completion({}, QStringLiteral("A geocoding request is already running"));
        });
        return;
    }
    QNetworkRequest request(reverseUrl(location.coordinate));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    // Place names in the user's language, as far as the service has them.
    request.setRawHeader("Accept-Language", QLocale().uiLanguages().join(u',').toUtf8());
    request.setTransferTimeout(d->timeoutMs);
    d->completion = std::move(completion);
    d->cancelled = false;
    d->reply = d->network->get(request);
    connect(d->reply, &QNetworkReply::finished, this, &Geocoder::finishRequest);
}

void Geocoder::cancelGeocode()
{
    if (!d->reply)
        return;
    d->cancelled = true;
    d->reply->abort();
}

void Geocoder::finishRequest()
{
    QNetworkReply *reply = d->reply;
    d->reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        // An expired transfer time-out also shows as OperationCanceledError.
        const bool cancelled = d->cancelled;
        complete({}, cancelled ? QStringLiteral("The geocoding request was cancelled")
                     : reply->error() == QNetworkReply::OperationCanceledError
                         ? QStringLiteral("The geocoding service did not answer in time")
                         : reply->errorString());
        return;
    }
    QString error;
    const QList<Placemark> placemarks = placemarksFrom(reply->readAll(), &error);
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
