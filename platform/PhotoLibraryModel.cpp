/*
 * Lists the photo files under a folder on a two-thread pool, newest first, and gives views their
 * names, paths, states and thumbnails. data() looks each thumbnail up in a process-wide cache
 * keyed by path, modification time and size. On a miss it queues one background request per key.
 * When a thumbnail arrives, even a failed one, it is cached and dataChanged is emitted for its
 * rows. A generation counter drops listings of folders no longer wanted, and a shared flag lets
 * queued thumbnail jobs skip their work once the model is gone.
 */
#include "PhotoLibraryModel.h"

#include "BackgroundWork.h"
#include "PhotoFile.h"

#include <QCache>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QThreadPool>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Thumbnails kept for the session, in KiB of pixels: a few thousand photos.
constexpr int kCacheKiB = 256 * 1024;

// Shared by every model and built on first use; costs are in KiB, and QCache deletes the objects
// it evicts.
QCache<QString, PhotoLibraryModel::Thumbnail> &thumbnailCache()
{
    static QCache<QString, PhotoLibraryModel::Thumbnail> cache(kCacheKiB);
    return cache;
}

// Two threads at most, so that reading the library never takes the whole machine.
QThreadPool *thumbnailPool()
{
    // Built once, on the first call, and parented to the application so that it goes with it.
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(2);
        return made;
    }();
    return pool;
}

} // namespace

PhotoLibraryModel::PhotoLibraryModel(QObject *parent) : QAbstractListModel(parent) {}

PhotoLibraryModel::~PhotoLibraryModel()
{
    // Queued jobs hold their own reference to the flag, so they still see it after the model is
    // destroyed.
    m_wanted->store(false);
}

void PhotoLibraryModel::setFolder(const QString &folder)
{
    // Each call takes a new generation; only the handler whose generation is still current applies
    // its listing.
    const int generation = ++m_generation;
    runInBackground(
        thumbnailPool(), this, [folder] { return listPhotos(folder); },
        [this, generation](const QList<Entry> &entries) {
            if (generation != m_generation)
                return; // a later folder was asked for meanwhile
            // A reset, not row inserts, since the whole list is replaced at once.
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
        // QDir::System also lets through special files whose names match, such as FIFOs; isFile()
        // records whether each entry is a regular file, so the others are shown as unreadable and
        // never opened.
        entries.append({info.filePath(), info.lastModified(), info.size(), info.isFile()});
    }
    // Equal times are ordered by path, so the order is the same on every listing.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.path < b.path;
    });
    return entries;
}

PhotoLibraryModel::Thumbnail PhotoLibraryModel::makeThumbnail(const QString &path)
{
    const QSize square(kThumbnailPixels, kThumbnailPixels);
    const PhotoFile::Result read = PhotoFile::read(path, square, PhotoFile::Purpose::Preview);
    // Kept apart from Unreadable, so the tile can show a photo that can still be chosen.
    if (read.failure == PhotoFile::Failure::NoPreview)
        return {{}, State::NoPreview};
    if (!read.ok())
        return {{}, State::Unreadable};
    // The centre square first, so that a photo of extreme shape is never scaled whole.
    const QImage &photo = read.image;
    const int side = qMin(photo.width(), photo.height());
    // For a 320x240 decode, the side is 240 and the square starts at x 40, y 0.
    const QRect centre((photo.width() - side) / 2, (photo.height() - side) / 2, side, side);
    return {photo.copy(centre)
                .scaled(square, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied),
            State::Ready};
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

const PhotoLibraryModel::Thumbnail *PhotoLibraryModel::thumbnailOf(const Entry &entry) const
{
    // The cache owns the pointer, and a later insert may evict and delete it, so callers use it at
    // once and never keep it.
    const Thumbnail *made = thumbnailCache().object(cacheKey(entry));
    if (!made)
        requestThumbnail(entry);
    return made;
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
    case StateRole: {
        // Entries that are not regular files never reach the reader.
        if (!entry.regular)
            return QVariant::fromValue(int(State::Unreadable));
        const Thumbnail *made = thumbnailOf(entry);
        // Nothing cached means a request has just been made or is already pending.
        return QVariant::fromValue(int(made ? made->state : State::Loading));
    }
    case Qt::DecorationRole: {
        const Thumbnail *made = entry.regular ? thumbnailOf(entry) : nullptr;
        return made && made->state == State::Ready ? QVariant(made->image) : QVariant();
    }
    default:
        return {};
    }
}

void PhotoLibraryModel::requestThumbnail(const Entry &entry) const
{
    const QString key = cacheKey(entry);
    // data() runs on every repaint; the pending set keeps one photo from being queued many times.
    if (m_pending.contains(key))
        return;
    m_pending.insert(key);
    const QString path = entry.path;
    // data() is const, but the handler must deliver the thumbnail to the model, which is not.
    auto *self = const_cast<PhotoLibraryModel *>(this);
    runInBackground(
        thumbnailPool(), self,
        [path, wanted = m_wanted]() -> std::optional<Thumbnail> {
            if (!wanted->load())
                return std::nullopt; // the grid has gone before this one began
            return makeThumbnail(path);
        },
        [self, key, path](const std::optional<Thumbnail> &thumbnail) {
            // A job skipped because the model went away caches nothing.
            if (thumbnail)
                self->thumbnailMade(key, path, *thumbnail);
        });
}

void PhotoLibraryModel::thumbnailMade(const QString &key, const QString &path,
                                      const Thumbnail &thumbnail)
{
    m_pending.remove(key);
    // A file that cannot be read is remembered as such, so it is not tried again.
    const int cost = qMax<qsizetype>(1, thumbnail.image.sizeInBytes() / 1024);
    thumbnailCache().insert(key, new Thumbnail(thumbnail), int(cost));
    // A linear scan that signals every row whose entry has this path.
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).path == path) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed);
        }
    }
}

} // namespace platform
