#include "PhotoAlbum.h"

#include "Clock.h"
#include "MainQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform {

namespace {
constexpr int kMaxNameAttempts = 1000;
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

    QTemporaryFile part(dir + QStringLiteral("/.Vindemark-XXXXXX.part"));
    if (!part.open())
        return {{}, part.errorString()};
    QImageWriter writer(&part, "jpeg");
    writer.setQuality(100);
    if (!writer.write(image))
        return {{}, writer.errorString()};
    if (!part.flush())
        return {{}, part.errorString()};
    // The rename refuses an existing name, so a file saved meanwhile is never replaced.
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const QString target = dir + QLatin1Char('/') + fileNameFor(when, attempt);
        if (QFileInfo::exists(target))
            continue;
        if (part.rename(target)) {
            part.setAutoRemove(false);
            return {target, {}};
        }
        if (!QFileInfo::exists(target))
            return {{}, part.errorString()};
    }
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
