/*
 * Tests LocationManager and its position sources by driving them with controlled input and
 * recording what reaches the delegate. Small helpers build NMEA data: a checksummed sentence, a
 * two-second track, and a temporary track file. Recorder is the delegate and keeps every fix and
 * status it is given, in order. FakeSource is a position source the test starts, fails or feeds by
 * hand, and TestManager lets a test push fixes straight into the delivery path. The cases cover
 * choosing a source from arguments and the environment, the distance filter, how source state maps
 * to authorization status, conversion of Qt positions, and NMEA replay from files, sockets and
 * pipes, including reconnects, sharing and silent sources.
 */
#include "LogCapture.h"
#include "NmeaFeedServer.h"

#include "platform/LocationManager.h"
#include "platform/NmeaSocketFeed.h"
#include "platform/PositionSourceChooser.h"
#include "platform/SharedPositionSource.h"

#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Location;
using platform::LocationManager;

namespace {

// One NMEA sentence with its checksum.
QByteArray sentence(const QByteArray &body)
{
    // The NMEA checksum is the XOR of every byte between '$' and '*'. It is written as two
    // uppercase hex digits, zero-padded, so a sum of 0x0a becomes "a", then "A", then "0A".
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    // Neither the '$' nor the '*' is part of the sum, and each sentence ends with CR LF as
    // receivers send it.
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// Two fixes one second apart, 46°04.0206'N 11°07.2690'E at 194.2 m, HDOP 0.9, VDOP 1.4.
QByteArray shortTrack()
{
    // The first second has an RMC with time, date and speed, a GGA with height and HDOP, and a GSA
    // whose last three fields are PDOP, HDOP and VDOP. Its VDOP of 1.4 is where the first fix's
    // vertical accuracy comes from. The second second has no GSA.
    return sentence("GPRMC,093000.00,A,4604.0206,N,01107.2690,E,2.62,35.0,140623,,,A") +
           sentence("GPGGA,093000.00,4604.0206,N,01107.2690,E,1,09,0.9,194.2,M,47.3,M,,") +
           sentence("GPGSA,A,3,02,05,07,09,13,15,18,20,30,,,,1.7,0.9,1.4") +
           sentence("GPRMC,093001.00,A,4604.0212,N,01107.2696,E,2.65,35.8,140623,,,A") +
           sentence("GPGGA,093001.00,4604.0212,N,01107.2696,E,1,09,0.9,194.3,M,47.3,M,,");
}

// Recorder serves as the manager's delegate and is a QObject, so tests can delete it and check
// that the manager lets go of it.
class Recorder : public QObject, public platform::LocationManagerDelegate
{
public:
    void locationManagerDidUpdateLocations(LocationManager *,
                                           const QList<Location> &locations) override
    {
        // Each batch is appended flat, so the size counts fixes rather than calls, and order is
        // kept for checks on the first or last fix.
        fixes += locations;
    }
    void locationManagerDidChangeAuthorizationStatus(LocationManager *, int status) override
    {
        // Every announcement is kept, repeats included, so tests compare the exact sequence of
        // status changes.
        statuses.append(status);
    }
    QList<Location> fixes;
    QList<int> statuses;
};

// A source that does what the test tells it to.
class FakeSource : public QGeoPositionInfoSource
{
public:
    FakeSource() : QGeoPositionInfoSource(nullptr) {}
    // There is never a last known position, so anything the manager delivers must come through
    // send().
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override
    {
        return AllPositioningMethods;
    }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }
    // The counters let tests check that the manager starts the source only once and stops it on an
    // access error.
    void startUpdates() override { ++starts; }
    void stopUpdates() override { ++stops; }
    void requestUpdate(int) override {}
    // m_error is set before the signal is emitted, so a slot that reads error() during the emit
    // sees the new value.
    void fail(Error error)
    {
        m_error = error;
        emit errorOccurred(error);
    }
    // The emit is direct, so a fix reaches the manager before send() returns and tests can check
    // the result at once without waiting.
    void send(const QGeoPositionInfo &info) { emit positionUpdated(info); }
    int starts = 0;
    int stops = 0;

private:
    Error m_error = NoError;
};

// Opens the delivery hooks.
class TestManager : public LocationManager
{
public:
    using LocationManager::deliverLocations;
    using LocationManager::LocationManager;
};

// Only the coordinate is set; every other field keeps the default of Location.
Location fixAt(double latitude, double longitude)
{
    Location location;
    location.coordinate = QGeoCoordinate(latitude, longitude);
    return location;
}

} // namespace

// Qt Test runs each private slot as a test in declaration order. A slot whose name ends in _data
// supplies the rows for the slot of the same name without the suffix.
class TestLocationManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nmeaSourceChoice_data();
    void nmeaSourceChoice();
    void distanceFilter_data();
    void distanceFilter();
    void statusWithoutSource();
    void statusOfRunningSource();
    void accessErrorIsDenied();
    void positionsOnlyWhileUpdating();
    void destroyedDelegateIsNotCalled();
    void positionFromQt_data();
    void positionFromQt();
    void replaysNmeaFile();
    void readsNmeaSocket_data();
    void readsNmeaSocket();
    void feedOneSentenceAtATime();
    void feedThatComesAndGoes_data();
    void feedThatComesAndGoes();
    void managersShareOneConnection();
    void silentSourceCountsAsNone_data();
    void silentSourceCountsAsNone();
    void errorAfterSilenceIsNoAnswer();
    void environmentSourceChecked_data();
    void environmentSourceChecked();
    void trackThatNeverAnswersHoldsNothing();
    void shippedTrackReplays();
    void defaultManagerFollowsEnvironment();
};

// initTestCase runs once, before any test, so every NMEA source created later can load the plugin.
void TestLocationManager::initTestCase()
{
    // Under Qt Test, Qt Positioning hides plugins not marked testable, nmea among them;
    // these tests use it on local files and sockets only.
    qunsetenv("QT_QTESTLIB_RUNNING");
}

void TestLocationManager::nmeaSourceChoice_data()
{
    // The arguments include the program name, as argv does, and an empty expected string means no
    // NMEA source.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList{"vindemark"} << QString() << QString();
    QTest::newRow("environment") << QStringList{"vindemark"} << "socket://localhost:2947"
                                 << "socket://localhost:2947";
    QTest::newRow("option") << QStringList{"vindemark", "--nmea=serial:/dev/ttyUSB0"} << QString()
                            << "serial:/dev/ttyUSB0";
    // This row expects the command-line option to win when the environment also names a source.
    QTest::newRow("option wins") << QStringList{"vindemark", "--nmea=/tmp/walk.nmea"}
                                 << "socket://localhost:2947"
                                 << "/tmp/walk.nmea";
    // "--nmea" without "=" and its value, like an unrelated option, does not count as naming a
    // source.
    QTest::newRow("other options")
        << QStringList{"vindemark", "--nmea", "-x"} << QString() << QString();
}

void TestLocationManager::nmeaSourceChoice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, expected);
    // nmeaSource takes the arguments and the environment value as parameters, so these rows need
    // no process state.
    QCOMPARE(platform::PositionSourceChooser::nmeaSource(arguments, environment), expected);
}

void TestLocationManager::distanceFilter_data()
{
    // Fixes due north of the first, the given metres away (1 m of latitude is about 1/111195°).
    QTest::addColumn<double>("filter");
    QTest::addColumn<QList<double>>("metresNorth");
    QTest::addColumn<QList<double>>("delivered");
    // With no filter, fixes at the same place are still delivered, each one.
    QTest::newRow("none passes all")
        << LocationManager::kDistanceFilterNone << QList<double>{0, 0, 1} << QList<double>{0, 0, 1};
    QTest::newRow("first always") << 2000.0 << QList<double>{0} << QList<double>{0};
    QTest::newRow("closer dropped") << 2000.0 << QList<double>{0, 1999, 500} << QList<double>{0};
    QTest::newRow("farther delivered")
        << 2000.0 << QList<double>{0, 2001, 3000, 4002} << QList<double>{0, 2001, 4002};
    // With a 100 m filter and fixes at 0, 60, 120 and 180 m, 60 is dropped (60 m from 0), 120 is
    // delivered (120 m from 0), and 180 is dropped (60 m from 120). Likewise in the row above,
    // 3000 is dropped because it is only 999 m from 2001.
    QTest::newRow("measured from last delivered")
        << 100.0 << QList<double>{0, 60, 120, 180} << QList<double>{0, 120};
}

void TestLocationManager::distanceFilter()
{
    QFETCH(double, filter);
    QFETCH(QList<double>, metresNorth);
    QFETCH(QList<double>, delivered);
    const QGeoCoordinate origin(46.0, 11.0);
    // With null for both arguments there is no position source, so only fixes pushed through
    // deliverLocations can arrive.
    TestManager manager(nullptr, nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    manager.setDistanceFilter(filter);
    // Each fix is delivered as a batch of its own, so the filter decides on it against the last
    // fix that got through.
    for (double metres : metresNorth) {
        // An azimuth of 0 is due north, so each fix lies the given number of metres from the
        // origin along a meridian.
        const QGeoCoordinate at = origin.atDistanceAndAzimuth(metres, 0);
        manager.deliverLocations({fixAt(at.latitude(), at.longitude())});
    }
    QCOMPARE(recorder.fixes.size(), delivered.size());
    // Each delivered fix is identified by its rounded distance from the origin, which absorbs the
    // small error of the geodesic round trip.
    for (qsizetype i = 0; i < delivered.size(); ++i)
        QCOMPARE(qRound(origin.distanceTo(recorder.fixes.at(i).coordinate)),
                 qRound(delivered.at(i)));
}

void TestLocationManager::statusWithoutSource()
{
    TestManager manager(nullptr, nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    // Without a source the status starts at Restricted, and neither requesting authorization nor
    // starting updates changes it.
    QCOMPARE(manager.authorizationStatus(), int(LocationManager::Restricted));
    manager.requestWhenInUseAuthorization();
    manager.startUpdatingLocation();
    // Queued events run here, so any announcement posted by the calls above would reach the
    // recorder before the check.
    QCoreApplication::processEvents();
    QCOMPARE(manager.authorizationStatus(), int(LocationManager::Restricted));
    QVERIFY(recorder.statuses.isEmpty());
}

void TestLocationManager::statusOfRunningSource()
{
    auto *source = new FakeSource;
    TestManager manager(source, nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    // With a source that has not yet started, the status is NotDetermined, unlike Restricted when
    // there is no source.
    QCOMPARE(manager.authorizationStatus(), int(LocationManager::NotDetermined));
    manager.requestWhenInUseAuthorization();
    // Requesting authorization starts the source by itself.
    QCOMPARE(source->starts, 1);
    // Announced later, never from inside the request.
    QVERIFY(recorder.statuses.isEmpty());
    // QTRY_COMPARE runs the event loop until the queued announcement arrives or the default
    // timeout passes.
    QTRY_COMPARE(recorder.statuses, QList<int>{LocationManager::AuthorizedWhenInUse});
    QCOMPARE(manager.authorizationStatus(), int(LocationManager::AuthorizedWhenInUse));
    manager.startUpdatingLocation();
    QCOMPARE(source->starts, 1); // already running
}

void TestLocationManager::accessErrorIsDenied()
{
    auto *source = new FakeSource;
    TestManager manager(source, nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    // startUpdatingLocation alone also leads to AuthorizedWhenInUse, announced later in the same
    // way.
    manager.startUpdatingLocation();
    QTRY_COMPARE(manager.authorizationStatus(), int(LocationManager::AuthorizedWhenInUse));
    source->fail(QGeoPositionInfoSource::AccessError);
    // The check follows fail() with no wait, so the switch to Denied and its announcement happen
    // while the error is being emitted.
    QCOMPARE(manager.authorizationStatus(), int(LocationManager::Denied));
    QCOMPARE(recorder.statuses,
             (QList<int>{LocationManager::AuthorizedWhenInUse, LocationManager::Denied}));
    // The access error also stops the source, once.
    QCOMPARE(source->stops, 1);
}

void TestLocationManager::positionsOnlyWhileUpdating()
{
    auto *source = new FakeSource;
    TestManager manager(source, nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    const QGeoPositionInfo info(QGeoCoordinate(46.0, 11.0, 200), QDateTime::currentDateTimeUtc());
    // The authorization request starts the source, but a position sent at this point is not
    // forwarded, because updating has not been asked for.
    manager.requestWhenInUseAuthorization();
    source->send(info);
    QVERIFY(recorder.fixes.isEmpty());
    manager.startUpdatingLocation();
    source->send(info);
    QCOMPARE(recorder.fixes.size(), 1);
    manager.stopUpdatingLocation();
    source->send(info);
    // After stopUpdatingLocation, positions are dropped again, even though the source may still
    // emit them.
    QCOMPARE(recorder.fixes.size(), 1);
}

void TestLocationManager::destroyedDelegateIsNotCalled()
{
    TestManager manager(nullptr, nullptr);
    auto *recorder = new Recorder;
    manager.setDelegate(recorder);
    QCOMPARE(manager.delegate(), recorder);
    delete recorder;
    // The test expects delegate() to read null once the Recorder is destroyed, without any call to
    // clear it.
    QCOMPARE(manager.delegate(), nullptr);
    // If the manager still held the deleted delegate, this delivery would call into freed memory.
    manager.deliverLocations({fixAt(46, 11)}); // must not touch the dead delegate
}

void TestLocationManager::positionFromQt_data()
{
    QTest::addColumn<QGeoCoordinate>("coordinate");
    // The accuracy columns give -1 to leave that attribute unset, and the same -1 is expected back
    // for a missing accuracy.
    QTest::addColumn<double>("horizontal"); // attributes given; -1 for none
    QTest::addColumn<double>("vertical");
    QTest::addColumn<std::optional<double>>("altitude");
    QTest::addColumn<double>("expectedVertical");
    QTest::newRow("no accuracies, no height")
        << QGeoCoordinate(46.5, 11.25) << -1.0 << -1.0 << std::optional<double>() << -1.0;
    // A vertical accuracy without a height to go with it is dropped.
    QTest::newRow("two-dimensional with a vertical accuracy")
        << QGeoCoordinate(46.5, 11.25) << 4.5 << 7.0 << std::optional<double>() << -1.0;
    QTest::newRow("three-dimensional")
        << QGeoCoordinate(46.5, 11.25, 812.5) << 4.5 << 7.0 << std::optional<double>(812.5) << 7.0;
    // A height of 0 is kept as a value, so an optional holding 0.0 is told apart from an empty one
    // that means no height.
    QTest::newRow("at sea level") << QGeoCoordinate(46.5, 11.25, 0) << -1.0 << -1.0
                                  << std::optional<double>(0.0) << -1.0;
}

void TestLocationManager::positionFromQt()
{
    QFETCH(QGeoCoordinate, coordinate);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(std::optional<double>, altitude);
    QFETCH(double, expectedVertical);
    // The time is given in UTC, and the Location is expected to carry the same QDateTime
    // unchanged.
    const QDateTime when(QDate(2023, 6, 14), QTime(9, 30), Qt::UTC);
    QGeoPositionInfo info(coordinate, when);
    if (horizontal >= 0)
        info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, horizontal);
    if (vertical >= 0)
        info.setAttribute(QGeoPositionInfo::VerticalAccuracy, vertical);
    const Location location = LocationManager::locationFrom(info);
    // The coordinate is compared in two dimensions, even for the three-dimensional row, so any
    // height appears only in the optional altitude.
    QCOMPARE(location.coordinate, QGeoCoordinate(46.5, 11.25));
    QCOMPARE(location.altitude, altitude);
    QCOMPARE(location.horizontalAccuracy, horizontal);
    QCOMPARE(location.verticalAccuracy, expectedVertical);
    QCOMPARE(location.timestamp, when);
}

static void checkFirstTrackFix(const Location &fix)
{
    // NMEA gives degrees and decimal minutes, so 4604.0206 N is 46 + 4.0206 / 60 = 46.06701°.
    // Rounding to millionths of a degree hides floating-point noise in the conversion.
    QCOMPARE(qRound(fix.coordinate.latitude() * 1e6), qRound((46 + 4.0206 / 60) * 1e6));
    QCOMPARE(qRound(fix.coordinate.longitude() * 1e6), qRound((11 + 7.2690 / 60) * 1e6));
    QCOMPARE(fix.altitude, 194.2);
    // Qt gives 95 % accuracies: twice the dilution of precision times the range error.
    const double rangeError = platform::PositionSourceChooser::kUserEquivalentRangeError;
    // With the GGA's HDOP of 0.9, the expected horizontal accuracy is 1.8 times the range-error
    // constant. The vertical accuracy uses the GSA's VDOP of 1.4 in the same way.
    QCOMPARE(fix.horizontalAccuracy, 2 * 0.9 * rangeError);
    QCOMPARE(fix.verticalAccuracy, 2 * 1.4 * rangeError);
    // The timestamp combines the RMC's date with its time of day, in UTC.
    QCOMPARE(fix.timestamp, QDateTime(QDate(2023, 6, 14), QTime(9, 30), Qt::UTC));
}

// Writes the short track to a file in `dir` and gives its path.
static QString writeShortTrack(const QTemporaryDir &dir)
{
    QFile file(dir.filePath("track.nmea"));
    // An empty path signals that the file could not be written, and each caller checks for it.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The QFile closes at the end of the function, so the data is flushed before any caller opens
    // the path.
    file.write(shortTrack());
    return file.fileName();
}

// Starts `manager` and records what it delivers; true once the first fix is in.
static bool waitForFirstFix(LocationManager &manager, Recorder &recorder)
{
    // The delegate is set before updating starts, so the first fix cannot arrive unrecorded.
    manager.setDelegate(&recorder);
    manager.startUpdatingLocation();
    // qWaitFor keeps the event loop running, so file or socket reads can happen, for up to 10
    // seconds.
    return QTest::qWaitFor([&recorder] { return !recorder.fixes.isEmpty(); }, 10000);
}

void TestLocationManager::replaysNmeaFile()
{
    QTemporaryDir dir;
    const QString track = writeShortTrack(dir);
    QVERIFY(!track.isEmpty());

    // createNmea returns null when it cannot make a source, and QVERIFY stops the test in that
    // case.
    QGeoPositionInfoSource *source = platform::PositionSourceChooser::createNmea(track, nullptr);
    QVERIFY(source);
    TestManager manager(source, nullptr);
    Recorder recorder;
    QVERIFY(waitForFirstFix(manager, recorder));
    checkFirstTrackFix(recorder.fixes.first());
    // The first announcement, once the source runs, is AuthorizedWhenInUse.
    QCOMPARE(recorder.statuses.first(), int(LocationManager::AuthorizedWhenInUse));
}

void TestLocationManager::readsNmeaSocket_data()
{
    QTest::addColumn<bool>("gpsd");
    QTest::newRow("plain NMEA feed") << false;
    QTest::newRow("gpsd") << true;
}

// A stand-in for gpsd on 127.0.0.1: it greets with its version report and sends nothing
// more until asked for NMEA, then mixes its own JSON reports with the sentences.
void TestLocationManager::readsNmeaSocket()
{
    QFETCH(bool, gpsd);
    QTcpServer server;
    // Listening without a port lets the system choose a free one, read back later through
    // serverPort().
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray asked;
    // server and asked live on this function's stack and outlive every event the test processes,
    // so the lambdas can hold them by reference.
    connect(&server, &QTcpServer::newConnection, &server, [&server, &asked, gpsd] {
        QTcpSocket *client = server.nextPendingConnection();
        if (!gpsd) {
            // In plain mode the whole track is written as soon as the client connects, with no
            // request expected.
            client->write(shortTrack());
            return;
        }
        client->write(R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,)"
                      R"("proto_minor":14})"
                      "\r\n");
        connect(client, &QTcpSocket::readyRead, client, [client, &asked] {
            // Request bytes are gathered across readyRead calls, because the request may arrive in
            // pieces. Nothing is answered until a full line is in.
            asked += client->readAll();
            if (!asked.contains('\n'))
                return;
            // Every complete request gets a DEVICES report. The sentences are sent only when the
            // request is the WATCH command that enables NMEA.
            client->write(
                R"({"class":"DEVICES","devices":[{"class":"DEVICE","path":"/dev/ttyUSB0"}]})"
                "\r\n");
            if (asked.startsWith(R"(?WATCH={"enable":true,"nmea":true})"))
                client->write(R"({"class":"WATCH","enable":true,"nmea":true})"
                              "\r\n" +
                              shortTrack() +
                              R"({"class":"TPV","mode":3,"lat":46.067})"
                              "\r\n");
        });
    });
    const QString url = QStringLiteral("socket://127.0.0.1:%1").arg(server.serverPort());
    QGeoPositionInfoSource *source = platform::PositionSourceChooser::createNmea(url, nullptr);
    QVERIFY(source);
    TestManager manager(source, nullptr);
    Recorder recorder;
    QVERIFY(waitForFirstFix(manager, recorder));
    checkFirstTrackFix(recorder.fixes.first());
    // The gpsd source must send exactly one WATCH line ending in a newline, and the plain source
    // must send nothing at all.
    QCOMPARE(asked, gpsd ? QByteArray(R"(?WATCH={"enable":true,"nmea":true})"
                                      "\n")
                         : QByteArray());
}

// A socket source whose feed tries again quickly, for tests that take the feed away.
static QGeoPositionInfoSource *quickRetrySource(const QString &url)
{
    // The feed is looked up as a child of the source, so a source without a socket feed keeps its
    // default delays.
    QGeoPositionInfoSource *source = platform::PositionSourceChooser::createNmea(url, nullptr);
    if (auto *feed = source ? source->findChild<platform::NmeaSocketFeed *>() : nullptr)
        feed->setRetryDelays(std::chrono::milliseconds(20), std::chrono::milliseconds(80));
    return source;
}

// A receiver writes each sentence on its own, at its line's pace: the RMC of a second
// comes before its GGA, and the position comes out with the GGA's height.
void TestLocationManager::feedOneSentenceAtATime()
{
    NmeaFeedServer server(NmeaFeedServer::fix(QTime(9, 30), 194.2), 150);
    QVERIFY(server.listen());
    TestManager manager(platform::PositionSourceChooser::createNmea(server.url(), nullptr),
                        nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    manager.startUpdatingLocation();
    // The server writes the second's sentences one at a time, yet exactly one fix must come of
    // them.
    QTRY_COMPARE(recorder.fixes.size(), 1);
    // After a further 300 ms there must still be only one fix, so the RMC and GGA of the same
    // second are not delivered as two positions.
    QTest::qWait(300);
    QCOMPARE(recorder.fixes.size(), 1);
    // The height comes from the GGA, which arrives after the RMC of its second.
    QCOMPARE(recorder.fixes[0].altitude, std::optional(194.2));
    QCOMPARE(recorder.fixes[0].timestamp, QDateTime(QDate(2023, 6, 14), QTime(9, 30), Qt::UTC));
}

void TestLocationManager::feedThatComesAndGoes_data()
{
    QTest::addColumn<bool>("gpsd");
    QTest::newRow("plain NMEA") << false;
    // Each new connection is asked for NMEA again.
    QTest::newRow("gpsd") << true;
}

// A feed that is not there yet when the app starts is taken once it listens, and one that
// restarts is taken again; each loss and each return is logged once, however many tries
// they took.
void TestLocationManager::feedThatComesAndGoes()
{
    QFETCH(bool, gpsd);
    LogCapture log;
    NmeaFeedServer server(NmeaFeedServer::fix(QTime(9, 30), 194.2));
    server.setGpsd(gpsd);
    // reservePort fixes the port number without listening on it, so the source's first attempts
    // fail and it has to retry.
    QVERIFY(server.reservePort());
    TestManager manager(quickRetrySource(server.url()), nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    manager.startUpdatingLocation();
    // With the quick retry delays, the source tries several times during this wait, and none of
    // the tries gets a fix.
    QTest::qWait(300); // several tries in vain
    QVERIFY(recorder.fixes.isEmpty());

    QVERIFY(server.listen(server.port()));
    QTRY_COMPARE(recorder.fixes.size(), 1);
    QCOMPARE(recorder.fixes.last().altitude, std::optional(194.2));

    // Stopping the server drops the connection. The new sentences then make the fix after the
    // reconnect distinguishable by its height.
    server.stop();
    server.setSentences(NmeaFeedServer::fix(QTime(9, 45), 201.5));
    QTest::qWait(300);
    QVERIFY(server.listen(server.port()));
    QTRY_COMPARE(recorder.fixes.size(), 2);
    QCOMPARE(recorder.fixes.last().altitude, std::optional(201.5));
    // Exactly two connections prove that the source connected once per time the server was up,
    // with no extra connections.
    QCOMPARE(server.connections(), 2);

    const QString address = QStringLiteral("NMEA feed 127.0.0.1:%1").arg(server.port());
    const QStringList lines = log.lines().filter(address);
    // Four lines are expected for this feed: the first failure, the first answer, the loss, and
    // the return. Retries that fail add no lines.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].endsWith("trying again") && lines[2].endsWith("trying again"),
             qPrintable(lines.join('\n')));
    QCOMPARE(lines[1], address + " answers");
    QCOMPARE(lines[3], address + " answers");
}

// Every manager made without a source of its own shares the process's: one connection to
// the feed, one log line when it goes.
void TestLocationManager::managersShareOneConnection()
{
    LogCapture log;
    NmeaFeedServer server(NmeaFeedServer::fix(QTime(9, 30), 194.2));
    QVERIFY(server.listen());
    // The environment variable is set only while the managers are built, and is unset afterwards
    // so that later tests are not affected.
    qputenv("VINDEMARK_NMEA_SOURCE", server.url().toUtf8());
    std::vector<std::unique_ptr<LocationManager>> managers;
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 3; ++i) {
        // Each default-constructed manager reads the environment; none is given a source of its
        // own.
        managers.push_back(std::make_unique<LocationManager>());
        recorders.push_back(std::make_unique<Recorder>());
        managers.back()->setDelegate(recorders.back().get());
        managers.back()->startUpdatingLocation();
    }
    qunsetenv("VINDEMARK_NMEA_SOURCE");
    for (const auto &recorder : recorders)
        QTRY_COMPARE(recorder->fixes.size(), 1);
    // Three managers that all got a fix over one connection show that they share a single source.
    QCOMPARE(server.connections(), 1);

    server.stop();
    QTRY_COMPARE(log.lines().filter("trying again").size(), 1);
    QTest::qWait(100);
    // The first successful connection is not logged; only the loss is, once for the shared feed.
    QCOMPARE(log.lines().filter("NMEA feed").size(), 1);
}

void TestLocationManager::silentSourceCountsAsNone_data()
{
    // An empty answer means the source gives nothing within the limit.
    QTest::addColumn<QString>("answer"); // what the source gives within the limit
    QTest::addColumn<QList<int>>("statuses");
    const int authorized = LocationManager::AuthorizedWhenInUse;
    const int restricted = LocationManager::Restricted;
    // The final AuthorizedWhenInUse in the first row comes from the position sent at the end,
    // after the source was found silent.
    QTest::newRow("nothing") << "" << QList<int>{authorized, restricted, authorized};
    QTest::newRow("a position") << "position" << QList<int>{authorized};
    // An error within the limit counts as an answer: the status is not lowered to Restricted, and
    // UnknownSourceError does not mean Denied.
    QTest::newRow("an error") << "error" << QList<int>{authorized};
}

// A location service that starts without an error and never delivers (GeoClue2 without a
// system bus) counts as no source once the limit has passed, until it gives a position.
void TestLocationManager::silentSourceCountsAsNone()
{
    QFETCH(QString, answer);
    QFETCH(QList<int>, statuses);
    LogCapture log;
    auto *source = new FakeSource;
    auto shared = std::make_shared<platform::SharedPositionSource>(source);
    // The limit is set before the manager starts the source, so the 300 ms waits below pass it
    // well.
    shared->setSilenceLimit(std::chrono::milliseconds(100));
    TestManager manager(shared, nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    manager.startUpdatingLocation();
    // This waits for the first announcement, AuthorizedWhenInUse, before the test answers or stays
    // silent.
    QTRY_COMPARE(recorder.statuses.size(), 1);
    const QGeoPositionInfo info(QGeoCoordinate(46.0, 11.0), QDateTime::currentDateTimeUtc());
    if (answer == "position")
        source->send(info);
    else if (answer == "error")
        source->fail(QGeoPositionInfoSource::UnknownSourceError);
    QTest::qWait(300);
    if (answer.isEmpty()) {
        // Once the limit passes with nothing received, the status is Restricted, just as when
        // there is no source.
        QCOMPARE(manager.authorizationStatus(), int(LocationManager::Restricted));
        // Started again, it is still the source found silent: nothing new to say.
        manager.stopUpdatingLocation();
        manager.startUpdatingLocation();
        QTest::qWait(300);
        QCOMPARE(manager.authorizationStatus(), int(LocationManager::Restricted));
        // The position arrives synchronously, so the status returns to AuthorizedWhenInUse before
        // the statuses are compared.
        source->send(info);
    }
    QCOMPARE(recorder.statuses, statuses);
    // The silence is logged once, even though the source was stopped and started again.
    QCOMPARE(log.lines().filter("has given nothing").size(), answer.isEmpty() ? 1 : 0);
}

// A service found silent that then reports an error (a bus call that timed out, say) has
// still given no position: it stays no source, until a position comes.
void TestLocationManager::errorAfterSilenceIsNoAnswer()
{
    auto *source = new FakeSource;
    auto shared = std::make_shared<platform::SharedPositionSource>(source);
    shared->setSilenceLimit(std::chrono::milliseconds(100));
    TestManager manager(shared, nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    manager.startUpdatingLocation();
    // This waits past the 100 ms limit until the silent source counts as none.
    QTRY_COMPARE(manager.authorizationStatus(), int(LocationManager::Restricted));
    source->fail(QGeoPositionInfoSource::UnknownSourceError);
    // The short wait gives any queued reaction to the error the chance to run; the status must
    // still be Restricted afterwards.
    QTest::qWait(50);
    QCOMPARE(manager.authorizationStatus(), int(LocationManager::Restricted));

    // The check follows the send directly, so the position restores the status at once.
    source->send(QGeoPositionInfo(QGeoCoordinate(46.0, 11.0), QDateTime::currentDateTimeUtc()));
    QCOMPARE(recorder.statuses,
             (QList<int>{LocationManager::AuthorizedWhenInUse, LocationManager::Restricted,
                         LocationManager::AuthorizedWhenInUse}));
}

void TestLocationManager::environmentSourceChecked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    QTest::newRow("pipe") << "fifo"
                          << "not a regular file";
    QTest::newRow("folder") << "dir"
                            << "not a regular file";
    QTest::newRow("missing file") << "missing"
                                  << "no such file";
}

// A source named through the environment gets the command line's check: refused with one
// log line, and the managers go on without a source.
void TestLocationManager::environmentSourceChecked()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QString path = dir.filePath("track.nmea");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "dir")
        path = dir.path();
    LogCapture log;
    qputenv("VINDEMARK_NMEA_SOURCE", path.toUtf8());
    // Both managers are built while the variable is set. One log line in total shows that the path
    // is checked once, not once per manager.
    LocationManager manager;
    LocationManager other;
    qunsetenv("VINDEMARK_NMEA_SOURCE");
    QCOMPARE(manager.authorizationStatus(), int(LocationManager::Restricted));
    QCOMPARE(other.authorizationStatus(), int(LocationManager::Restricted));
    QCOMPARE(log.lines().size(), 1);
    // The log line starts with the variable, its value and the reason, so a user can see which
    // setting was refused.
    QVERIFY2(log.lines().first().startsWith("VINDEMARK_NMEA_SOURCE=" + path + ": " + problem),
             qPrintable(log.lines().first()));
}

// A pipe nobody writes to stands in for a track that never answers: the source is made and
// started at once, the event loop keeps running, and the track plays once it comes.
void TestLocationManager::trackThatNeverAnswersHoldsNothing()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("track.nmea");
    // Opening a named pipe for reading blocks until some writer opens it, which makes the pipe a
    // source that never answers.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    TestManager manager(platform::PositionSourceChooser::createNmea(fifo, nullptr), nullptr);
    Recorder recorder;
    manager.setDelegate(&recorder);
    manager.startUpdatingLocation();
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // A 10 ms timer that fires more than five times during the 200 ms wait shows that the event
    // loop was not blocked.
    ticker.start(10);
    QTest::qWait(200);
    // Making and starting the source must return quickly rather than block on the pipe.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(ticks > 5);
    QVERIFY(recorder.fixes.isEmpty());

    // The reader waits in the pipe's opening, so a writer gets in without waiting (until
    // the reader's thread has got there, such a writer is refused: try again).
    int writer = -1;
    (void)QTest::qWaitFor([&] {
        // By POSIX, opening a pipe for writing with O_NONBLOCK fails while no reader has it open,
        // so the loop retries until the source's reader is there.
        writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    });
    QVERIFY(writer >= 0);
    const QByteArray track = shortTrack();
    // The short track fits in the pipe's buffer, so a single write takes all of it.
    QCOMPARE(::write(writer, track.constData(), size_t(track.size())), ssize_t(track.size()));
    ::close(writer);
    QVERIFY(QTest::qWaitFor([&recorder] { return !recorder.fixes.isEmpty(); }, 10000));
    checkFirstTrackFix(recorder.fixes.first());
}

void TestLocationManager::shippedTrackReplays()
{
    // The track the README offers for trying the app without a GPS.
    const QString path = QStringLiteral(VINDEMARK_SOURCE_DIR "/resources/nmea/trento-walk.nmea");
    QVERIFY(QFile::exists(path));
    TestManager manager(platform::PositionSourceChooser::createNmea(path, nullptr), nullptr);
    Recorder recorder;
    QVERIFY(waitForFirstFix(manager, recorder));
    const Location &fix = recorder.fixes.first();
    // Only properties the track is known to have are checked: a valid coordinate, a height of
    // 194.2 and a positive horizontal accuracy.
    QVERIFY(fix.coordinate.isValid());
    QCOMPARE(fix.altitude, 194.2);
    QVERIFY(fix.horizontalAccuracy > 0);
}

void TestLocationManager::defaultManagerFollowsEnvironment()
{
    QTemporaryDir dir;
    const QString track = writeShortTrack(dir);
    QVERIFY(!track.isEmpty());
    // A default-constructed manager takes its source from the environment when it is built, so the
    // variable can be unset right after.
    qputenv("VINDEMARK_NMEA_SOURCE", track.toLocal8Bit());
    LocationManager manager;
    qunsetenv("VINDEMARK_NMEA_SOURCE");
    // A source was found but has not started, hence NotDetermined rather than Restricted.
    QCOMPARE(manager.authorizationStatus(), int(LocationManager::NotDetermined));
    Recorder recorder;
    QVERIFY(waitForFirstFix(manager, recorder));
    checkFirstTrackFix(recorder.fixes.first());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT test class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestLocationManager)
#include "tst_locationmanager.moc"
