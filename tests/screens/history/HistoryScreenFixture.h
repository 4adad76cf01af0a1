#pragma once

#include "HistoryRows.h"

#include "screens/history/FittedText.h"
#include "screens/history/GraphViewController.h"

#include "AppDelegate.h"
#include "TestHome.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/LocationManager.h"
#include "platform/ManagedObjectContext.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QtTest>
#include <ctime>
#include <memory>

namespace HistoryScreenTimes {
inline const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0, 30));
inline const QDateTime kEnd(QDate(2026, 12, 14), QTime(12, 0));
inline const QDateTime kStart(QDate(2026, 12, 14), QTime(0, 0));
} // namespace HistoryScreenTimes

// A location manager whose status the test sets, as a position source reports it.
class StatusOnlyManager : public platform::LocationManager
{
public:
    explicit StatusOnlyManager(QObject *parent) : platform::LocationManager(nullptr, parent) {}
    void setStatus(int status) { deliverAuthorizationStatus(status); }
};

// Stands in for the main screen at the root of the window: records the history writes it is
// asked for and, like the main screen, writes a fresh absolute-pressure row.
class RootStandIn : public platform::ScreenController
{
    Q_OBJECT
public:
    Q_INVOKABLE void saveAppPressureData()
    {
        calls << "saveAppPressureData";
        AppDelegate *delegate = AppDelegate::shared();
        HistoryRows::insert(delegate->managedObjectContext(), "PressureAbsolute",
                            platform::Clock::now(), 96.5);
        delegate->managedObjectContext()->save();
    }
    Q_INVOKABLE void saveAppAltitudeData() { calls << "saveAppAltitudeData"; }
    QStringList calls;
};

// The app, its store in a home of its own, and a window whose root stands in for the main
// screen, at a fixed time; the history screen opened on it or presented over it.
class HistoryScreenFixture
{
protected:
    static void setUpCase()
    {
        qputenv("TZ", "Europe/Rome");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        platform::Localization::install(QLocale(QLocale::English));
    }

    void setUp()
    {
        m_home.wipe();
        platform::Clock::setNow(HistoryScreenTimes::kNow);
        m_app = std::make_unique<platform::Application>(std::make_unique<AppDelegate>());
        makeWindow(QSize(375, 667));
    }

    void tearDown()
    {
        delete m_screen.data();
        m_app.reset(); // takes the window with it
        platform::Clock::reset();
    }

    AppDelegate *delegate() { return static_cast<AppDelegate *>(m_app->delegate()); }

    void makeWindow(const QSize &size)
    {
        delete m_window.data();
        m_window = new platform::Window(QRectF(QPointF(0, 0), size));
        m_root = new RootStandIn;
        m_window->setRootViewController(m_root);
        m_app->setKeyWindow(m_window);
    }

    // The screen in the window, loaded and charted, without being presented.
    GraphViewController *openScreen()
    {
        m_screen = new GraphViewController(m_window);
        m_screen->loadViewIfNeeded();
        m_screen->createGraphsPressureWithAnimation(false);
        m_screen->createGraphsAltitudeWithAnimation(false);
        return m_screen;
    }

    // The screen presented over the root, as the main screen opens it, in the active window.
    void presentScreen()
    {
        m_window->show();
        QApplication::setActiveWindow(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_screen = new GraphViewController;
        m_root->presentViewController(new platform::NavigationController(m_screen), false);
        QTRY_VERIFY(m_screen->chartPressure() || m_screen->noLabelPressure()->isVisible());
    }

    void insert(const QString &entity, const QDateTime &date, double value = 1)
    {
        HistoryRows::insert(delegate()->managedObjectContext(), entity, date, value);
        QVERIFY(delegate()->managedObjectContext()->save());
    }

    qint64 storeCount(const QString &entity)
    {
        return delegate()
            ->managedObjectContext()
            ->count(platform::FetchRequest(entity))
            .value_or(-1);
    }

    // A real key press on the widget that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }

    void saveScreenshot(const QString &name)
    {
        const qreal scale = 2;
        QImage image(m_window->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        m_window->render(&image);
        const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
        QDir().mkpath(folder);
        QVERIFY(image.save(QDir(folder).filePath(name + ".png")));
    }

    TestHome m_home;
    std::unique_ptr<platform::Application> m_app;
    QPointer<platform::Window> m_window;
    QPointer<RootStandIn> m_root;
    QPointer<GraphViewController> m_screen;
};
