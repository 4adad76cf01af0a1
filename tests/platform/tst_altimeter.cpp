/*
 * Tests the barometric altimeter on a fake IIO tree in a temporary folder. init points
 * VINDEMARK_IIO_ROOT at that folder and clears VINDEMARK_PRESSURE_TRACE; addDevice writes a device
 * folder with its name file, and each test writes channel files that IioPressureDevice finds and
 * reads. Recording wraps an Altimeter polled every 10 ms and stores each delivery with whether it
 * ran on the main thread. Other tests cover PressureTrace parsing, its limits, and the choice of a
 * trace by command-line option or environment. LogCapture is recreated for each test, and its
 * lines are counted to check that each fault is logged once.
 */
#include "LogCapture.h"

#include "platform/Altimeter.h"
#include "platform/IioPressureDevice.h"
#include "platform/PressureTrace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Altimeter;
using platform::AltitudeData;
using platform::IioPressureDevice;
using platform::PressureTrace;

namespace {

// Counts lines, not occurrences, in the capture of the current test.
qsizetype linesContaining(const QString &part)
{
    const QStringList &lines = LogCapture::lines();
    return std::count_if(lines.cbegin(), lines.cend(),
                         [&](const QString &line) { return line.contains(part); });
}

// A failed open marks the test failed but returns only from this helper, so the calling test goes
// on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// One call of the update handler: data is empty when the altimeter reports a fault, and error then
// carries its text.
struct Delivery
{
    std::optional<AltitudeData> data;
    QString error;
    bool onMainThread = false;
};

// An altimeter whose deliveries are collected.
class Recording
{
public:
    // A 10 ms poll makes waits of 100 ms cover about ten polls, which the tests use to check that
    // repeated polls add nothing.
    Recording() { altimeter.setPollInterval(std::chrono::milliseconds(10)); }
    void start()
    {
        altimeter.startRelativeAltitudeUpdates([this](std::optional<AltitudeData> data,
                                                      const QString &error) {
            // Compares against the application's thread at delivery time, so each delivery records
            // where it ran.
            deliveries.append(
                {data, error, QThread::currentThread() == QCoreApplication::instance()->thread()});
        });
    }
    bool waitFor(qsizetype count)
    {
        // Returns false after 5 s, so a missing delivery fails the calling QVERIFY instead of
        // hanging.
        return QTest::qWaitFor([&] { return deliveries.size() >= count; }, 5000);
    }
    Altimeter altimeter;
    QList<Delivery> deliveries;
};

} // namespace

class TestAltimeter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_log = std::make_unique<LogCapture>();
        QVERIFY(m_root.isValid());
        // m_root lives for the whole test object, so it is emptied and recreated here; devices and
        // traces of one test do not carry over.
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        qputenv("VINDEMARK_IIO_ROOT", m_root.path().toUtf8());
        // Without a trace named in the environment, the altimeter reads the IIO device.
        qunsetenv("VINDEMARK_PRESSURE_TRACE");
    }
    void cleanup() { m_log.reset(); }

    void readsEachChannelForm_data()
    {
        QTest::addColumn<QStringList>("files"); // name=content pairs
        QTest::addColumn<double>("kPa");        // 0: refused
        QTest::addColumn<QString>("error");

        QTest::newRow("input") << QStringList{"in_pressure_input=101.325000\n"} << 101.325
                               << QString();
        // The value is (raw + offset) × scale: (400000 + 5300) × 0.00025 = 101.325 kPa.
        QTest::newRow("raw, offset, scale")
            << QStringList{"in_pressure_raw=400000\n", "in_pressure_offset=5300\n",
                           "in_pressure_scale=0.000250\n"}
            << 101.325 << QString();
        QTest::newRow("raw and scale only")
            << QStringList{"in_pressure_raw=98000\n", "in_pressure_scale=0.001\n"} << 98.0
            << QString();
        QTest::newRow("input wins over raw")
            << QStringList{"in_pressure_input=99.5\n", "in_pressure_raw=1\n"} << 99.5 << QString();
        QTest::newRow("driver in hPa")
            << QStringList{"in_pressure_input=1013.25\n"} << 0.0 << "outside 30-110 kPa";
        // 101325 × 0.01 = 1013.25, a value in hPa, which falls outside 30-110 kPa and is refused.
        QTest::newRow("raw in hPa")
            << QStringList{"in_pressure_raw=101325\n", "in_pressure_scale=0.01\n"} << 0.0
            << "outside 30-110 kPa";
        QTest::newRow("vacuum") << QStringList{"in_pressure_input=0\n"} << 0.0
                                << "outside 30-110 kPa";
        QTest::newRow("not a number")
            << QStringList{"in_pressure_input=busy\n"} << 0.0 << "No number in";
        // An infinite scale is refused as no number, not as out of range.
        QTest::newRow("infinite scale")
            << QStringList{"in_pressure_raw=1\n", "in_pressure_scale=inf\n"} << 0.0
            << "No number in";
    }
    void readsEachChannelForm()
    {
        QFETCH(QStringList, files);
        QFETCH(double, kPa);
        QFETCH(QString, error);
        const QString folder = addDevice("iio:device0", "bmp280");
        for (const QString &file : files) {
            const auto parts = file.split(QLatin1Char('='));
            // Each row entry is "file=content", split at the first '='.
            writeFile(folder + '/' + parts[0], parts[1].toUtf8());
        }
        // find must return the device folder before the test reads through it.
        QCOMPARE(IioPressureDevice::find(m_root.path()), folder);

        const IioPressureDevice::Reading reading = IioPressureDevice(folder).read();
        // A kPa of 0 marks a refused row; its error only has to contain the expected text.
        if (kPa == 0) {
            QVERIFY(!reading.kPa);
            QVERIFY2(reading.error.contains(error), qPrintable(reading.error));
        } else {
            QVERIFY(reading.kPa);
            QCOMPARE(*reading.kPa, kPa);
        }
    }

    void findsOnlyPressureDevices()
    {
        // Both an empty root and a missing folder give an empty result instead of an error.
        QVERIFY(IioPressureDevice::find(m_root.path()).isEmpty());
        QVERIFY(IioPressureDevice::find(m_root.path() + "/missing").isEmpty());
        const QString accel = addDevice("iio:device0", "lis3dh");
        writeFile(accel + "/in_accel_x_raw", "12\n");
        // A device without pressure channels is not counted, and the altimeter reports no relative
        // altitude.
        QVERIFY(IioPressureDevice::find(m_root.path()).isEmpty());
        QVERIFY(!Altimeter::isRelativeAltitudeAvailable());

        const QString baro = addDevice("iio:device1", "bmp280");
        writeFile(baro + "/in_pressure_input", "100.1\n");
        QCOMPARE(IioPressureDevice::find(m_root.path()), baro);
        QCOMPARE(IioPressureDevice(baro).name(), QStringLiteral("bmp280"));
        // Availability follows find through VINDEMARK_IIO_ROOT, as soon as a device with pressure
        // appears.
        QVERIFY(Altimeter::isRelativeAltitudeAvailable());
    }

    void deliversOnMainThreadWithAltitudeSinceStart()
    {
        const QString input = addDevice("iio:device0", "bmp280") + "/in_pressure_input";
        writeFile(input, "101.325\n");
        Recording rec;
        rec.start();
        QVERIFY(rec.deliveries.isEmpty()); // never from inside the start
        QVERIFY(rec.waitFor(1));
        // The altimeter keeps polling, so the changed file shows up in a later delivery.
        writeFile(input, "89.8746\n"); // 1000 m higher in the standard atmosphere
        QVERIFY(QTest::qWaitFor([&] {
            return rec.deliveries.last().data && rec.deliveries.last().data->pressureKPa < 90;
        }));
        const Delivery first = rec.deliveries.first();
        const Delivery last = rec.deliveries.last();
        QVERIFY(first.onMainThread && last.onMainThread);
        // The first sample sets the zero; 101.325 to 89.8746 kPa must come out within a metre of
        // 1000 m.
        QCOMPARE(first.data->relativeAltitudeMeters, 0.0);
        QVERIFY(qAbs(last.data->relativeAltitudeMeters - 1000.0) < 1.0);

        // A new start is a new zero.
        rec.start();
        // Clearing right after start is safe because a delivery never happens inside start.
        rec.deliveries.clear();
        QVERIFY(rec.waitFor(1));
        QCOMPARE(rec.deliveries.first().data->pressureKPa, 89.8746);
        QCOMPARE(rec.deliveries.first().data->relativeAltitudeMeters, 0.0);
    }

    void unpluggedSensorKeepsLastValueAndLogsOnce()
    {
        const QString folder = addDevice("iio:device0", "bmp280");
        writeFile(folder + "/in_pressure_input", "99.0\n");
        Recording rec;
        rec.start();
        QVERIFY(rec.waitFor(1));

        QVERIFY(QFile::remove(folder + "/in_pressure_input"));
        // A removed value file leads to one delivery without data.
        QVERIFY(QTest::qWaitFor([&] { return !rec.deliveries.last().data; }));
        const qsizetype atFault = rec.deliveries.size();
        QTest::qWait(150); // about fifteen more polls
        // Polls that find the same fault again deliver nothing more.
        QCOMPARE(rec.deliveries.size(), atFault);
        // The delivery before the fault is the last good sample at 99.0 kPa.
        QCOMPARE(rec.deliveries[atFault - 2].data->pressureKPa, 99.0);
        QVERIFY(rec.deliveries.last().error.contains("iio:device0"));
        // The fault names the device folder in its error and is logged once.
        QCOMPARE(linesContaining("iio:device0"), 1);

        // Plugged in again: samples resume, still counted from the first start.
        writeFile(folder + "/in_pressure_input", "98.9\n");
        QVERIFY(QTest::qWaitFor([&] { return rec.deliveries.last().data.has_value(); }));
        QVERIFY(rec.deliveries.last().data->relativeAltitudeMeters > 5);
    }

    void hectopascalDriverIsRefusedOnce()
    {
        writeFile(addDevice("iio:device0", "ms5611") + "/in_pressure_input", "1013.25\n");
        Recording rec;
        rec.start();
        QVERIFY(rec.waitFor(1));
        QTest::qWait(100);
        // A value in hPa gives one refused delivery and one log line, however many polls follow.
        QCOMPARE(rec.deliveries.size(), 1);
        QVERIFY(!rec.deliveries.first().data);
        QCOMPARE(linesContaining("outside 30-110 kPa"), 1);
    }

    // Each change of the fault's kind is logged and delivered once; polls that find the
    // same fault again add nothing.
    void eachFaultKindLoggedOnce()
    {
        const QString input = addDevice("iio:device0", "bmp280") + "/in_pressure_input";
        writeFile(input, "99.0\n");
        Recording rec;
        rec.start();
        QVERIFY(rec.waitFor(1));
        // busy gives "No number in", 1013.25 gives "outside 30-110 kPa", busy again is a change of
        // kind and is logged again, and 98.9 recovers; that makes two number faults, one range
        // fault and three deliveries without data.
        const QStringList steps{"busy\n", "1013.25\n", "busy\n", "98.9\n"};
        for (const QString &step : steps) {
            const qsizetype before = rec.deliveries.size();
            writeFile(input, step.toUtf8());
            // Each step must bring one new delivery before the next step is written.
            QVERIFY(rec.waitFor(before + 1));
            QTest::qWait(100); // about ten more polls
        }
        QCOMPARE(linesContaining("No number in"), 2);
        QCOMPARE(linesContaining("outside 30-110 kPa"), 1);
        QCOMPARE(std::count_if(rec.deliveries.cbegin(), rec.deliveries.cend(),
                               [](const Delivery &d) { return !d.data; }),
                 3);
        QVERIFY(rec.deliveries.last().data);
    }

    // What no sensor or trace holds is read only as far as its bound: a link to /dev/zero
    // or a 100 MB file, as the sensor's value or as a trace named through the environment.
    // The reading ends at once and no sample comes of it.
    void oversizedInputsRefused_data()
    {
        QTest::addColumn<bool>("asTrace"); // else as the IIO sensor's value file
        QTest::addColumn<bool>("zero");    // /dev/zero, else a 100 MB file
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("logged");
        QTest::newRow("sensor value linked to /dev/zero") << false << true << "No number in"
                                                          << "No number in";
        QTest::newRow("sensor value of 100 MB") << false << false << "No number in"
                                                << "No number in";
        // Refused like --pressure-trace=/dev/zero; no trace, and no sensor either.
        QTest::newRow("trace /dev/zero")
            << true << true << "No IIO pressure device"
            << "VINDEMARK_PRESSURE_TRACE=/dev/zero: not a regular file: /dev/zero";
        QTest::newRow("trace of 100 MB") << true << false << "No samples in pressure trace"
                                         << "only its first 64 MiB are read";
    }
    void oversizedInputsRefused()
    {
        QFETCH(bool, asTrace);
        QFETCH(bool, zero);
        QFETCH(QString, error);
        QFETCH(QString, logged);
        const QString path = asTrace ? m_root.path() + "/huge.trace"
                                     : addDevice("iio:device0", "bmp280") + "/in_pressure_input";
        // Four cases: /dev/zero as trace through the environment, /dev/zero linked as the sensor
        // value, a 100 MiB zero-filled trace, or a sensor value of 100 MiB.
        if (zero && asTrace) {
            qputenv("VINDEMARK_PRESSURE_TRACE", "/dev/zero");
        } else if (zero) {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (asTrace) {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // 100 shifted left by 20 is 100 MiB.
            QVERIFY(huge.resize(qint64(100) << 20));
            qputenv("VINDEMARK_PRESSURE_TRACE", path.toUtf8());
        } else {
            // A number, then blanks: read whole, it would pass for a reading.
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            huge.write("99.5");
            const QByteArray blanks(1 << 20, ' ');
            // A hundred blocks of 1 MiB of blanks follow the number, so the file is about 100 MiB.
            for (int i = 0; i < 100; ++i)
                QCOMPARE(huge.write(blanks), qint64(blanks.size()));
        }
        Recording rec;
        QElapsedTimer clock;
        clock.start();
        rec.start();
        QVERIFY(rec.waitFor(1));
        // The first delivery must come within 3 s, so the input cannot have been read to its end.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!rec.deliveries.first().data);
        QVERIFY2(rec.deliveries.first().error.contains(error),
                 qPrintable(rec.deliveries.first().error));
        QCOMPARE(linesContaining(logged), 1);
        // After stopping, no reader may be reported as hanging.
        rec.altimeter.stopRelativeAltitudeUpdates();
        QCOMPARE(linesContaining("does not answer"), 0);
    }

    void stoppedUpdatesDeliverNothing()
    {
        writeFile(addDevice("iio:device0", "bmp280") + "/in_pressure_input", "99.0\n");
        Recording rec;
        rec.start();
        QVERIFY(rec.waitFor(1));
        rec.altimeter.stopRelativeAltitudeUpdates();
        const qsizetype stoppedAt = rec.deliveries.size();
        // About six polls at 10 ms, none of which may deliver.
        QTest::qWait(60);
        QCOMPARE(rec.deliveries.size(), stoppedAt);
    }

    void relativeAltitudeFollowsStandardAtmosphere_data()
    {
        QTest::addColumn<double>("startKPa");
        QTest::addColumn<double>("kPa");
        QTest::addColumn<double>("meters");
        QTest::newRow("no change") << 95.0 << 95.0 << 0.0;
        // Standard atmosphere: 101.325 to 89.8746 kPa is +1000 m, the reverse is -1000 m, and 12
        // Pa near sea level is about 1 m; results must be within 0.5 m.
        QTest::newRow("sea level to 1000 m") << 101.325 << 89.8746 << 1000.0;
        QTest::newRow("1000 m down to sea level") << 89.8746 << 101.325 << -1000.0;
        QTest::newRow("12 Pa near sea level") << 101.325 << 101.313 << 1.0;
        // Higher up, 1000 m spans only about 8.5 kPa, so the formula cannot be linear in pressure.
        QTest::newRow("3000 m to 4000 m") << 70.1085 << 61.6402 << 1000.0;
    }
    void relativeAltitudeFollowsStandardAtmosphere()
    {
        QFETCH(double, startKPa);
        QFETCH(double, kPa);
        QFETCH(double, meters);
        QVERIFY2(qAbs(Altimeter::relativeAltitude(startKPa, kPa) - meters) < 0.5,
                 qPrintable(QString::number(Altimeter::relativeAltitude(startKPa, kPa))));
    }

    void traceSkipsCommentsAndMalformedLines()
    {
        // Comments, trailing comments, tabs and CRLF are accepted; "99,28", "992.8", a time going
        // back to 0.2 and a third field make four malformed lines, first on line five, so 0, 0.5
        // and 2.5 remain.
        const QByteArray text = "# walk up the hill\n"
                                "\n"
                                "0 99.30   # at the gate\n"
                                "0.5\t99.29\n"
                                "1.0 99,28\n"
                                "1.5 992.8\n"
                                "0.2 99.27\n"
                                "2 99.26 7\n"
                                "2.5 99.25\r\n";
        const QList<PressureTrace::Sample> samples = PressureTrace::parse(text, "walk.trace");
        QCOMPARE(samples.size(), 3);
        QCOMPARE(samples[0].seconds, 0.0);
        QCOMPARE(samples[1].kPa, 99.29);
        QCOMPARE(samples[2].seconds, 2.5);
        // One line for the whole trace: the first fault and the count.
        QCOMPARE(LogCapture::lines(), QStringList{"walk.trace:5: skipped: expected seconds and kPa "
                                                  "(4 malformed lines skipped in all)"});
    }

    void traceLimits_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qsizetype>("samples");
        QTest::addColumn<QString>("logged"); // the one log line, empty for none

        // One good sample, then 200000 malformed lines that must give a single log line with the
        // count.
        QByteArray manyBad = "0 99.3\n";
        for (int i = 0; i < 200000; ++i)
            manyBad += "x y\n";
        QTest::newRow("many bad lines") << manyBad << qsizetype(1)
                                        << "t.trace:2: skipped: expected seconds and kPa (200000 "
                                           "malformed lines skipped in all)";
        // 1e17 s is refused while the 2 s sample after it is kept, giving two samples; 2147483 s,
        // just under 2^31 milliseconds, is accepted without a log line.
        QTest::newRow("gap beyond any timer")
            << QByteArray("0 99.3\n1e17 99.2\n2 99.1\n") << qsizetype(2)
            << "t.trace:2: skipped: more than 2147484 s after the previous sample";
        QTest::newRow("longest gap a timer takes")
            << QByteArray("0 99.3\n2147483 99.2\n") << qsizetype(2) << QString();
        // 20000 blanks join "1 99.2" on the second line, which is refused as too long; 0 and 2
        // remain.
        QTest::newRow("line too long")
            << QByteArray("0 99.3\n") + QByteArray(20000, ' ') + "1 99.2\n2 99.1" << qsizetype(2)
            << "t.trace:2: skipped: line too long";
        // inf as time and nan as pressure both count as malformed.
        QTest::newRow("not finite") << QByteArray("0 99.3\ninf 99.2\n1 nan\n") << qsizetype(1)
                                    << "t.trace:2: skipped: expected seconds and kPa "
                                       "(2 malformed lines skipped in all)";
        QByteArray endless;
        // Five samples beyond kMaxSamples; only kMaxSamples are kept and one line reports it.
        for (qsizetype i = 0; i < PressureTrace::kMaxSamples + 5; ++i)
            endless += QByteArray::number(i) + " 99\n";
        QTest::newRow("more samples than kept")
            << endless << PressureTrace::kMaxSamples
            << QStringLiteral("t.trace:%1: the first %1 samples are replayed, the rest ignored")
                   .arg(PressureTrace::kMaxSamples);
    }
    void traceLimits()
    {
        QFETCH(QByteArray, text);
        QFETCH(qsizetype, samples);
        QFETCH(QString, logged);
        QCOMPARE(PressureTrace::parse(text, "t.trace").size(), samples);
        // Each row expects exactly its one line, or none.
        QCOMPARE(LogCapture::lines(), logged.isEmpty() ? QStringList() : QStringList{logged});
    }

    // A pipe that nobody writes to: opening it for reading never returns.
    void stalledReaderIsLeftBehind()
    {
        const QString fifo = addDevice("iio:device0", "bmp280") + "/in_pressure_input";
        // A FIFO in place of the value file, readable and writable by the owner only.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        {
            Recording rec;
            rec.start();
            QTest::qWait(100);
            QElapsedTimer clock;
            clock.start();
            // Stopping must return within 1 s even though a reader is blocked on the pipe.
            rec.altimeter.stopRelativeAltitudeUpdates(); // the Reset button's first step
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
            rec.start(); // and a new start does not wait either
            QTest::qWait(50);
            // The blocked readers deliver nothing.
            QVERIFY(rec.deliveries.isEmpty());
        } // the altimeter's end does not wait for its readers either
        // The test expects two "does not answer" lines in all, once the altimeter has been
        // stopped, restarted and destroyed.
        QCOMPARE(linesContaining("does not answer"), 2);
        // Let the stuck readers go: a writer that opens and closes the pipe ends their reads.
        for (int i = 0; i < 2; ++i) {
            QTest::qWait(50);
            // A non-blocking write open of a FIFO succeeds only while a reader has it open;
            // opening and closing it ends that reader's blocked open and read. Two rounds, 50 ms
            // apart, reach both readers.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    }

    void environmentTraceChecked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("pipe") << "fifo"
                              << "not a regular file";
        QTest::newRow("folder") << "dir"
                                << "not a regular file";
        QTest::newRow("missing") << "missing"
                                 << "no such file";
    }
    // A trace named through the environment gets the command line's check: refused with one
    // log line however often it is asked for, and the altimeter goes on without it.
    void environmentTraceChecked()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QString path = dir.filePath("walk.trace");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "dir")
            path = dir.path();
        qputenv("VINDEMARK_PRESSURE_TRACE", path.toUtf8());
        // A refused trace gives an empty choice, and with no IIO device the altimeter is not
        // available.
        QVERIFY(PressureTrace::chosenFile().isEmpty());
        QVERIFY(!Altimeter::isRelativeAltitudeAvailable());
        writeFile(addDevice("iio:device0", "bmp280") + "/in_pressure_input", "99.5\n");
        // Adding a device makes the altimeter available again without the trace.
        QVERIFY(Altimeter::isRelativeAltitudeAvailable());
        Recording rec;
        rec.start();
        QVERIFY(rec.waitFor(1));
        QCOMPARE(rec.deliveries.first().data->pressureKPa, 99.5);
        // Exactly one line, although the trace was asked for by chosenFile, by both availability
        // checks and by the start.
        QCOMPARE(
            LogCapture::lines(),
            QStringList{QStringLiteral("VINDEMARK_PRESSURE_TRACE=%1: %2: %1; no trace replayed")
                            .arg(path, problem)});
    }

    void traceIsChosenByOptionFirst()
    {
        // The command-line option wins over the environment value; other options are ignored, and
        // neither source gives an empty result.
        QCOMPARE(PressureTrace::chosenFile({"app", "--pressure-trace=a.trace"}, "b.trace"),
                 QStringLiteral("a.trace"));
        QCOMPARE(PressureTrace::chosenFile({"app", "--nmea=x"}, "b.trace"),
                 QStringLiteral("b.trace"));
        QVERIFY(PressureTrace::chosenFile({"app"}, QString()).isEmpty());
    }

    void traceReplaysAtItsPace()
    {
        const QString path = m_root.path() + "/short.trace";
        // Times start at 10 s, so replay is relative to the first sample: three samples 50 ms
        // apart take at least 100 ms.
        writeFile(path, "10.00 101.325\n10.05 101.313\n10.10 101.301\n");
        qputenv("VINDEMARK_PRESSURE_TRACE", path.toUtf8());
        QVERIFY(Altimeter::isRelativeAltitudeAvailable()); // no IIO device needed
        Recording rec;
        QElapsedTimer clock;
        clock.start();
        rec.start();
        QVERIFY(rec.waitFor(3));
        QVERIFY(clock.elapsed() >= 100);
        QCOMPARE(rec.deliveries[0].data->pressureKPa, 101.325);
        // 101.325 to 101.301 kPa is 24 Pa, about 2 m, following the 12 Pa per metre row above.
        QVERIFY(qAbs(rec.deliveries[2].data->relativeAltitudeMeters - 2.0) < 0.1);
        QTest::qWait(50);
        // After the last sample nothing more is delivered, and the last value stays.
        QCOMPARE(rec.deliveries.size(), 3); // the trace ends, the value stays
    }

    void shippedTraceReadsCleanly()
    {
        QString error;
        // VINDEMARK_SOURCE_DIR comes from the build; load returns nothing and fills error on
        // failure.
        const auto samples =
            PressureTrace::load(VINDEMARK_SOURCE_DIR "/resources/traces/trento-walk.trace", &error);
        QVERIFY2(samples, qPrintable(error));
        QCOMPARE(samples->size(), 120);
        QVERIFY(LogCapture::lines().isEmpty());
        const double climbed =
            Altimeter::relativeAltitude(samples->first().kPa, samples->last().kPa);
        // The shipped walk must parse without a log line and climb between 5 and 9 m from its
        // first to its last sample.
        QVERIFY2(climbed > 5 && climbed < 9, qPrintable(QString::number(climbed)));
    }

private:
    // Creates the device folder and writes its name file with a trailing newline, as the IIO name
    // file has; the channel files are left to the caller.
    QString addDevice(const QString &dir, const QByteArray &name)
    {
        const QString folder = m_root.path() + '/' + dir;
        QDir().mkpath(folder);
        writeFile(folder + "/name", name + '\n');
        return folder;
    }

    // One temporary folder for the whole test object, emptied in init before each test.
    QTemporaryDir m_root;
    std::unique_ptr<LogCapture> m_log;
};

// Needs only a QCoreApplication: the event loop for polls and deliveries, no widgets.
QTEST_GUILESS_MAIN(TestAltimeter)
#include "tst_altimeter.moc"
