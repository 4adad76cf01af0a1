#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace platform {

// Announces changes of a preferences file that another process writes. Preferences are
// saved by writing a new file and renaming it over the old one, which a watch on the file
// itself would lose; so the folder is watched and every change there is announced. The
// watcher creates nothing: until the folder exists it watches the nearest existing folder
// above it, and moves down as the folders appear.
class PreferencesWatcher : public QObject
{
    Q_OBJECT
public:
    explicit PreferencesWatcher(const QString &filePath, QObject *parent = nullptr);
    QString filePath() const { return m_filePath; }
    // The folder watched now: the preferences' own, or the nearest existing one above it.
    QString watchedFolder() const { return m_watched; }

signals:
    // Something in the preferences' folder changed: read the preferences anew.
    void preferencesDidChange();

private:
    void watchNearestFolder();
    void folderDidChange();

    QString m_filePath;
    QString m_folder;
    QString m_watched;
    QFileSystemWatcher *m_watcher;
};

} // namespace platform
