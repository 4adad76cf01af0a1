/*
 * Tests the today widget's controller: its title and placeholder, the pressure text in the unit
 * saved in the app group's preferences, how it ignores deliveries without a usable pressure, and
 * redraws after the unit changes. It also tests its margins, its answer to update requests, and
 * taps and drags on the control that opens the app. initTestCase points the sensor root at an
 * empty folder, the position source at an empty recording and the weather host at a closed local
 * port, so no real sensor or network is used. A URL handler records the addresses the controller
 * asks the desktop to open. Each test starts from a wiped home.
 */
#include "TestHome.h"
#include "TodayViewController.h"

#include "platform/BuildSettings.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/TodayView.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

using platform::AltitudeData;

namespace {

// The same preferences suite the widget reads, named by the APP_GROUP build setting.
platform::Preferences appGroup()
{
    return platform::Preferences::suite(platform::BuildSettings::value(u"APP_GROUP"));
}

// No value removes the key, which makes the widget fall back on mBar; synchronize() writes the
// change to the file that the controller's watcher follows.
void saveUnit(std::optional<int> unit)
{
    platform::Preferences group = appGroup();
    if (unit)
        group.setInteger("pressureUnit", *unit);
    else
        group.remove("pressureUnit");
    QVERIFY(group.synchronize());
}

PressureItem reading(double kPa)
{
    return PressureItem(kPa, QDateTime::currentDateTime());
}

// Sees the URLs the desktop is asked to open.
class UrlReceiver : public QObject
{
    Q_OBJECT
public slots:
    // Called by QDesktopServices through the slot name "open" registered in initTestCase.
    void open(const QUrl &url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

// A mouse event at a fixed place on the screen, wherever the target is by now.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    // The local position is worked out again from the fixed screen point for each event, so it
    // stays right while the view moves under the drag.
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestTodayViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // No barometer, no trace: the widget falls back on the forecast, which never gets a
        // fix from an empty recording and so never reaches a server.
        QDir().mkpath(m_dir.filePath("iio"));
        // An empty folder as the sensor root: no barometer is found.
        qputenv("VINDEMARK_IIO_ROOT", m_dir.filePath("iio").toUtf8());
        QFile nmea(m_dir.filePath("empty.nmea"));
        QVERIFY(nmea.open(QIODevice::WriteOnly));
        qputenv("VINDEMARK_NMEA_SOURCE", nmea.fileName().toUtf8());
        // Port 9 on loopback, so no weather request leaves the machine.
        qputenv("VINDEMARK_OWM_HOST", "127.0.0.1:9");
        // Unset so that a trace left in the environment cannot give the controller a barometer.
        qunsetenv("VINDEMARK_PRESSURE_TRACE");
        platform::Localization::install(QLocale(QLocale::English));
        // Addresses with this scheme go to m_urls instead of being opened on the desktop.
        QDesktopServices::setUrlHandler("velvinda", &m_urls, "open");
    }
    void init()
    {
        // Wiped for each test, so a unit saved by one test does not leak into the next.
        m_home.wipe();
        m_urls.urls.clear();
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("velvinda"); }

    void showsTitleAndPlaceholderUntilFirstReading()
    {
        TodayViewController controller;
        controller.loadViewIfNeeded();
        // The title comes from the English localization installed in initTestCase.
        QCOMPARE(controller.txtPressure()->text(), QStringLiteral("Absolute pressure"));
        QCOMPARE(controller.valuePressure()->text(), QStringLiteral("-- -"));

        // A preferences notice before the first reading, announced and real.
        controller.userDefaultsDidChange();
        // Neither notice changes the placeholder: without a reading, updateUI returns early; the
        // wait gives the watcher time to deliver.
        saveUnit(0);
        QTest::qWait(50);
        QCOMPARE(controller.valuePressure()->text(), QStringLiteral("-- -"));
    }

    void showsReadingInTheSavedUnit_data()
    {
        QTest::addColumn<std::optional<int>>("unit");
        QTest::addColumn<double>("kPa");
        QTest::addColumn<QString>("text");
        // Without a key the unit is mBar: 101.325 kPa gives "1013.25 mBar ", with two decimals and
        // a trailing space.
        QTest::newRow("no unit key: mBar") << std::optional<int>() << 101.325 << "1013.25 mBar ";
        QTest::newRow("kPa") << std::optional<int>(0) << 100.5 << "100.50 kPa ";
        QTest::newRow("unknown code 9: kPa") << std::optional<int>(9) << 100.5 << "100.50 kPa ";
        QTest::newRow("negative code: kPa") << std::optional<int>(-1) << 100.5 << "100.50 kPa ";
        // 101.325 kPa is one atmosphere, so the text is "1.00 atm ".
        QTest::newRow("atm, two decimals") << std::optional<int>(5) << 101.325 << "1.00 atm ";
        QTest::newRow("inHG") << std::optional<int>(2) << 101.325 << "29.92 inHG ";
        QTest::newRow("hPa") << std::optional<int>(4) << 99.0 << "990.00 hPa ";
    }
    void showsReadingInTheSavedUnit()
    {
        QFETCH(std::optional<int>, unit);
        QFETCH(double, kPa);
        QFETCH(QString, text);
        saveUnit(unit);
        TodayViewController controller;
        controller.loadViewIfNeeded();
        // Fed directly, as if the forecast had answered, so no service is needed.
        controller.forcastReturnedBarometerReading(reading(kPa));
        QCOMPARE(controller.valuePressure()->text(), text);
    }

    // A delivery without a usable pressure never shows as a plausible-looking 0.00.
    void keepsPlaceholderOrLastValueWithoutPressure_data()
    {
        QTest::addColumn<QList<double>>("deliveries"); // kPa; -1: sensor error
        QTest::addColumn<QString>("text");
        QTest::newRow("sensor error first") << QList<double>{-1} << "-- -";
        QTest::newRow("forecast without pressure first") << QList<double>{0} << "-- -";
        QTest::newRow("sensor error after a sample") << QList<double>{99.5, -1} << "995.00 mBar ";
        QTest::newRow("forecast without pressure after one")
            << QList<double>{99.5, 0} << "995.00 mBar ";
        QTest::newRow("not a number") << QList<double>{99.5, qQNaN()} << "995.00 mBar ";
    }
    void keepsPlaceholderOrLastValueWithoutPressure()
    {
        QFETCH(QList<double>, deliveries);
        QFETCH(QString, text);
        TodayViewController controller;
        controller.loadViewIfNeeded();
        for (double kPa : deliveries) {
            // -1 becomes an altimeter error with no data, 99.5 becomes altimeter data, and
            // anything else, 0 or NaN, becomes a forecast reading.
            if (kPa < 0)
                controller.altimeterDidDeliver(std::nullopt, "Cannot read in_pressure_input");
            else if (kPa == 99.5)
                controller.altimeterDidDeliver(AltitudeData{kPa, 0}, QString());
            else
                controller.forcastReturnedBarometerReading(reading(kPa));
        }
        // A rejected delivery keeps the earlier 99.5 kPa, shown as "995.00 mBar ", or the
        // placeholder if nothing came before.
        QCOMPARE(controller.valuePressure()->text(), text);
    }

    void followsTheAppsUnitThroughTheFolderWatch()
    {
        TodayViewController controller;
        controller.loadViewIfNeeded();
        controller.forcastReturnedBarometerReading(reading(100.5));
        QCOMPARE(controller.valuePressure()->text(), QStringLiteral("1005.00 mBar "));
        saveUnit(0);
        // The watcher notices the saved file asynchronously, hence QTRY.
        QTRY_COMPARE(controller.valuePressure()->text(), QStringLiteral("100.50 kPa "));
        saveUnit(6);
        // Code 6 is psi: 100.5 kPa gives "14.58 psi ".
        QTRY_COMPARE(controller.valuePressure()->text(), QStringLiteral("14.58 psi "));
    }

    void readsTheBarometerWhenOneIsThere()
    {
        QFile trace(m_dir.filePath("one.trace"));
        QVERIFY(trace.open(QIODevice::WriteOnly));
        // A comment line, then one sample: time 0 and 101.325 kPa.
        trace.write("# one sample\n0 101.325\n");
        trace.close();
        // Must be set before loadViewIfNeeded, which chooses between the barometer and the
        // forecast.
        qputenv("VINDEMARK_PRESSURE_TRACE", trace.fileName().toUtf8());
        TodayViewController controller;
        controller.loadViewIfNeeded();
        // Unset once the view has loaded, so later tests get no barometer.
        qunsetenv("VINDEMARK_PRESSURE_TRACE");
        QTRY_COMPARE(controller.valuePressure()->text(), QStringLiteral("1013.25 mBar "));
    }

    void replacesOnlyTopAndBottomMargins()
    {
        TodayViewController controller;
        // Proposed: top 5, left 20, bottom 30, right 8.
        const QMargins given =
            controller.widgetMarginInsetsForProposedMarginInsets(QMargins(20, 5, 8, 30));
        // Left and right are kept; top and bottom both become 10.
        QCOMPARE(given, QMargins(20, 10, 8, 10));
    }

    void answersAnUpdateRequestOnceAtOnce()
    {
        TodayViewController controller;
        QList<platform::WidgetUpdateResult> results;
        controller.widgetPerformUpdateWithCompletionHandler(
            [&](platform::WidgetUpdateResult result) { results.append(result); });
        // The handler runs before the call returns, with NewData.
        QCOMPARE(results,
                 QList<platform::WidgetUpdateResult>{platform::WidgetUpdateResult::NewData});
        QCoreApplication::processEvents();
        // Running the event loop brings no second call.
        QCOMPARE(results.size(), 1);
    }

    void tapOpensTheAppsScheme()
    {
        platform::TodayView view;
        auto *controller = new TodayViewController;
        view.setWidgetController(controller);
        QTest::mouseClick(controller->goToAppControl(), Qt::LeftButton);
        // One click gives one URL: the app's scheme followed by "://".
        QCOMPARE(m_urls.urls.size(), 1);
        QCOMPARE(m_urls.urls.first().toString(), QStringLiteral("velvinda://"));
    }

    void dragPlacesTheViewWithoutOpeningTheApp()
    {
        platform::TodayView view;
        auto *controller = new TodayViewController;
        view.setWidgetController(controller);
        const QPoint before = view.pos();
        QWidget *control = controller->goToAppControl();
        // The drag starts 20 pixels into the control and moves 30 pixels, then on to 60 across and
        // 25 down.
        const QPoint start = control->mapToGlobal(QPoint(20, 20));
        sendMouse(control, QEvent::MouseButtonPress, start, Qt::LeftButton);
        sendMouse(control, QEvent::MouseMove, start + QPoint(30, 0), Qt::LeftButton);
        sendMouse(control, QEvent::MouseMove, start + QPoint(60, 25), Qt::LeftButton);
        sendMouse(control, QEvent::MouseButtonRelease, start + QPoint(60, 25), Qt::NoButton);
        // The view moves by the whole drag and opens nothing.
        QCOMPARE(view.pos(), before + QPoint(60, 25));
        QVERIFY(m_urls.urls.isEmpty());

        // The next short tap still opens the app.
        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(m_urls.urls.size(), 1);
    }

    void hostAppliesTheControllersMargins()
    {
        platform::TodayView view;
        auto *controller = new TodayViewController;
        view.setWidgetController(controller);
        // The controller sits at the top margin of 10 with 16 on the left; the view adds 16 on
        // each side and 10 above and below.
        QCOMPARE(controller->geometry().topLeft(), QPoint(16, 10));
        QCOMPARE(view.size(), controller->size() + QSize(32, 20));
    }

    void screenshot()
    {
        // With no unit key, the first pictures show mBar.
        saveUnit(std::nullopt);
        const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", ".");
        platform::TodayView view;
        auto *controller = new TodayViewController;
        view.setWidgetController(controller);
        QVERIFY(view.grab().save(folder + "/TodayViewController-placeholder.png"));
        controller->forcastReturnedBarometerReading(reading(101.325));
        QVERIFY(view.grab().save(folder + "/TodayViewController.png"));
        // Code 3 is mmHG: 101.325 kPa gives "760.00 mmHG ".
        saveUnit(3);
        QTRY_COMPARE(controller->valuePressure()->text(), QStringLiteral("760.00 mmHG "));
        QVERIFY(view.grab().save(folder + "/TodayViewController-mmHG.png"));

        // Italian is installed only while the view is built; its texts are set then and stay
        // Italian after English is restored.
        platform::Localization::install(QLocale(QLocale::Italian));
        platform::TodayView italian;
        auto *italianController = new TodayViewController;
        italian.setWidgetController(italianController);
        platform::Localization::install(QLocale(QLocale::English));
        QCOMPARE(italianController->txtPressure()->text(), QStringLiteral("Pressione assoluta"));
        QCOMPARE(italianController->goToAppControl()->accessibleName(),
                 QStringLiteral("Apri Vindemark"));
        italianController->forcastReturnedBarometerReading(reading(101.325));
        QVERIFY(italian.grab().save(folder + "/TodayViewController-it.png"));
    }

private:
    TestHome m_home;
    // Holds the empty sensor root, the empty recording and the trace files.
    QTemporaryDir m_dir;
    UrlReceiver m_urls;
};

QTEST_MAIN(TestTodayViewController)
#include "tst_todayviewcontroller.moc"
