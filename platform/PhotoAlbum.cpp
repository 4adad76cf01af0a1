#include "PhotoAlbum.h"

#include "Clock.h"
#include "MainQueue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int kMaxNameAttempts = 1000;

// A hidden name in `dir` that no file has yet; creating it exclusively settles any race.
QString partFileName(const QString &dir)
{
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
    return dir + QStringLiteral("/.Vindemark-") + suffix + QStringLiteral(".part");
}

PhotoAlbum::SaveResult failed(PhotoAlbum::SaveFailure failure, const QString &error)
{
    return {{}, error, failure};
}

PhotoAlbum::SaveResult failedWith(int error)
{
    return failed(PhotoAlbum::failureFor(error), QString::fromLocal8Bit(::strerror(error)));
}

// Writes every byte, going on after a short write; 0, or the errno of the failure.
int writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}
} // namespace

QString PhotoAlbum::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString PhotoAlbum::fileNameFor(const QDateTime &when, int attempt)
{
    const QString stem = QStringLiteral("Vindemark ") + when.toString(u"yyyy-MM-dd HH.mm.ss");
    if (attempt <= 1)
        return stem + QStringLiteral(".jpg");
    return stem + QStringLiteral(" (%1).jpg").arg(attempt);
}

PhotoAlbum::SaveFailure PhotoAlbum::failureFor(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return SaveFailure::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SaveFailure::DiskFull;
    default:
        return SaveFailure::Other;
    }
}

PhotoAlbum::SaveResult PhotoAlbum::saveImage(const QImage &image, const QDateTime &when)
{
    if (image.isNull())
        return failed(SaveFailure::NoPicture, QStringLiteral("no picture to save"));
    const QString dir = folder();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return failed(SaveFailure::NoFolder, QStringLiteral("cannot make the folder %1").arg(dir));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(100);
        if (!writer.write(image))
            return failed(SaveFailure::Other, writer.errorString());
    }

    // Made like any new file of the user's, so the saved photo gets the mode the umask
    // gives (a temporary file would stay private to its owner through the rename). Written
    // with the system's own calls, so that the reason of a failure is known exactly.
    const QString part = partFileName(dir);
    const QByteArray partName = QFile::encodeName(part);
    const int fd = ::open(partName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failedWith(errno);
    if (const int error = writeAll(fd, jpeg); error != 0) {
        ::close(fd);
        ::unlink(partName.constData());
        return failedWith(error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(partName.constData());
        return failedWith(error);
    }
    // The rename refuses an existing name, so a file saved meanwhile is never replaced.
    QFile written(part);
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const QString target = dir + QLatin1Char('/') + fileNameFor(when, attempt);
        if (QFileInfo::exists(target))
            continue;
        if (written.rename(target))
            return {target, {}, SaveFailure::None};
        if (!QFileInfo::exists(target)) {
            const QString error = written.errorString();
            written.remove();
            return failed(SaveFailure::Other, error);
        }
    }
    written.remove();
    return failed(SaveFailure::Other, QStringLiteral("no free file name in %1").arg(dir));
}

void PhotoAlbum::writeImageToSavedPhotosAlbum(const QImage &image, QObject *context,
                                              std::function<void(const SaveResult &)> completion)
{
    const SaveResult result = saveImage(image, Clock::now());
    MainQueue::async(context, [result, completion] {
        if (completion)
            completion(result);
    });
}

} // namespace platform
