#include "PreferencesWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace platform {

PreferencesWatcher::PreferencesWatcher(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath),
      m_folder(QDir::cleanPath(QFileInfo(filePath).absolutePath())),
      m_watcher(new QFileSystemWatcher(this))
{
    watchNearestFolder();
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &PreferencesWatcher::folderDidChange);
}

void PreferencesWatcher::watchNearestFolder()
{
    QString folder = m_folder;
    while (!QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).path();
        if (above == folder)
            break;
        folder = above;
    }
    if (folder == m_watched)
        return;
    if (!m_watched.isEmpty())
        m_watcher->removePath(m_watched);
    m_watched = m_watcher->addPath(folder) ? folder : QString();
}

void PreferencesWatcher::folderDidChange()
{
    // A folder on the way may have appeared (or the preferences' folder gone): follow it.
    watchNearestFolder();
    // Once the preferences' folder is watched, whatever changed there may be a new save,
    // also the first one that made the folder.
    if (m_watched == m_folder)
        emit preferencesDidChange();
}

} // namespace platform
