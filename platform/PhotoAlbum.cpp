#include "PhotoAlbum.h"

#include "Clock.h"
#include "MainQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace platform {

namespace {
constexpr int kMaxNameAttempts = 1000;

// A hidden name in `dir` that no file has yet; opening it with NewOnly settles any race.
QString partFileName(const QString &dir)
{
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
    return dir + QStringLiteral("/.Vindemark-") + suffix + QStringLiteral(".part");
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

PhotoAlbum::SaveResult PhotoAlbum::saveImage(const QImage &image, const QDateTime &when)
{
    if (image.isNull())
        return {{}, QStringLiteral("no picture to save")};
    const QString dir = folder();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return {{}, QStringLiteral("cannot make the folder %1").arg(dir)};

    // Made like any new file of the user's, so the saved photo gets the mode the umask
    // gives (a temporary file would stay private to its owner through the rename).
    QFile part(partFileName(dir));
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {{}, part.errorString()};
    QImageWriter writer(&part, "jpeg");
    writer.setQuality(100);
    if (!writer.write(image) || !part.flush()) {
        const QString error = writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                           : part.errorString();
        part.remove();
        return {{}, error};
    }
    part.close();
    // The rename refuses an existing name, so a file saved meanwhile is never replaced.
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const QString target = dir + QLatin1Char('/') + fileNameFor(when, attempt);
        if (QFileInfo::exists(target))
            continue;
        if (part.rename(target))
            return {target, {}};
        if (!QFileInfo::exists(target)) {
            const QString error = part.errorString();
            part.remove();
            return {{}, error};
        }
    }
    part.remove();
    return {{}, QStringLiteral("no free file name in %1").arg(dir)};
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
