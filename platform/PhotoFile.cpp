#include "PhotoFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {
// Room for the decoded pixels of the largest accepted photo, in MiB.
constexpr int kAllocationLimitMiB = 512;
} // namespace

PhotoFile::Result PhotoFile::read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {{}, Failure::Missing};
    if (info.size() == 0)
        return {{}, Failure::Empty};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMiB);
    if (!reader.canRead())
        return {{}, Failure::NotAnImage};
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        return {{}, Failure::TooLarge};
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return {{},
                reader.error() == QImageReader::InvalidDataError && !size.isValid()
                    ? Failure::NotAnImage
                    : Failure::Corrupt};
    }
    return {image, Failure::None};
}

QString PhotoFile::nameFilter(const QString &label)
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
}

} // namespace platform
