#pragma once

#include "NmeaFeed.h"

#include <QByteArray>
#include <QString>

class QTcpSocket;

namespace platform {

// NMEA from a TCP feed: either a plain stream of sentences, or gpsd, recognised by the
// version report it greets every client with ({"class":"VERSION",...}). gpsd sends nothing
// more until asked, so the feed asks it for NMEA (?WATCH={"enable":true,"nmea":true}) and
// passes on only the sentences, not gpsd's own JSON reports.
class NmeaSocketFeed : public NmeaFeed
{
    Q_OBJECT
public:
    // The command that makes gpsd send NMEA sentences.
    static const QByteArray kWatchCommand;
    // Lines longer than this are no NMEA sentence (at most 82 bytes) and are dropped.
    static constexpr qsizetype kMaxLineBytes = 4096;

    NmeaSocketFeed(const QString &host, quint16 port, QObject *parent = nullptr);

private:
    enum class Peer
    {
        Unknown,
        PlainNmea,
        Gpsd
    };

    void readSocket();
    void takeLine(const QByteArray &line);

    QTcpSocket *m_socket = nullptr;
    QString m_address;
    Peer m_peer = Peer::Unknown;
    QByteArray m_line;
    bool m_errorLogged = false;
};

} // namespace platform
