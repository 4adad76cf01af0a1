// What the main screen does each time it is about to appear: it applies unit changes made
// in the settings, chooses the sea-level reference again, shows or hides the sea-level
// display and follows a change of sea-level service.
#include "ViewController.h"

#include "AppDelegate.h"
#include "ArcDialView.h"
#include "DDScaleLines.h"
#include "SeaLevelService.h"

#include "platform/CountingLabel.h"
#include "platform/Screen.h"

void ViewController::updateUIAfterChangeUnit()
{
    SettingsItem &settings = AppDelegate::shared()->currentSettings();
    if (settings.altitudeUnitChanged) {
        delete m_graphAltitude;
        m_graphAltitude = nullptr;
        createGraphicAltitude();
        settings.altitudeUnitChanged = false;
    }
    if (settings.pressureUnitChanged) {
        delete m_graphPressure;
        m_graphPressure = nullptr;
        createGraphicPressure();
        settings.pressureUnitChanged = false;
    }
    if (m_graphAltitude) {
        // Both markers start from 0 and spring to their values in the refresh below.
        m_graphAltitude->setCurrentSx(0);
        m_graphAltitude->setCurrentDx(0);
    }
    updateUI();
}

void ViewController::updateSeaLevelUI()
{
    const bool shown = AppDelegate::shared()->currentSettings().showSeaLevel;
    showSeaLevelNeedle();
    m_airPressureSeaTitleLabel->setVisible(shown);
    m_airPressureSeaLabel->setVisible(shown);
    m_airPressureSeaUnitLabel->setVisible(shown);
    // On the two small phones the source line shares its place with the sea-level texts,
    // unless it says that the barometer is not responding.
    const platform::Screen &screen = platform::Screen::main();
    const qreal height = screen.bounds().height();
    if (screen.idiom() == platform::Screen::Idiom::Phone && (height == 480 || height == 568))
        m_pressureSourceLabel->setVisible(!shown || m_barometerFailing);
}

void ViewController::updateSeaServiceType()
{
    SettingsItem &settings = AppDelegate::shared()->currentSettings();
    if (!settings.seaServiceTypeChanged)
        return;
    m_airPressureSeaSource->setText(getCurrentSeaSourceText());
    if (m_seaLevelService)
        m_seaLevelService->forceUpdateWeather();
    settings.seaServiceTypeChanged = false;
}
