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

private:
    QString path(const char *sub) const { return m_home.filePath(QLatin1String(sub)); }

    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestWidgetProcess)
#include "tst_widgetprocess.moc"
