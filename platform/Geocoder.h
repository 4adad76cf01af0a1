#pragma once

#include "Location.h"
#include "UrlSession.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {

// Reverse geocoding through an OpenStreetMap Nominatim-compatible service
// (host: build setting GEOCODER_HOST, scheme GEOCODER_SCHEME).
class Geocoder : public QObject
{
    Q_OBJECT
public:
    struct Placemark
    {
        std::optional<QString> locality; // city, else town, village, hamlet, municipality
    };
    // placemarks empty with a non-empty error on failure; empty with an empty error: no result.
    using Completion =
        std::function<void(const QList<Placemark> &placemarks, const QString &error)>;

    static constexpr int kTimeoutMs = 10000;

    explicit Geocoder(QObject *parent = nullptr);
    ~Geocoder() override;

    // The completion runs on the main thread, once, unless the geocoder is destroyed first.
    // A request made while another is running fails at once; the running one goes on.
    void reverseGeocodeLocation(const Location &location, Completion completion);
    // Stops the running request; its completion reports the cancellation.
    void cancelGeocode();

    // The request for a coordinate, against the configured service.
    static QUrl reverseUrl(const QGeoCoordinate &coordinate);
    // The User-Agent the service's usage policy asks for: the app and its version.
    static QByteArray userAgent();
    int timeoutMs() const;

protected:
    // For tests: a shorter time-out than the real one.
    void setTimeoutMs(int ms);

private:
    void finishRequest(const UrlSession::Response &response);
    void complete(const QList<Placemark> &placemarks, const QString &error);

    struct Private;
    Private *d;
};

} // namespace platform
