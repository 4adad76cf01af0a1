#include "PhotoFile.h"

#include "DecodeBudget.h"
#include "DecoderWarnings.h"
#include "PhotoHeader.h"
#include "ScaledPngReader.h"

#include <QFile>
#include <QImageReader>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Photo formats that phones save and this Qt has no reader for.
const QStringList kUnreadablePhotoSuffixes{QStringLiteral("heic"), QStringLiteral("heif")};

// What the JPEG library says when the picture it hands back is not the one in the file.
const char *const kJpegDamage[] = {"premature end", "bad huffman code", "bad arithmetic code",
                                   "instead of rst"};

int reducedLength(int length, int reduction)
{
    // The decoder rounds a reduced side up.
    return (length + reduction - 1) / reduction;
}

qint64 pixels(const QSize &size)
{
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

// The bytes of one pixel of what Qt decodes to; the widest when it cannot say. Qt's JPEG
// reader works in 32-bit pixels even for a grey photo when it scales.
int bytesPerPixel(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return 8;
    return qMax(4, (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8);
}

PhotoFile::Failure openFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return PhotoFile::Failure::Missing;
    case EACCES:
    case EPERM:
        return PhotoFile::Failure::NoPermission;
    default:
        return PhotoFile::Failure::Corrupt; // an I/O error: the file cannot be read whole
    }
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
        *failure = openFailure(errno);
        return -1;
    }
    if (!S_ISREG(before.st_mode)) {
        *failure = PhotoFile::Failure::NotRegular;
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *failure = openFailure(errno);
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

// How one photo will be decoded, and what that holds in memory at most.
struct Plan
{
    PhotoFile::Failure refusal = PhotoFile::Failure::None;
    QSize scaledSize; // in the stored orientation; invalid: every pixel
    bool rowByRowPng = false;
    qint64 bytes = 0;
};

Plan planJpeg(const QImageReader &reader, const PhotoHeader &header, const QSize &upright,
              const QSize &cover, qint64 fileSize)
{
    Plan plan;
    const QSize stored = reader.size();
    const int reduction = PhotoFile::reductionFor(upright, cover);
    const QSize decoded(reducedLength(stored.width(), reduction),
                        reducedLength(stored.height(), reduction));
    if (reduction > 1)
        plan.scaledSize = decoded;
    const int copies = reader.transformation() == QImageIOHandler::TransformationNone ? 1 : 2;
    plan.bytes =
        pixels(decoded) * bytesPerPixel(reader.imageFormat()) * copies + header.coefficientBytes;
    if (pixels(decoded) > PhotoFile::kMaxDecodedPixels || plan.bytes > PhotoFile::kMaxDecodedBytes)
        plan.refusal = PhotoFile::Failure::TooLarge;
    else if (fileSize * PhotoFile::kMaxJpegPixelsPerByte < pixels(stored))
        plan.refusal = PhotoFile::Failure::Corrupt; // far fewer bytes than its pixels need
    return plan;
}

Plan planOther(const QImageReader &reader, const PhotoHeader &header, const QSize &upright,
               const QSize &cover)
{
    Plan plan;
    const QSize stored = reader.size();
    if (!stored.isValid()) {
        plan.bytes = PhotoFile::kMaxDecodedBytes; // no size before decoding: the worst
        return plan;
    }
    if (pixels(stored) > PhotoFile::kMaxDecodedPixels) {
        plan.refusal = PhotoFile::Failure::TooLarge;
        return plan;
    }
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize target = PhotoFile::coverSize(upright, cover);
    const bool scaled = target != upright;
    if (scaled)
        plan.scaledSize = turned ? target.transposed() : target;
    const qint64 scaledBytes = scaled ? pixels(target) * 4 : 0;
    const qint64 rowBytes = qint64(stored.width()) * 8 * 2;
    const bool png = header.kind == PhotoHeader::Kind::Png && !header.interlaced;
    // Qt reads 8-bit colour PNGs row by row into a smaller size itself; other PNGs are
    // read row by row here. Everything else is decoded whole first.
    const bool qtRowByRow = png && header.bitDepth == 8 && (header.colorType & ~4) == 2;
    if (scaled && png) {
        plan.rowByRowPng = !qtRowByRow;
        plan.bytes = scaledBytes + rowBytes;
        return plan;
    }
    const int copies = reader.transformation() == QImageIOHandler::TransformationNone ? 1 : 2;
    plan.bytes = pixels(stored) * bytesPerPixel(reader.imageFormat()) * copies + scaledBytes;
    if (plan.bytes > PhotoFile::kMaxDecodedBytes)
        plan.refusal = PhotoFile::Failure::TooLarge;
    return plan;
}

bool reportsDamage(const QStringList &warnings)
{
    for (const QString &warning : warnings)
        for (const char *damage : kJpegDamage)
            if (warning.contains(QLatin1String(damage), Qt::CaseInsensitive))
                return true;
    return false;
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

QSize PhotoFile::coverSize(const QSize &upright, const QSize &cover)
{
    if (cover.isEmpty() || upright.isEmpty())
        return upright;
    const double factor = std::max(double(cover.width()) / upright.width(),
                                   double(cover.height()) / upright.height());
    if (factor >= 1.0)
        return upright;
    return QSize(qMax(1, int(std::lround(upright.width() * factor))),
                 qMax(1, int(std::lround(upright.height() * factor))));
}

PhotoFile::Result PhotoFile::read(const QString &path, const QSize &cover, Purpose purpose)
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
    const PhotoHeader header = PhotoHeader::read(&file);
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {{},
                header.kind == PhotoHeader::Kind::Heif ? Failure::Unsupported
                                                       : Failure::NotAnImage};

    // The stored size; a quarter turn in the EXIF orientation swaps it to the upright one.
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    const bool jpeg = reader.format() == "jpeg";
    const Plan plan = jpeg && stored.isValid()
                          ? planJpeg(reader, header, upright, cover, file.size())
                          : planOther(reader, header, upright, cover);
    if (plan.refusal != Failure::None)
        return {{}, plan.refusal};
    if (purpose == Purpose::Preview && plan.bytes > DecodeBudget::kBytes)
        return {{}, Failure::NoPreview};

    // The decoder's own guard, at the bytes of the pixels it decodes to.
    reader.setAllocationLimit(
        int((kMaxDecodedPixels * bytesPerPixel(reader.imageFormat()) + kMiB - 1) / kMiB));
    if (plan.scaledSize.isValid() && !plan.rowByRowPng)
        reader.setScaledSize(plan.scaledSize);

    const DecodeBudget::Share share(plan.bytes);
    QImage image;
    bool decoded = false;
    QStringList warnings;
    {
        DecoderWarnings caught;
        if (plan.rowByRowPng) {
            QString error;
            file.seek(0); // Qt's reader has read the header for its size
            image = ScaledPngReader::read(&file, plan.scaledSize, &error, &warnings);
            decoded = !image.isNull();
            if (!decoded)
                warnings << error;
        } else {
            decoded = reader.read(&image);
        }
        warnings = caught.lines() + warnings;
    }
    DecoderWarnings::logOnce(path, warnings);
    if (!decoded || image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return {{},
                reader.error() == QImageReader::InvalidDataError && !stored.isValid()
                    ? Failure::NotAnImage
                    : Failure::Corrupt};
    }
    if (jpeg && reportsDamage(warnings))
        return {{}, Failure::Corrupt};
    return {image, Failure::None};
}

QStringList PhotoFile::namePatterns()
{
    QStringList suffixes;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format);
    for (const QString &unreadable : kUnreadablePhotoSuffixes)
        if (!suffixes.contains(unreadable))
            suffixes << unreadable;
    QStringList patterns;
    for (const QString &suffix : suffixes)
        patterns << QStringLiteral("*.") + suffix;
    return patterns;
}

} // namespace platform
