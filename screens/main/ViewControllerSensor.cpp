// The barometer: relative-altitude updates and the one-second refresh while they run.
#include "ViewController.h"

#include "platform/Altimeter.h"
#include "platform/Clock.h"
#include "platform/Label.h"
#include "platform/Localization.h"
#include "platform/Timer.h"

#include <QPointer>

namespace {
constexpr int kRefreshMs = 1000;
// How far a sample may come early or late against the refresh period.
constexpr int kSampleSlackMs = 250;

// The pressure source line: the barometer, or while it fails a word that the value shown
// is no longer current.
void showBarometerState(platform::Label *sourceLabel, bool failing)
{
    if (!sourceLabel)
        return;
    sourceLabel->setText(platform::Localization::localized(failing ? "txtBarometerNotResponding"
                                                                   : "txtPressureSourceDevice"));
}
} // namespace

bool ViewController::sensorIsAvailable()
{
    return platform::Altimeter::isRelativeAltitudeAvailable();
}

void ViewController::startUpdatingAltimeter()
{
    if (m_altimeter)
        return;
    m_lastRefresh.invalidate();
    m_updateTimer = platform::Timer::scheduled(this, kRefreshMs, true, [this] {
        m_updateTimer->setInterval(kRefreshMs); // no sample for a while: refresh by the clock
        m_lastRefresh.start();
        updateUI();
    });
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
            // the altimeter, once per kind of fault. The last good sample stays on screen,
            // marked as no longer current, and the history gets no row until samples come
            // again.
            if (!self->m_barometerFailing) {
                self->m_barometerFailing = true;
                showBarometerState(self->m_pressureSourceLabel, true);
                self->updateSeaLevelUI(); // the line shows wherever it may be hidden
            }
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
    if (m_barometerFailing) {
        m_barometerFailing = false;
        showBarometerState(m_pressureSourceLabel, false);
        updateSeaLevelUI();
    }
    m_currentPressure = PressureItem(pressureKPa, platform::Clock::now());
    m_currentRelativeAltitude = AltitudeItem(relativeAltitudeMeters, platform::Clock::now());
    refreshOnSample();
}

void ViewController::refreshOnSample()
{
    // The once-a-second refresh rides on the sample's own wake-up, so the main thread is not
    // woken again a moment later for it: a sample refreshes when the last refresh is about a
    // period old, and puts the timer's next tick beyond the next sample. The timer ticks only
    // when samples stop coming (or come less often than once a second).
    if (!m_updateTimer)
        return;
    m_updateTimer->start(kRefreshMs + kSampleSlackMs);
    if (m_lastRefresh.isValid() && m_lastRefresh.elapsed() < kRefreshMs - kSampleSlackMs)
        return;
    m_lastRefresh.start();
    updateUI();
}
