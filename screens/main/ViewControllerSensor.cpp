// The barometer: relative-altitude updates and the one-second refresh while they run.
#include "ViewController.h"

#include "platform/Clock.h"
#include "platform/Timer.h"

#include <QTimer>

bool ViewController::sensorIsAvailable()
{
    return false;
}

void ViewController::startUpdatingAltimeter()
{
    if (!m_updateTimer) {
        m_updateTimer = platform::Timer::scheduled(this, 1000, true, [this] { updateUI(); });
        m_updateTimer->setObjectName(QStringLiteral("updateTimer"));
    }
}

void ViewController::stopUpdatingAltimeter()
{
    m_currentRelativeAltitude = AltitudeItem(0, platform::Clock::now());
    delete m_updateTimer.data();
}

void ViewController::restartAltimeter()
{
    stopUpdatingAltimeter();
    startUpdatingAltimeter();
    updateUI();
}

void ViewController::setSample(double pressureKPa, double relativeAltitudeMeters)
{
    m_currentPressure = PressureItem(pressureKPa, platform::Clock::now());
    m_currentRelativeAltitude = AltitudeItem(relativeAltitudeMeters, platform::Clock::now());
}
