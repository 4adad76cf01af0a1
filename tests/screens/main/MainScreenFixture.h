#pragma once

#include "AppDelegate.h"
#include "TestHome.h"
#include "screens/main/ArcDialView.h"
#include "screens/main/ViewController.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/CountingLabel.h"
#include "platform/FetchRequest.h"
#include "platform/Localization.h"
#include "platform/LocationManager.h"
#include "platform/ManagedObjectContext.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QPainter>
#include <QtTest>
#include <memory>

// A location manager without a position source: the test hands it fixes and statuses.
class FakeLocationManager : public platform::LocationManager
{
public:
    FakeLocationManager() : platform::LocationManager(nullptr, nullptr) {}
    int authorizationStatus() const override { return AuthorizedWhenInUse; }
    void requestWhenInUseAuthorization() override {}
    void startUpdatingLocation() override {}
    void stopUpdatingLocation() override {}
    using platform::LocationManager::deliverAuthorizationStatus;
    using platform::LocationManager::deliverLocations;
};

inline platform::Location fixAt(const QDateTime &time, double altitude = 0, double horizontal = 10,
                                double vertical = 10)
{
    platform::Location fix;
    fix.coordinate = QGeoCoordinate(46.07, 11.12);
    fix.altitude = altitude;
    fix.horizontalAccuracy = horizontal;
    fix.verticalAccuracy = vertical;
    fix.timestamp = time;
    return fix;
}

// One test program's app: its own home, the app's delegate and translations, and no
// weather service or position source reaching outside.
class MainScreenApp
{
public:
    MainScreenApp()
    {
        qputenv("VINDEMARK_NMEA_SOURCE", m_home.path("no-track.nmea").toUtf8());
        for (const char *host : {"VINDEMARK_OWM_HOST", "VINDEMARK_YAHOO_HOST", "VINDEMARK_WWO_HOST",
                                 "VINDEMARK_GEOCODER_HOST"})
            qputenv(host, "127.0.0.1:9");
        m_application = std::make_unique<platform::Application>(std::make_unique<AppDelegate>());
        platform::Localization::install(QLocale(QLocale::English));
    }
    static AppDelegate &delegate() { return *AppDelegate::shared(); }
    // Fresh settings and screen for the next case.
    void reset(const QString &screenOption = QStringLiteral("--screen=375x667"),
               bool barometer = false)
    {
        delegate().currentSettings() = SettingsItem();
        platform::Screen::main() = platform::Screen();
        platform::Screen::configure({QStringLiteral("app"), screenOption});
        if (barometer)
            qputenv("VINDEMARK_PRESSURE_TRACE",
                    VINDEMARK_SOURCE_DIR "/resources/traces/trento-walk.trace");
        else
            qunsetenv("VINDEMARK_PRESSURE_TRACE");
    }
    QString homePath(const char *sub) const { return m_home.path(sub); }
    static qint64 rows(const char *entity)
    {
        return delegate()
            .managedObjectContext()
            ->count(platform::FetchRequest(QString::fromLatin1(entity)))
            .value_or(-1);
    }

private:
    TestHome m_home;
    std::unique_ptr<platform::Application> m_application;
};

// The main screen shown in a window of the screen's size, with a fake location manager.
struct ShownMainScreen
{
    ShownMainScreen()
        : window(platform::Screen::main().bounds()), location(new FakeLocationManager),
          screen(new ViewController(nullptr, location))
    {
        window.setRootViewController(screen);
        window.show();
        // The first paint starts the position and the weather services.
        window.grab();
        QCoreApplication::processEvents();
    }
    // Lets counts, springs and needle sweeps arrive at once.
    void finishAnimations()
    {
        for (auto *animation : window.findChildren<QAbstractAnimation *>())
            if (animation->state() == QAbstractAnimation::Running)
                animation->setCurrentTime(animation->totalDuration());
        for (auto *label : window.findChildren<platform::CountingLabel *>())
            label->setProgress(1);
        if (ArcDialView *gauge = screen->graphPressure()) {
            gauge->setValue(gauge->value(), false);
            gauge->setValueSea(gauge->valueSea(), false);
        }
        QCoreApplication::processEvents();
    }
    // The window drawn at twice its size, as a phone's screen shows it.
    QImage render()
    {
        QImage image(window.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::black);
        QPainter painter(&image);
        window.render(&painter);
        return image;
    }
    platform::Window window;
    FakeLocationManager *location;
    ViewController *screen;
};
