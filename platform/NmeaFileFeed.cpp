/*
 * Reads a whole track file on a one-off thread into a shared result. Back on this object's thread,
 * a handler logs any error and feeds the bytes in one piece. The shared_ptr keeps the result alive
 * for whichever of the thread and the handler finishes last.
 */
#include "NmeaFileFeed.h"

#include "Log.h"

#include <QFile>
#include <QThread>
#include <memory>

namespace platform {

namespace {

struct ReadResult
{
    QByteArray bytes;
    QString error;
};

void readTrack(const QString &path, ReadResult *result)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result->error =
            QStringLiteral("Cannot open NMEA track %1: %2").arg(path, file.errorString());
        return;
    }
    result->bytes = file.read(NmeaFileFeed::kMaxBytes);
    if (file.error() != QFileDevice::NoError) {
        result->error =
            QStringLiteral("Cannot read NMEA track %1: %2").arg(path, file.errorString());
        return;
    }
    // A short read means the whole file fit. A full read that ends at the end of the file also fit
    // exactly, so only a full read with more left is cut.
    if (result->bytes.size() < NmeaFileFeed::kMaxBytes || file.atEnd())
        return;
    // Only whole sentences are replayed.
    result->bytes.truncate(result->bytes.lastIndexOf('\n') + 1);
    result->error = QStringLiteral("NMEA track %1: only its first %2 MiB are replayed")
                        .arg(path)
                        .arg(NmeaFileFeed::kMaxBytes >> 20);
}

} // namespace

NmeaFileFeed::NmeaFileFeed(const QString &path, QObject *parent) : NmeaFeed(parent)
{
    auto result = std::make_shared<ReadResult>();
    QThread *reader = QThread::create([path, result] { readTrack(path, result.get()); });
    // Queued to this object's (main) thread; dropped when this feed is gone by then.
    connect(reader, &QThread::finished, this, [this, result] {
        if (!result->error.isEmpty())
            Log::line(result->error);
        // Bytes are fed after an error too. After a cut read they are the whole sentences kept;
        // after a failed open they are empty, and feed ignores them.
        feed(result->bytes);
    });
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
}

} // namespace platform
