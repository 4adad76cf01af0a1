/*
 * Holds bytes that subclasses hand in through `feed` and serves them to QIODevice reads from a
 * moving offset, so a read never shifts the buffer. Bytes already read are dropped when a read
 * drains everything or when the next feed arrives.
 */
#include "NmeaFeed.h"

#include <cstring>

namespace platform {

NmeaFeed::NmeaFeed(QObject *parent) : QIODevice(parent)
{
    open(QIODevice::ReadOnly);
}

qint64 NmeaFeed::bytesAvailable() const
{
    // QIODevice's own count is added because it may already hold bytes pulled from readData in its
    // internal buffer.
    return m_pending.size() - m_readFrom + QIODevice::bytesAvailable();
}

bool NmeaFeed::canReadLine() const
{
    return m_pending.indexOf('\n', m_readFrom) >= 0 || QIODevice::canReadLine();
}

void NmeaFeed::feed(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Drop what was read before growing, so a long replay does not keep it all twice.
    if (m_readFrom > 0) {
        m_pending.remove(0, m_readFrom);
        m_readFrom = 0;
    }
    m_pending.append(bytes);
    emit readyRead();
}

qint64 NmeaFeed::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min<qint64>(maxSize, m_pending.size() - m_readFrom);
    std::memcpy(data, m_pending.constData() + m_readFrom, size_t(count));
    m_readFrom += count;
    // Draining resets the buffer: 10 bytes fed and then read as 4 and 6 bring the offset to 10,
    // and both are cleared.
    if (m_readFrom == m_pending.size()) {
        m_pending.clear();
        m_readFrom = 0;
    }
    return count;
}

qint64 NmeaFeed::writeData(const char *, qint64)
{
    return -1;
}

} // namespace platform
