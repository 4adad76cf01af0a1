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
            // A delivery without data counts as 0 kPa and 0 m.
            const platform::AltitudeData sample = data.value_or(platform::AltitudeData{});
            self->setSample(sample.pressureKPa, sample.relativeAltitudeMeters);
        });
}

void ViewController::stopUpdatingAltimeter()
{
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
    m_currentPressure = PressureItem(pressureKPa, platform::Clock::now());
    m_currentRelativeAltitude = AltitudeItem(relativeAltitudeMeters, platform::Clock::now());
}
