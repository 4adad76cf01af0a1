#include "SettingsItem.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The app and a running widget process share only the app group's preferences file: a unit
// the app's settings record saves shows in the widget, through the file and its watch.
class TestWidgetProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        for (const char *sub : {"config", "data", "runtime", "iio"})
            QVERIFY(QDir().mkpath(path(sub)));
        // This process writes where the widget reads.
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        QFile trace(path("walk.trace"));
        QVERIFY(trace.open(QIODevice::WriteOnly));
        trace.write("0 100.5\n");
    }

    void widgetRedrawsWithTheAppsNewUnit()
    {
        QProcess widget;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_RUNTIME_DIR", path("runtime"));
        env.insert("USER",
                   "vindemark-widget-test-" + QString::number(QCoreApplication::applicationPid()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "vindemark.widget.info=true");
        env.insert("VINDEMARK_IIO_ROOT", path("iio"));
        env.remove("VINDEMARK_NMEA_SOURCE");
        widget.setProcessEnvironment(env);
        widget.setProcessChannelMode(QProcess::MergedChannels);
        QString output;
        connect(&widget, &QProcess::readyRead, this,
                [&] { output += QString::fromUtf8(widget.readAll()); });
        widget.start(VINDEMARK_WIDGET_BINARY, {"--pressure-trace=" + path("walk.trace")});
        QVERIFY(widget.waitForStarted());

        QTRY_VERIFY_WITH_TIMEOUT(output.contains("value: 1005.00 mBar \n"), 10000);
        // The widget writes nothing, not even the folder of the preferences it watches.
        QVERIFY(QDir(path("config")).isEmpty());

        SettingsItem settings;
        settings.pressureUnit = PressureUnitKPa;
        QElapsedTimer sinceSave;
        sinceSave.start();
        QVERIFY(settings.saveToPreferences());
        QTRY_VERIFY_WITH_TIMEOUT(output.contains("value: 100.50 kPa \n"), 5000);
        qInfo("unit saved to widget redrawn: %lld ms", sinceSave.elapsed());

        widget.terminate();
        QVERIFY(widget.waitForFinished());
    }

    void outsideFilesReadWithinBounds_data()
    {
        QTest::addColumn<bool>("asTrace"); // else as the IIO sensor's value
        QTest::addColumn<QString>("logged");
        QTest::newRow("sensor value linked to /dev/zero") << false << "No number in";
        QTest::newRow("trace /dev/zero through the environment")
            << true << "VINDEMARK_PRESSURE_TRACE=/dev/zero: not a regular file";
    }
    // /dev/zero where a sensor's value or a trace belongs: the widget refuses it with one
    // line, shows no value, and still ends at once when asked.
    void outsideFilesReadWithinBounds()
    {
        QFETCH(bool, asTrace);
        QFETCH(QString, logged);
        QTemporaryDir iio;
        const QString device = iio.filePath("iio:device0");
        QVERIFY(QDir().mkpath(device));
        QFile name(device + "/name");
        QVERIFY(name.open(QIODevice::WriteOnly));
        name.write("bmp280\n");
        name.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_RUNTIME_DIR", path("runtime"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "vindemark.widget.info=true");
        env.insert("VINDEMARK_IIO_ROOT", asTrace ? path("iio") : iio.path());
        env.remove("VINDEMARK_NMEA_SOURCE");
        if (asTrace)
            env.insert("VINDEMARK_PRESSURE_TRACE", "/dev/zero");
        else
            QVERIFY(QFile::link("/dev/zero", device + "/in_pressure_input"));
        // No weather service reaches outside.
        env.insert("VINDEMARK_OWM_SCHEME", "http");
        env.insert("VINDEMARK_OWM_HOST", "127.0.0.1:9");
        QProcess widget;
        widget.setProcessEnvironment(env);
        widget.setProcessChannelMode(QProcess::MergedChannels);
        QString output;
        connect(&widget, &QProcess::readyRead, this,
                [&] { output += QString::fromUtf8(widget.readAll()); });
        widget.start(VINDEMARK_WIDGET_BINARY);
        QVERIFY(widget.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(output.contains(logged), 10000);
        QTest::qWait(1500); // more polls of the same fault
        QCOMPARE(output.count(logged), 1);
        QVERIFY(!output.contains("value:"));
        QElapsedTimer clock;
        clock.start();
        widget.terminate();
        QVERIFY(widget.waitForFinished());
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

private:
    QString path(const char *sub) const { return m_home.filePath(QLatin1String(sub)); }

    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestWidgetProcess)
#include "tst_widgetprocess.moc"
