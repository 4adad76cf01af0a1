#include "ReadingSources.h"

#include "AppDelegate.h"
#include "UnitCodes.h"

#include "platform/Application.h"
#include "platform/BuildSettings.h"
#include "platform/LocationManager.h"

#include <QWidget>

namespace {

// Every location manager of the app lives under its window (the main screen's, and the
// weather services' that the main screen owns); one that is authorized has a source
// that runs.
bool positionSourceRuns()
{
    const platform::Application *app = platform::Application::shared();
    const QWidget *window = app ? app->keyWindow() : nullptr;
    if (!window)
        return false;
    const auto managers = window->findChildren<platform::LocationManager *>();
    for (const platform::LocationManager *manager : managers) {
        const int status = manager->authorizationStatus();
        if (status == platform::LocationManager::AuthorizedWhenInUse ||
            status == platform::LocationManager::AuthorizedAlways)
            return true;
    }
    return false;
}

// OpenWeatherMap serves the sea level when chosen and the forecast on a device without a
// barometer; World Weather Online only when chosen. Yahoo's service no longer answers.
bool weatherServiceHasKey(const SettingsItem &settings)
{
    using platform::BuildSettings;
    if (!BuildSettings::value(u"OWM_API_KEY").isEmpty())
        return true;
    return settings.seaServiceType == SeaServiceWorldWeatherOnline &&
           !BuildSettings::value(u"WWO_API_KEY").isEmpty();
}

} // namespace

ReadingSources ReadingSources::current()
{
    ReadingSources sources;
    AppDelegate *delegate = AppDelegate::shared();
    if (!delegate)
        return sources;
    const SettingsItem &settings = delegate->currentSettings();
    sources.barometer = delegate->altimeterIsSupoorted;
    sources.position = positionSourceRuns();
    sources.weatherKey = weatherServiceHasKey(settings);
    sources.webSeaLevel = delegate->currentPressureSeaLevelFromWeb.has_value();
    sources.typedSeaLevel = settings.manualSeaLevelPressure().has_value();
    return sources;
}
