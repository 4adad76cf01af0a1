// The barometer: relative-altitude updates and the one-second refresh while they run.
#include "ViewController.h"

#include "platform/Altimeter.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

#include <QPointer>

namespace {
constexpr int kRefreshMs = 1000;
} // namespace

bool ViewController::sensorIsAvailable()
{
    return platform::Altimeter::isRelativeAltitudeAvailable();
}

void ViewController::startUpdatingAltimeter()
{
    if (m_altimeter)
        return;
    m_updateTimer = platform::Timer::scheduled(this, kRefreshMs, true, [this] { updateUI(); });
    m_updateTimer->setObjectName(QStringLiteral("updateTimer"));
    m_altimeter = new platform::Altimeter(this);
    QPointer<ViewController> self(this);
    m_altimeter->startRelativeAltitudeUpdates(
        [self](std::optional<platform::AltitudeData> data, const QString &) {
            if (!self)
                return;
            if (data) {
                self->setSample(data->pressureKPa, data->relativeAltitudeMeters);
                return;
            }
            // A delivery without data (a read error, the device gone) has been logged by
            // the altimeter, once per fault. The last good sample stays on screen, but the
            // history gets no row until samples come again.
            self->m_barometerFailing = true;
        });
}

void ViewController::stopUpdatingAltimeter()
{
    // The next start counts from 0 again; with no sample ever taken there is still nothing.
    if (m_currentRelativeAltitude)
        m_currentRelativeAltitude = AltitudeItem(0, platform::Clock::now());
    delete m_updateTimer.data();
    if (m_altimeter) {
        m_altimeter->stopRelativeAltitudeUpdates();
        delete m_altimeter;
        m_altimeter = nullptr;
    }
}

void ViewController::restartAltimeter()
{
    stopUpdatingAltimeter();
    startUpdatingAltimeter();
    updateUI();
}

void ViewController::setSample(double pressureKPa, double relativeAltitudeMeters)
{
    m_barometerFailing = false;
    m_currentPressure = PressureItem(pressureKPa, platform::Clock::now());
    m_currentRelativeAltitude = AltitudeItem(relativeAltitudeMeters, platform::Clock::now());
}
