#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTime>
#include <QTimer>
#include <optional>

// A stand-in NMEA feed on 127.0.0.1 for tests. It sends its sentences to each client one
// per write, a little apart, as a receiver does (so a reader sees them one at a time), counts
// the connections it took, and can stop and listen again on the same port, as a gpsd that
// starts late or restarts does. As gpsd it greets each client and sends the sentences only
// once that client has asked for NMEA.
class NmeaFeedServer : public QObject
{
public:
    // One NMEA sentence with its checksum and line end.
    static QByteArray sentence(const QByteArray &body)
    {
        quint8 sum = 0;
        for (char c : body)
            sum ^= quint8(c);
        return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') +
               "\r\n";
    }

    // One fix of 14 June 2023 at `time` near Trento: its RMC, then (with a height) its GGA,
    // as receivers send them.
    static QList<QByteArray> fix(const QTime &time, std::optional<double> altitude)
    {
        const QByteArray at = time.toString(QStringLiteral("hhmmss.00")).toLatin1();
        QList<QByteArray> sentences{
            sentence("GPRMC," + at + ",A,4604.0206,N,01107.2690,E,2.62,35.0,140623,,,A")};
        if (altitude)
            sentences << sentence("GPGGA," + at + ",4604.0206,N,01107.2690,E,1,09,0.9," +
                                  QByteArray::number(*altitude, 'f', 1) + ",M,47.3,M,,");
        return sentences;
    }

    explicit NmeaFeedServer(QList<QByteArray> sentences = {}, int intervalMs = 20)
        : m_sentences(std::move(sentences)), m_intervalMs(intervalMs)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection()) {
                client->setParent(this);
                ++m_connections;
                m_clients << client;
                if (m_gpsd)
                    greet(client);
                else
                    sendFrom(client, m_sentences, 0);
            }
        });
    }

    // Answers as gpsd 3.22 does (set before clients come).
    void setGpsd(bool gpsd) { m_gpsd = gpsd; }

    // Listens on `port` (0: any free one); false when it cannot.
    bool listen(quint16 port = 0)
    {
        if (!m_server.listen(QHostAddress::LocalHost, port))
            return false;
        m_port = m_server.serverPort();
        return true;
    }
    // Finds a free port and leaves it closed, for a feed that starts after its client.
    bool reservePort()
    {
        if (!listen())
            return false;
        stop();
        return true;
    }
    // Closes every client and stops listening.
    void stop()
    {
        for (const QPointer<QTcpSocket> &client : std::as_const(m_clients))
            if (client)
                client->abort();
        m_clients.clear();
        m_server.close();
    }
    // What the next clients are sent.
    void setSentences(QList<QByteArray> sentences) { m_sentences = std::move(sentences); }

    quint16 port() const { return m_port; }
    QString url() const { return QStringLiteral("socket://127.0.0.1:%1").arg(m_port); }
    int connections() const { return m_connections; }

private:
    // gpsd's version report; then, once the client asks with ?WATCH={...,"nmea":true}, its
    // device list, the watch's confirmation and the sentences.
    void greet(QTcpSocket *client)
    {
        client->write(R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,)"
                      R"("proto_minor":14})"
                      "\r\n");
        connect(client, &QTcpSocket::readyRead, this, [this, client] {
            const QByteArray asked = client->property("asked").toByteArray() + client->readAll();
            client->setProperty("asked", asked);
            if (client->property("watching").toBool() || !asked.contains('\n') ||
                !asked.startsWith("?WATCH=") || !asked.contains(R"("nmea":true)"))
                return;
            client->setProperty("watching", true);
            client->write(
                R"({"class":"DEVICES","devices":[{"class":"DEVICE","path":"/dev/pts/1"}]})"
                "\r\n"
                R"({"class":"WATCH","enable":true,"json":false,"nmea":true})"
                "\r\n");
            sendFrom(client, m_sentences, 0);
        });
    }

    void sendFrom(QPointer<QTcpSocket> client, const QList<QByteArray> &sentences, qsizetype next)
    {
        if (!client || client->state() != QAbstractSocket::ConnectedState ||
            next >= sentences.size())
            return;
        client->write(sentences.at(next));
        client->flush();
        QTimer::singleShot(m_intervalMs, this, [this, client, sentences, next] {
            sendFrom(client, sentences, next + 1);
        });
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_clients;
    QList<QByteArray> m_sentences;
    int m_intervalMs;
    quint16 m_port = 0;
    int m_connections = 0;
    bool m_gpsd = false;
};
