#pragma once

#include "NmeaFeed.h"

#include <QByteArray>
#include <QString>
#include <chrono>

class QTcpSocket;
class QTimer;

namespace platform {

// NMEA from a TCP feed: either a plain stream of sentences, or gpsd, recognised by the
// version report it greets every client with ({"class":"VERSION",...}). gpsd sends nothing
// more until asked, so the feed asks it for NMEA (?WATCH={"enable":true,"nmea":true}) and
// passes on only the sentences, not gpsd's own JSON reports.
// A feed that cannot be reached, fails or closes is tried again, after a delay that doubles
// from the first retry up to the longest; the loss is logged once, and so is the feed's
// answer when it comes back. A feed started after the app is taken as soon as it answers.
class NmeaSocketFeed : public NmeaFeed
{
    Q_OBJECT
public:
    // The command that makes gpsd send NMEA sentences.
    static const QByteArray kWatchCommand;
    // Lines longer than this are no NMEA sentence (at most 82 bytes) and are dropped.
    static constexpr qsizetype kMaxLineBytes = 4096;
    static constexpr std::chrono::milliseconds kFirstRetry{1000};
    static constexpr std::chrono::milliseconds kLongestRetry{30000};

    NmeaSocketFeed(const QString &host, quint16 port, QObject *parent = nullptr);
    // Tests shorten the delays.
    void setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest);

private:
    enum class Peer
    {
        Unknown,
        PlainNmea,
        Gpsd
    };

    void connectToFeed();
    void lose(const QString &why);
    void readSocket();
    void takeLine(const QByteArray &line);

    QTcpSocket *m_socket = nullptr;
    QTimer *m_retry = nullptr;
    QString m_host;
    quint16 m_port = 0;
    QString m_address;
    Peer m_peer = Peer::Unknown;
    QByteArray m_line;
    std::chrono::milliseconds m_firstRetry = kFirstRetry;
    std::chrono::milliseconds m_longestRetry = kLongestRetry;
    std::chrono::milliseconds m_nextRetry = kFirstRetry;
    // The loss has been logged, and the feed has not answered since.
    bool m_lost = false;
};

} // namespace platform
