// A Qt Positioning plugin for tests that stands in for a location service that is there
// but never answers (GeoClue2 on a machine without a system bus): its source starts without
// an error and never gives a position. Its high priority makes it the default source of a
// process that finds it on its plugin path.
#include <QGeoPositionInfoSource>
#include <QGeoPositionInfoSourceFactory>
#include <QObject>

namespace {

class SilentSource : public QGeoPositionInfoSource
{
public:
    explicit SilentSource(QObject *parent) : QGeoPositionInfoSource(parent) {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override
    {
        return AllPositioningMethods;
    }
    int minimumUpdateInterval() const override { return 1000; }
    Error error() const override { return NoError; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {}
};

} // namespace

class SilentPositionPlugin : public QObject, public QGeoPositionInfoSourceFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.position.sourcefactory/6.0" FILE
                          "SilentPositionPlugin.json")
    Q_INTERFACES(QGeoPositionInfoSourceFactory)
public:
    QGeoPositionInfoSource *positionInfoSource(QObject *parent, const QVariantMap &) override
    {
        return new SilentSource(parent);
    }
    QGeoSatelliteInfoSource *satelliteInfoSource(QObject *, const QVariantMap &) override
    {
        return nullptr;
    }
    QGeoAreaMonitorSource *areaMonitor(QObject *, const QVariantMap &) override { return nullptr; }
};

#include "SilentPositionPlugin.moc"
