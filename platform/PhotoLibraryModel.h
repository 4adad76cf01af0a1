#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <atomic>
#include <memory>

namespace platform {

// The photos of a folder and its subfolders, newest first, each with a square thumbnail.
// The folder is read and the thumbnails are made off the UI thread, decoded straight at
// thumbnail size within the decode budget; a thumbnail, once made, is kept for the rest of
// the session. Entries that are not regular files (a FIFO named like a photo) are listed but
// never opened, and files that cannot be read get a tile that says so.
class PhotoLibraryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        PathRole = Qt::UserRole,
        StateRole
    };
    enum class State
    {
        Loading,
        Ready,
        Unreadable,
        NoPreview // readable, but too large to decode for a thumbnail
    };
    struct Entry
    {
        QString path;
        QDateTime modified;
        qint64 size = 0;
        bool regular = true;
    };
    struct Thumbnail
    {
        QImage image;
        State state = State::Unreadable;
    };

    // Thumbnails are this many pixels square.
    static constexpr int kThumbnailPixels = 240;

    explicit PhotoLibraryModel(QObject *parent = nullptr);
    ~PhotoLibraryModel() override;

    // Starts reading `folder`; `listed` follows when its photos are known.
    void setFolder(const QString &folder);
    bool isListed() const { return m_listed; }
    QString pathAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The photos under `folder`, newest first; runs on any thread.
    static QList<Entry> listPhotos(const QString &folder);
    // A square thumbnail of the photo's centre, or why there is none; runs on any thread.
    static Thumbnail makeThumbnail(const QString &path);

signals:
    void listed();

private:
    static QString cacheKey(const Entry &entry);
    void requestThumbnail(const Entry &entry) const;
    void thumbnailMade(const QString &key, const QString &path, const Thumbnail &thumbnail);
    const Thumbnail *thumbnailOf(const Entry &entry) const;

    QList<Entry> m_entries;
    bool m_listed = false;
    int m_generation = 0;
    mutable QSet<QString> m_pending;
    // Cleared when the model goes, so that thumbnails asked for and not yet begun are skipped.
    std::shared_ptr<std::atomic<bool>> m_wanted = std::make_shared<std::atomic<bool>>(true);
};

} // namespace platform
