#include "NmeaFeedServer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A home of its own for one app process: HOME, XDG folders, a private runtime folder and
// a user name nobody else uses, so parallel tests never meet.
class AppHome
{
public:
    AppHome()
    {
        static int count = 0;
        m_user = QStringLiteral("vindemark-test-%1-%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(++count);
        for (const char *sub : {"home", "config", "data", "cache", "runtime", "tmp"})
            QDir().mkpath(path(sub));
        QFile::setPermissions(path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path(const char *sub) const { return m_dir.path() + u'/' + QLatin1String(sub); }
    QString store() const { return path("data") + QStringLiteral("/vindemark/Vindemark.sqlite"); }

    // Another home sharing this one's runtime folder and user, as a second home of the
    // same person would.
    QProcessEnvironment environment(const AppHome *runtimeOf = nullptr) const
    {
        const AppHome &shared = runtimeOf ? *runtimeOf : *this;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_CACHE_HOME", path("cache"));
        env.insert("XDG_RUNTIME_DIR", shared.path("runtime"));
        env.insert("TMPDIR", shared.path("tmp"));
        env.insert("USER", shared.m_user);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("VINDEMARK_NMEA_SOURCE");
        env.remove("VINDEMARK_PRESSURE_TRACE");
        // Nothing leaves the machine: every web service points at a closed local port.
        for (const char *service : {"OWM", "YAHOO", "WWO", "GEOCODER"}) {
            env.insert(QStringLiteral("VINDEMARK_%1_SCHEME").arg(service), "http");
            env.insert(QStringLiteral("VINDEMARK_%1_HOST").arg(service), "127.0.0.1:9");
        }
        return env;
    }

private:
    QTemporaryDir m_dir;
    QString m_user;
};

std::unique_ptr<QProcess> start(const QProcessEnvironment &env, const QStringList &arguments = {},
                                const QString &workingFolder = {})
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(workingFolder);
    process->start(QStringLiteral(VINDEMARK_APP), arguments);
    return process;
}

struct Finished
{
    int status = -1;
    QProcess::ExitStatus how = QProcess::CrashExit;
    QString out, err;
};

Finished run(const QProcessEnvironment &env, const QStringList &arguments,
             const QString &workingFolder = {})
{
    auto process = start(env, arguments, workingFolder);
    Finished result;
    if (!process->waitForFinished(60000))
        return result;
    result.status = process->exitCode();
    result.how = process->exitStatus();
    result.out = QString::fromLocal8Bit(process->readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process->readAllStandardError());
    return result;
}

// The app has finished its launch once its history store is open.
bool launched(const AppHome &home, QProcess &process)
{
    return process.state() == QProcess::Running && QFile::exists(home.store() + "-wal");
}

} // namespace

class TestAppProcess : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void badOptions_data();
    void badOptions();
    void signalClosesStore_data();
    void signalClosesStore();
    void signalEndsAppWithStalledInput_data();
    void signalEndsAppWithStalledInput();
    void secondLaunchBringsFirstForward();
    void twoHomesRunTwoInstances();
    void staleSocketTakenOver();
    void squattedFallbackFolderIgnored();
    void relativeRuntimeFolderIgnored();
    void nothingMeasuredNothingShownOrStored();
    void positionFeedSharedAndRetried();
};

void TestAppProcess::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("help") << "--help"
                          << QStringList{"--screen", "--nmea", "--pressure-trace", "--version"};
    QTest::newRow("version") << "--version" << QStringList{"Vindemark 1.0.0"};
}

// Answered at once, without a display.
void TestAppProcess::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QStringList, expected);

    AppHome home;
    QProcessEnvironment env = home.environment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    const Finished done = run(env, {option});
    QCOMPARE(done.how, QProcess::NormalExit);
    QCOMPARE(done.status, 0);
    for (const QString &text : expected)
        QVERIFY2(done.out.contains(text), qPrintable(done.out));
    QVERIFY(!QFile::exists(home.store()));
}

void TestAppProcess::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mentioned");
    QTest::newRow("screen not a size") << QStringList{"--screen=banana"} << "--screen=banana";
    QTest::newRow("screen of nothing") << QStringList{"--screen=0x0"} << "--screen=0x0";
    QTest::newRow("screen absurdly big") << QStringList{"--screen=100000x100000"} << "--screen";
    QTest::newRow("screen absurd scale") << QStringList{"--screen=375x667@40"} << "--screen";
    QTest::newRow("nmea file missing")
        << QStringList{"--nmea=/no/such/track.nmea"} << "/no/such/track.nmea";
    QTest::newRow("nmea device missing")
        << QStringList{"--nmea", "serial:/dev/no-such-gps"} << "/dev/no-such-gps";
    QTest::newRow("nmea without a value") << QStringList{"--nmea"} << "nmea";
    QTest::newRow("pressure trace missing")
        << QStringList{"--pressure-trace=/no/such/trace.csv"} << "/no/such/trace.csv";
    QTest::newRow("unknown option") << QStringList{"--banana"} << "banana";
    // A pipe would hold the reader for good; "@FIFO" and "@DIR" stand for a pipe and a folder.
    QTest::newRow("nmea file is a pipe") << QStringList{"--nmea=@FIFO"} << "not a regular file";
    QTest::newRow("trace is a pipe")
        << QStringList{"--pressure-trace", "@FIFO"} << "not a regular file";
    QTest::newRow("trace is a folder")
        << QStringList{"--pressure-trace=@DIR"} << "not a regular file";
    QTest::newRow("serial device is a pipe")
        << QStringList{"--nmea=serial:@FIFO"} << "not a serial device";
    QTest::newRow("socket without a port")
        << QStringList{"--nmea=socket://127.0.0.1"} << "socket://HOST:PORT";
}

void TestAppProcess::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentioned);

    AppHome home;
    const QString fifo = home.path("tmp") + QStringLiteral("/input.fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    arguments.replaceInStrings(QStringLiteral("@FIFO"), fifo);
    arguments.replaceInStrings(QStringLiteral("@DIR"), home.path("tmp"));
    const Finished done = run(home.environment(), arguments);
    QCOMPARE(done.how, QProcess::NormalExit);
    QCOMPARE(done.status, 2);
    QVERIFY2(done.err.contains(mentioned), qPrintable(done.err));
    QVERIFY2(done.err.contains("--help"), qPrintable(done.err));
    QVERIFY(!QFile::exists(home.store())); // nothing started
}

void TestAppProcess::signalClosesStore_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A signal ends the app through its normal shutdown: the store is closed and its
// write-ahead log folded back into it.
void TestAppProcess::signalClosesStore()
{
    QFETCH(int, signalNumber);

    AppHome home;
    auto app = start(home.environment());
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *app), 60000);
    ::kill(pid_t(app->processId()), signalNumber);
    QVERIFY(app->waitForFinished(60000));
    QCOMPARE(app->exitStatus(), QProcess::NormalExit);
    QCOMPARE(app->exitCode(), 0);
    QVERIFY(QFile::exists(home.store()));
    QVERIFY(!QFile::exists(home.store() + "-wal"));
}

void TestAppProcess::signalEndsAppWithStalledInput_data()
{
    // Inputs given through the environment, which no option check sees: a pipe that nobody
    // writes to stands in for a sensor or a file that never answers.
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("pipeUnder"); // the pipe's place inside the named folder, if any
    QTest::newRow("pressure trace") << "VINDEMARK_PRESSURE_TRACE" << QString();
    QTest::newRow("nmea track") << "VINDEMARK_NMEA_SOURCE" << QString();
    QTest::newRow("iio sensor") << "VINDEMARK_IIO_ROOT"
                                << "iio:device0/in_pressure_input";
}

void TestAppProcess::signalEndsAppWithStalledInput()
{
    QFETCH(QString, variable);
    QFETCH(QString, pipeUnder);

    AppHome home;
    const QString input = home.path("tmp") + QStringLiteral("/input");
    QString fifo = input;
    if (!pipeUnder.isEmpty()) {
        fifo = input + u'/' + pipeUnder;
        QVERIFY(QDir().mkpath(QFileInfo(fifo).path()));
        QFile name(QFileInfo(fifo).path() + QStringLiteral("/name"));
        QVERIFY(name.open(QIODevice::WriteOnly));
        name.write("bmp280\n");
    }
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcessEnvironment env = home.environment();
    env.insert(variable, input);
    auto app = start(env);
    // The window comes and the launch ends although the input never answers.
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *app), 60000);
    QTest::qWait(500);
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(app->processId()), SIGTERM);
    // Without a bound on the reader the app never ends; the margin is for a loaded machine.
    QVERIFY(app->waitForFinished(60000));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(app->exitStatus(), QProcess::NormalExit);
    QCOMPARE(app->exitCode(), 0);
    QVERIFY(!QFile::exists(home.store() + "-wal"));
}

void TestAppProcess::secondLaunchBringsFirstForward()
{
    AppHome home;
    auto first = start(home.environment());
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *first), 60000);

    const Finished second = run(home.environment(), {"velvinda://open"});
    QCOMPARE(second.how, QProcess::NormalExit);
    QCOMPARE(second.status, 0);
    QCOMPARE(second.out, QStringLiteral("Vindemark is already running; brought it to the front\n"));
    QCOMPARE(first->state(), QProcess::Running);

    first->terminate();
    QVERIFY(first->waitForFinished(60000));
    QCOMPARE(first->exitCode(), 0);
}

// The same user with another settings folder (another home) gets an app of its own.
void TestAppProcess::twoHomesRunTwoInstances()
{
    AppHome home, other;
    auto first = start(home.environment());
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *first), 60000);
    auto second = start(other.environment(&home));
    QTRY_VERIFY_WITH_TIMEOUT(launched(other, *second), 60000);
    QCOMPARE(first->state(), QProcess::Running);

    for (QProcess *app : {first.get(), second.get()}) {
        app->terminate();
        QVERIFY(app->waitForFinished(60000));
        QCOMPARE(app->exitCode(), 0);
    }
}

// An instance that was killed leaves its socket behind; the next launch takes it over
// and answers later launches itself.
void TestAppProcess::staleSocketTakenOver()
{
    AppHome home;
    auto crashed = start(home.environment());
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *crashed), 60000);
    crashed->kill();
    QVERIFY(crashed->waitForFinished(60000));
    QVERIFY(!QDir(home.path("runtime")).entryList({"Vindemark-*.socket"}, QDir::System).isEmpty());
    QFile::remove(home.store() + "-wal");

    auto next = start(home.environment());
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *next), 60000);
    const Finished third = run(home.environment(), {});
    QCOMPARE(third.status, 0);
    QVERIFY(third.out.contains("already running"));

    next->terminate();
    QVERIFY(next->waitForFinished(60000));
}

// Without a runtime folder the app keeps its socket in a folder of its own under the
// temporary folder. Someone else's folder of that name, open to all, is not used, and
// does not keep the app from starting.
void TestAppProcess::squattedFallbackFolderIgnored()
{
    if (::geteuid() != 0)
        QSKIP("needs root to make a folder owned by another user");
    AppHome home;
    QProcessEnvironment env = home.environment();
    env.remove("XDG_RUNTIME_DIR");
    const QString squatted = home.path("tmp") + QStringLiteral("/vindemark-%1").arg(::geteuid());
    QVERIFY(QDir().mkpath(squatted));
    QVERIFY(::chown(QFile::encodeName(squatted).constData(), 65534, 65534) == 0);
    QVERIFY(::chmod(QFile::encodeName(squatted).constData(), 0777) == 0);

    auto app = start(env);
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *app), 60000);
    QVERIFY(QDir(squatted).isEmpty());
    app->terminate();
    QVERIFY(app->waitForFinished(60000));
    QCOMPARE(app->exitCode(), 0);
}

// A relative XDG_RUNTIME_DIR is invalid and ignored, as if it were not set: the socket goes
// to the app's own folder under the temporary folder, and the guard holds.
void TestAppProcess::relativeRuntimeFolderIgnored()
{
    AppHome home;
    QProcessEnvironment env = home.environment();
    env.insert("XDG_RUNTIME_DIR", "runtime"); // the private folder, seen from the home's root
    const QString root = QFileInfo(home.path("runtime")).path();

    auto first = start(env, {}, root);
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *first), 60000);
    const QString fallback = home.path("tmp") + QStringLiteral("/vindemark-%1").arg(::geteuid());
    QCOMPARE(QDir(fallback).entryList({"Vindemark-*.socket"}, QDir::System).size(), 1);
    const Finished second = run(env, {}, root);
    QCOMPARE(second.status, 0);
    QVERIFY2(second.out.contains("already running"), qPrintable(second.out + second.err));

    first->terminate();
    QVERIFY(first->waitForFinished(60000));
    QCOMPARE(first->exitCode(), 0);
}

namespace {
// The number of rows of each history entity in the store, or -1 when it cannot be read.
QList<qint64> historyRows(const QString &store)
{
    QList<qint64> counts;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("history-check"));
        db.setDatabaseName(store);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        const bool open = db.open();
        for (const char *entity :
             {"PressureAbsolute", "PressureSea", "AltitudeGPS", "AltitudeAir"}) {
            QSqlQuery query(db);
            const bool read =
                open &&
                query.exec(
                    QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(entity))) &&
                query.next();
            counts << (read ? query.value(0).toLongLong() : -1);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("history-check"));
    return counts;
}

// The stored GPS altitudes, oldest first.
QList<double> gpsAltitudes(const QString &store)
{
    QList<double> altitudes;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gps-check"));
        db.setDatabaseName(store);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        if (db.open() &&
            query.exec(QStringLiteral("SELECT altitudeInMeter FROM AltitudeGPS ORDER BY id"))) {
            while (query.next())
                altitudes << query.value(0).toDouble();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gps-check"));
    return altitudes;
}
} // namespace

// On a machine without a barometer, a position source that answers or a weather key the app
// invents nothing: past its first history write (7 s after the start) no row of any kind is
// stored. The location service is there but never answers (a plugin that stands in for
// GeoClue2 without a system bus): after 10 s it counts as none, logged once. The last frame
// is saved for review (the minimal platform saves each one it shows); what the screen shows
// without readings is checked in the main screen's own readings test.
void TestAppProcess::nothingMeasuredNothingShownOrStored()
{
    AppHome home;
    const QString frames = home.path("frames");
    QDir().mkpath(frames);
    QProcessEnvironment env = home.environment();
    env.insert("QT_QPA_PLATFORM", "minimal");
    env.insert("QT_DEBUG_BACKINGSTORE", "1");
    // No barometer: an IIO root without devices. No position: a location service that never
    // answers. No weather key.
    env.insert("VINDEMARK_IIO_ROOT", home.path("no-iio"));
    env.insert("QT_PLUGIN_PATH", VINDEMARK_TEST_PLUGINS);
    env.insert("VINDEMARK_OWM_API_KEY", "");
    env.insert("VINDEMARK_WWO_API_KEY", "");

    auto app = std::make_unique<QProcess>();
    app->setProcessEnvironment(env);
    app->setWorkingDirectory(frames);
    app->start(QStringLiteral(VINDEMARK_APP), {QStringLiteral("--screen=375x667")});
    QTRY_VERIFY_WITH_TIMEOUT(launched(home, *app), 60000);
    QTest::qWait(11000);
    QCOMPARE(app->state(), QProcess::Running);
    ::kill(pid_t(app->processId()), SIGTERM);
    QVERIFY(app->waitForFinished(60000));
    QCOMPARE(app->exitCode(), 0);

    QCOMPARE(historyRows(home.store()), (QList<qint64>{0, 0, 0, 0}));
    const QString log = QString::fromLocal8Bit(app->readAllStandardError());
    QCOMPARE(log.count(QStringLiteral("The position source has given nothing in 10 s")), 1);

    QStringList shots =
        QDir(frames).entryList({QStringLiteral("output*.png")}, QDir::Files, QDir::Name);
    QVERIFY(!shots.isEmpty());
    const QImage last(frames + u'/' + shots.last());
    QCOMPARE(last.size(), QSize(375, 667));
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QVERIFY(last.save(folder + QStringLiteral("/mainscreen_no_readings.png")));
}

// A gpsd or NMEA feed that starts after the app is taken as soon as it answers, and one
// that restarts is taken again. The three users of positions (the main screen and, without
// a barometer, the sea-level and forecast services) share one connection, so each loss and
// return is logged once. The feed writes one sentence at a time, the RMC before the GGA of
// the same second: the stored GPS altitude is the GGA's height.
void TestAppProcess::positionFeedSharedAndRetried()
{
    AppHome home;
    NmeaFeedServer feed(NmeaFeedServer::fix(QTime(9, 30), 194.2), 150);
    QVERIFY(feed.reservePort());
    QProcessEnvironment env = home.environment();
    env.insert("VINDEMARK_IIO_ROOT", home.path("no-iio"));
    env.insert("VINDEMARK_NMEA_SOURCE", feed.url());
    env.insert("VINDEMARK_OWM_API_KEY", "");
    env.insert("VINDEMARK_WWO_API_KEY", "");
    auto app = start(env, {QStringLiteral("--screen=375x667")});
    QString log;
    connect(app.get(), &QProcess::readyReadStandardError, app.get(),
            [&] { log += QString::fromLocal8Bit(app->readAllStandardError()); });
    const QString address = QStringLiteral("NMEA feed 127.0.0.1:%1").arg(feed.port());
    // The app has tried in vain before the feed starts.
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(address + QStringLiteral(": ")), 60000);
    QVERIFY(feed.listen(feed.port()));
    QTRY_COMPARE_WITH_TIMEOUT(feed.connections(), 1, 20000);

    // Restarted: the app comes back and takes the new positions.
    QTest::qWait(1500);
    feed.stop();
    feed.setSentences(NmeaFeedServer::fix(QTime(9, 45), 201.5));
    QTest::qWait(500);
    QVERIFY(feed.listen(feed.port()));
    QTRY_COMPARE_WITH_TIMEOUT(feed.connections(), 2, 20000);
    // Past the first history write (7 s after the start), with the second feed's fix in.
    QTest::qWait(8000);
    QCOMPARE(feed.connections(), 2);
    ::kill(pid_t(app->processId()), SIGTERM);
    QVERIFY(app->waitForFinished(60000));
    QCOMPARE(app->exitCode(), 0);

    const QList<double> altitudes = gpsAltitudes(home.store());
    QCOMPARE(altitudes.size(), 1);
    QVERIFY2(altitudes.first() == 194.2 || altitudes.first() == 201.5,
             qPrintable(QString::number(altitudes.first())));
    log += QString::fromLocal8Bit(app->readAllStandardError());
    QCOMPARE(log.count(address + QStringLiteral(": ")), 2); // not there yet; restarted
    QCOMPARE(log.count(address + QStringLiteral(" answers")), 2);
}

QTEST_GUILESS_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
