#pragma once

#include <QByteArray>
#include <QIODevice>

namespace platform {

// A read-only stream of NMEA text that its owner fills on the main thread, for Qt's NMEA
// position source to read as it arrives (each fill announces itself with readyRead).
class NmeaFeed : public QIODevice
{
    Q_OBJECT
public:
    explicit NmeaFeed(QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;

protected:
    // Adds `bytes` to what can be read.
    void feed(const QByteArray &bytes);
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_pending;
    qsizetype m_readFrom = 0;
};

} // namespace platform
