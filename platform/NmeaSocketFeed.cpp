/*
 * Holds one TCP socket and one single-shot retry timer. connectToFeed starts a connection, lose
 * aborts it and arms the timer, and the timer's timeout connects again. Incoming bytes are split
 * into lines in m_line. The first whole line of each connection decides whether the peer is gpsd,
 * which then gets the watch command and has its JSON lines filtered out, or a plain NMEA stream.
 * The lines that pass are fed on in one batch per read.
 */
#include "NmeaSocketFeed.h"

#include "Log.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace platform {

const QByteArray NmeaSocketFeed::kWatchCommand =
    QByteArrayLiteral("?WATCH={\"enable\":true,\"nmea\":true}\n");

namespace {

// gpsd's greeting, blanks aside: {"class":"VERSION",...}
bool isGpsdGreeting(QByteArray line)
{
    // Removing blanks lets a greeting spaced as {"class": "VERSION" match too.
    line.replace(' ', QByteArray()).replace('\t', QByteArray());
    return line.startsWith("{\"class\":\"VERSION\"");
}

} // namespace

NmeaSocketFeed::NmeaSocketFeed(const QString &host, quint16 port, QObject *parent)
    : NmeaFeed(parent), m_socket(new QTcpSocket(this)), m_retry(new QTimer(this)), m_host(host),
      m_port(port), m_address(QStringLiteral("%1:%2").arg(host).arg(port))
{
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &NmeaSocketFeed::connectToFeed);
    connect(m_socket, &QTcpSocket::readyRead, this, &NmeaSocketFeed::readSocket);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { lose(m_socket->errorString()); });
    connect(m_socket, &QTcpSocket::disconnected, this,
            [this] { lose(QStringLiteral("closed by the feed")); });
    connectToFeed();
}

void NmeaSocketFeed::setRetryDelays(std::chrono::milliseconds first,
                                    std::chrono::milliseconds longest)
{
    m_firstRetry = first;
    m_longestRetry = longest;
    m_nextRetry = first;
}

void NmeaSocketFeed::connectToFeed()
{
    // A new connection may reach another program (gpsd restarted as a plain feed, say).
    m_peer = Peer::Unknown;
    m_line.clear();
    m_socket->connectToHost(m_host, m_port);
}

void NmeaSocketFeed::lose(const QString &why)
{
    // An error and the closing it brings are one loss.
    if (m_retry->isActive())
        return;
    if (!m_lost) {
        m_lost = true;
        Log::line(QStringLiteral("NMEA feed %1: %2; trying again").arg(m_address, why));
    }
    m_retry->start(m_nextRetry);
    // With the defaults the waits run 1, 2, 4, 8, 16, 30, 30 s.
    m_nextRetry = std::min(m_nextRetry * 2, m_longestRetry);
    // The abort comes after the timer is armed, so a disconnected signal it raises finds the timer
    // active and returns early.
    m_socket->abort();
}

void NmeaSocketFeed::readSocket()
{
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    if (m_lost) {
        m_lost = false;
        Log::line(QStringLiteral("NMEA feed %1 answers").arg(m_address));
    }
    // Any data from the feed puts the backoff back to its first delay.
    m_nextRetry = m_firstRetry;
    QByteArray sentences;
    for (const char c : bytes) {
        if (c != '\n') {
            // An overlong line is cut short and dropped whole at its end.
            if (m_line.size() <= kMaxLineBytes)
                m_line.append(c);
            continue;
        }
        m_line.append(c);
        // A kept line has at most kMaxLineBytes bytes plus its newline. Content of 4096 bytes
        // gives 4097 and is kept; content of 4097 bytes gives 4098 and is dropped.
        if (m_line.size() <= kMaxLineBytes + 1) {
            takeLine(m_line);
            // takeLine runs first, so once it sets Gpsd the greeting line itself is already
            // filtered out.
            if (m_peer != Peer::Gpsd || !m_line.startsWith('{'))
                sentences.append(m_line);
        }
        m_line.clear();
    }
    // A read with no whole line gives an empty batch, and feed ignores it.
    feed(sentences);
}

void NmeaSocketFeed::takeLine(const QByteArray &line)
{
    if (m_peer != Peer::Unknown)
        return;
    if (!isGpsdGreeting(line)) {
        m_peer = Peer::PlainNmea;
        return;
    }
    m_peer = Peer::Gpsd;
    m_socket->write(kWatchCommand);
}

} // namespace platform
