#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: it records the target and headers of each
// GET as it arrived and answers by path with a status and body, holds the answer until
// released, never answers at all, drips the body one byte at a time or sends a body that
// never ends.
class LocalHttpServer : public QObject
{
public:
    enum class Mode
    {
        Answer,
        Hold,
        Never,
        Drip,   // one byte of the body every dripIntervalMs, the length announced in full
        Endless // no length announced, data for as long as the client reads
    };
    struct Reply
    {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Answer;
        QByteArray contentType = "application/json";
        // Sent as the Location header when set (for redirections).
        QByteArray location = {};
    };

    LocalHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    int dripIntervalMs = 50;

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    void setReply(const QString &path, const Reply &reply) { m_replies[path] = reply; }
    void clear()
    {
        m_replies.clear();
        m_targets.clear();
    }
    // Request targets ("/path?query") in the order they arrived.
    QList<QByteArray> targets() const { return m_targets; }
    // Headers of the last request, names in lower case.
    QHash<QByteArray, QByteArray> lastHeaders() const { return m_lastHeaders; }
    void releaseHeld()
    {
        for (const auto &[socket, reply] : std::as_const(m_held)) {
            if (socket)
                send(socket, reply);
        }
        m_held.clear();
    }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = buffer.left(buffer.indexOf("\r\n\r\n")).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        m_lastHeaders.clear();
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            m_lastHeaders[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
        }
        m_buffers.remove(socket);
        const QByteArray target = requestLine.value(1);
        m_targets.append(target);
        const QString path = QString::fromLatin1(target.split('?').first());
        const Reply reply = m_replies.value(path, Reply{404, "{}", Mode::Answer});
        if (reply.mode == Mode::Hold)
            m_held.append({QPointer<QTcpSocket>(socket), reply});
        else if (reply.mode == Mode::Answer)
            send(socket, reply);
        else if (reply.mode == Mode::Drip)
            drip(socket, reply);
        else if (reply.mode == Mode::Endless)
            pour(socket);
    }

    void drip(QTcpSocket *socket, const Reply &reply)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n" +
                      "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n");
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = reply.body] {
            if (*sent < body.size())
                socket->write(body.mid((*sent)++, 1));
            else
                timer->stop();
        });
        timer->start(dripIntervalMs);
    }

    // Keeps a little ahead of the client, up to a hard stop far past any sane answer.
    static void pour(QTcpSocket *socket)
    {
        socket->write("HTTP/1.1 200 Status\r\nConnection: close\r\n\r\n");
        auto poured = std::make_shared<qint64>(0);
        auto more = [socket, poured] {
            static const QByteArray chunk(64 * 1024, '7');
            while (socket->bytesToWrite() < 4 * chunk.size() && *poured < (qint64(1) << 30)) {
                socket->write(chunk);
                *poured += chunk.size();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    static void send(QTcpSocket *socket, const Reply &reply)
    {
        const QByteArray location =
            reply.location.isEmpty() ? QByteArray() : "Location: " + reply.location + "\r\n";
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n" +
                      "Content-Type: " + reply.contentType + "\r\n" + location +
                      "Connection: close\r\n" +
                      "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" +
                      reply.body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, Reply> m_replies;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QByteArray> m_targets;
    QHash<QByteArray, QByteArray> m_lastHeaders;
    QList<std::pair<QPointer<QTcpSocket>, Reply>> m_held;
};
