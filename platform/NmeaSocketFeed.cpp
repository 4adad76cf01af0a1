#include "NmeaSocketFeed.h"

#include "Log.h"

#include <QTcpSocket>

namespace platform {

const QByteArray NmeaSocketFeed::kWatchCommand =
    QByteArrayLiteral("?WATCH={\"enable\":true,\"nmea\":true}\n");

namespace {

// gpsd's greeting, blanks aside: {"class":"VERSION",...}
bool isGpsdGreeting(QByteArray line)
{
    line.replace(' ', QByteArray()).replace('\t', QByteArray());
    return line.startsWith("{\"class\":\"VERSION\"");
}

} // namespace

NmeaSocketFeed::NmeaSocketFeed(const QString &host, quint16 port, QObject *parent)
    : NmeaFeed(parent), m_socket(new QTcpSocket(this)),
      m_address(QStringLiteral("%1:%2").arg(host).arg(port))
{
    connect(m_socket, &QTcpSocket::readyRead, this, &NmeaSocketFeed::readSocket);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_errorLogged)
            return;
        m_errorLogged = true;
        Log::line(QStringLiteral("NMEA feed %1: %2").arg(m_address, m_socket->errorString()));
    });
    m_socket->connectToHost(host, port);
}

void NmeaSocketFeed::readSocket()
{
    const QByteArray bytes = m_socket->readAll();
    QByteArray sentences;
    for (const char c : bytes) {
        if (c != '\n') {
            // An overlong line is cut short and dropped whole at its end.
            if (m_line.size() <= kMaxLineBytes)
                m_line.append(c);
            continue;
        }
        m_line.append(c);
        if (m_line.size() <= kMaxLineBytes + 1) {
            takeLine(m_line);
            if (m_peer != Peer::Gpsd || !m_line.startsWith('{'))
                sentences.append(m_line);
        }
        m_line.clear();
    }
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
