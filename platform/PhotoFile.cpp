#include "PhotoFile.h"

#include <QFile>
#include <QImageReader>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Room for the decoded pixels of the largest accepted photo, in MiB: a second guard for
// formats that cannot tell their size before decoding.
constexpr int kAllocationLimitMiB = int(PhotoFile::kMaxDecodedPixels * 4 / (1024 * 1024)) + 1;

int reducedLength(int length, int reduction)
{
    // The decoder rounds a reduced side up.
    return (length + reduction - 1) / reduction;
}

// Opens `path` for reading only when it is a regular file. The open does not wait: a FIFO
// that appears between the check and the open is found by the second check and closed.
int openRegularFile(const QString &path, PhotoFile::Failure *failure)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before
    {
    };
    if (::stat(name.constData(), &before) != 0) {
        *failure = PhotoFile::Failure::Missing;
        return -1;
    }
    if (!S_ISREG(before.st_mode)) {
        *failure = PhotoFile::Failure::NotRegular;
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *failure = errno == ENOENT ? PhotoFile::Failure::Missing : PhotoFile::Failure::NotAnImage;
        return -1;
    }
    struct stat opened
    {
    };
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        *failure = PhotoFile::Failure::NotRegular;
        return -1;
    }
    if (opened.st_size == 0) {
        ::close(fd);
        *failure = PhotoFile::Failure::Empty;
        return -1;
    }
    *failure = PhotoFile::Failure::None;
    return fd;
}

} // namespace

int PhotoFile::reductionFor(const QSize &upright, const QSize &cover)
{
    if (cover.isEmpty() || upright.isEmpty())
        return 1;
    const double factor = std::max(double(cover.width()) / upright.width(),
                                   double(cover.height()) / upright.height());
    // The scaled size keeps these many pixels on each side; a reduced decode must give as many.
    const int keptWidth = int(std::lround(upright.width() * factor));
    const int keptHeight = int(std::lround(upright.height() * factor));
    for (const int reduction : {8, 4, 2}) {
        if (reducedLength(upright.width(), reduction) >= keptWidth &&
            reducedLength(upright.height(), reduction) >= keptHeight)
            return reduction;
    }
    return 1;
}

PhotoFile::Result PhotoFile::read(const QString &path, const QSize &cover)
{
    Failure opening = Failure::None;
    const int fd = openRegularFile(path, &opening);
    if (fd < 0)
        return {{}, opening};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{}, Failure::Missing};
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMiB);
    if (!reader.canRead())
        return {{}, Failure::NotAnImage};

    // The stored size; a quarter turn in the EXIF orientation swaps it to the upright one.
    const QSize stored = reader.size();
    QSize decoded = stored;
    if (stored.isValid() && reader.format() == "jpeg") {
        const bool turned =
            reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const int reduction = reductionFor(turned ? stored.transposed() : stored, cover);
        if (reduction > 1) {
            decoded = QSize(reducedLength(stored.width(), reduction),
                            reducedLength(stored.height(), reduction));
            reader.setScaledSize(decoded);
        }
    }
    if (decoded.isValid() && qint64(decoded.width()) * decoded.height() > kMaxDecodedPixels)
        return {{}, Failure::TooLarge};

    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return {{},
                reader.error() == QImageReader::InvalidDataError && !stored.isValid()
                    ? Failure::NotAnImage
                    : Failure::Corrupt};
    }
    return {image, Failure::None};
}

QStringList PhotoFile::namePatterns()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return patterns;
}

} // namespace platform
