/*
 * Shares one position source among holders and tracks whether it answers. Positions and errors
 * both pass through heard, which stops the silence timer and clears silence; hold starts the
 * source and arms that timer for the first holder, and letGo stops both after the last. An access
 * error stops the source for good and drops every holder.
 */
#include "SharedPositionSource.h"

#include "Log.h"
#include "PositionSourceChooser.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

namespace platform {

std::shared_ptr<SharedPositionSource> SharedPositionSource::chosen()
{
    // Location managers live on the main thread, and so does this.
    static std::weak_ptr<SharedPositionSource> current;
    // The weak pointer lets the source be destroyed once the last shared pointer goes, and a later
    // call then creates a fresh one.
    std::shared_ptr<SharedPositionSource> shared = current.lock();
    if (!shared) {
        shared = std::make_shared<SharedPositionSource>(PositionSourceChooser::create(nullptr));
        current = shared;
    }
    return shared;
}

SharedPositionSource::SharedPositionSource(QGeoPositionInfoSource *source) : m_source(source)
{
    m_silenceTimer.setSingleShot(true);
    connect(&m_silenceTimer, &QTimer::timeout, this, &SharedPositionSource::silenceLimitPassed);
    if (!m_source)
        return;
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo &info) {
                heard();
                emit positionUpdated(info);
            });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) { onError(error); });
}

SharedPositionSource::~SharedPositionSource() = default;

bool SharedPositionSource::hold(const void *holder)
{
    if (!m_source || m_denied)
        return false;
    // Holders form a set, so a second hold by the same holder neither restarts the source nor
    // needs a second letGo.
    const bool first = m_holders.isEmpty();
    m_holders.insert(holder);
    if (first) {
        m_source->startUpdates();
        // Silence is judged once: a source found silent stays so until it answers.
        if (!m_heard && !m_silent && !m_denied)
            m_silenceTimer.start(m_silenceLimit);
    }
    return !m_denied;
}

void SharedPositionSource::letGo(const void *holder)
{
    // Does nothing for an unknown holder or while others still hold; stopUpdates is skipped once
    // denied, since onError has already stopped the source.
    if (!m_holders.remove(holder) || !m_holders.isEmpty())
        return;
    m_silenceTimer.stop();
    if (m_source && !m_denied)
        m_source->stopUpdates();
}

void SharedPositionSource::onError(int error)
{
    heard();
    // Any error counts as an answer; only an access error changes state, and other errors are just
    // logged.
    if (error != QGeoPositionInfoSource::AccessError) {
        Log::line(QStringLiteral("Position source error %1").arg(error));
        return;
    }
    if (m_denied)
        return;
    Log::line(QStringLiteral("The location service refused access"));
    m_denied = true;
    m_source->stopUpdates();
    // Stopped for good: the managers let go of it as they hear of the refusal.
    m_holders.clear();
    emit accessDenied();
}

void SharedPositionSource::heard()
{
    m_heard = true;
    m_silenceTimer.stop();
    if (!m_silent)
        return;
    m_silent = false;
    emit silenceChanged(false);
}

void SharedPositionSource::silenceLimitPassed()
{
    m_silent = true;
    Log::line(QStringLiteral("The position source has given nothing in %1 s: no position "
                             "until it does")
                  .arg(m_silenceLimit.count() / 1000.0));
    emit silenceChanged(true);
}

} // namespace platform
