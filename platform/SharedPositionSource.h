#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <memory>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace platform {

// One position source shared by every location manager that uses it: one connection to a
// feed, one reading of a track, one log line per fault however many managers listen. It
// runs while some manager holds it started, and tells whether the source has answered: a
// source that has given neither a position nor an error within the silence limit of its
// start (a location service that is there but never delivers) counts as silent until it
// gives one.
class SharedPositionSource : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultSilenceLimit{10000};

    // The source this process chose (PositionSourceChooser::create), made at the first call
    // and shared for as long as someone holds it.
    static std::shared_ptr<SharedPositionSource> chosen();

    // Takes over `source`; nullptr: there is no source at all.
    explicit SharedPositionSource(QGeoPositionInfoSource *source);
    ~SharedPositionSource() override;

    QGeoPositionInfoSource *source() const { return m_source; }
    bool isSilent() const { return m_silent; }
    void setSilenceLimit(std::chrono::milliseconds limit) { m_silenceLimit = limit; }

    // `holder` wants the source running: started with the first holder, stopped when the
    // last lets go. False when it cannot run (no source, access refused).
    bool hold(const void *holder);
    void letGo(const void *holder);

signals:
    void positionUpdated(const QGeoPositionInfo &info);
    void accessDenied();
    void silenceChanged(bool silent);

private:
    void onError(int error);
    void heard();
    void silenceLimitPassed();

    QGeoPositionInfoSource *m_source;
    QSet<const void *> m_holders;
    bool m_denied = false;
    bool m_heard = false;
    bool m_silent = false;
    std::chrono::milliseconds m_silenceLimit = kDefaultSilenceLimit;
    QTimer m_silenceTimer;
};

} // namespace platform
