#include "PhotoLibraryModel.h"

#include "PhotoFile.h"

#include <QCache>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <memory>

namespace platform {

namespace {

// Thumbnails kept for the session, in KiB of pixels: a few thousand photos.
constexpr int kCacheKiB = 256 * 1024;

QCache<QString, QImage> &thumbnailCache()
{
    static QCache<QString, QImage> cache(kCacheKiB);
    return cache;
}

// Two threads at most, so that reading the library never takes the whole machine.
QThreadPool *thumbnailPool()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(2);
        return made;
    }();
    return pool;
}

// Runs `work` on the thumbnail pool; the future is cancelled, and the work skipped, when
// the caller no longer wants it before it starts.
template <typename T, typename Work> QFuture<T> runInPool(Work work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    thumbnailPool()->start([promise, work] {
        if (!promise->isCanceled())
            promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace

PhotoLibraryModel::PhotoLibraryModel(QObject *parent) : QAbstractListModel(parent) {}

PhotoLibraryModel::~PhotoLibraryModel()
{
    for (QFuture<QImage> &pending : m_pending)
        pending.cancel();
}

void PhotoLibraryModel::setFolder(const QString &folder)
{
    const int generation = ++m_generation;
    runInPool<QList<Entry>>([folder] {
        return listPhotos(folder);
    }).then(this, [this, generation](const QList<Entry> &entries) {
        if (generation != m_generation)
            return; // a later folder was asked for meanwhile
        beginResetModel();
        m_entries = entries;
        m_listed = true;
        endResetModel();
        emit listed();
    });
}

QList<PhotoLibraryModel::Entry> PhotoLibraryModel::listPhotos(const QString &folder)
{
    QList<Entry> entries;
    // Symbolic links to folders are not followed, so a loop of links cannot trap the walk.
    QDirIterator walk(folder, PhotoFile::namePatterns(), QDir::Files | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo info = walk.fileInfo();
        entries.append({info.filePath(), info.lastModified(), info.size(), info.isFile()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.path < b.path;
    });
    return entries;
}

QImage PhotoLibraryModel::makeThumbnail(const QString &path)
{
    const QSize square(kThumbnailPixels, kThumbnailPixels);
    const PhotoFile::Result read = PhotoFile::read(path, square);
    if (!read.ok())
        return {};
    // The centre square first, so that a photo of extreme shape is never scaled whole.
    const QImage &photo = read.image;
    const int side = qMin(photo.width(), photo.height());
    const QRect centre((photo.width() - side) / 2, (photo.height() - side) / 2, side, side);
    return photo.copy(centre)
        .scaled(square, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString PhotoLibraryModel::cacheKey(const Entry &entry)
{
    // A file changed since its thumbnail was made gets a new one.
    return entry.path + u'|' + QString::number(entry.modified.toMSecsSinceEpoch()) + u'|' +
           QString::number(entry.size);
}

QString PhotoLibraryModel::pathAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).path : QString();
}

int PhotoLibraryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

PhotoLibraryModel::State PhotoLibraryModel::stateOf(const Entry &entry) const
{
    if (!entry.regular)
        return State::Unreadable;
    const QImage *made = thumbnailCache().object(cacheKey(entry));
    if (!made) {
        requestThumbnail(entry);
        return State::Loading;
    }
    return made->isNull() ? State::Unreadable : State::Ready;
}

QVariant PhotoLibraryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return QFileInfo(entry.path).fileName();
    case PathRole:
        return entry.path;
    case StateRole:
        return QVariant::fromValue(int(stateOf(entry)));
    case Qt::DecorationRole: {
        if (stateOf(entry) != State::Ready)
            return {};
        return *thumbnailCache().object(cacheKey(entry));
    }
    default:
        return {};
    }
}

void PhotoLibraryModel::requestThumbnail(const Entry &entry) const
{
    const QString key = cacheKey(entry);
    if (m_pending.contains(key))
        return;
    const QString path = entry.path;
    auto *self = const_cast<PhotoLibraryModel *>(this);
    QFuture<QImage> future = runInPool<QImage>([path] { return makeThumbnail(path); });
    m_pending.insert(key, future);
    future.then(self,
                [self, key, path](const QImage &image) { self->thumbnailMade(key, path, image); });
}

void PhotoLibraryModel::thumbnailMade(const QString &key, const QString &path, const QImage &image)
{
    m_pending.remove(key);
    // A file that cannot be read is remembered as such (a null image), so it is not retried.
    const int cost = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
    thumbnailCache().insert(key, new QImage(image), int(cost));
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).path == path) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed);
        }
    }
}

} // namespace platform
