#include "PreferencesWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace platform {

PreferencesWatcher::PreferencesWatcher(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath), m_watcher(new QFileSystemWatcher(this))
{
    // The folder must exist to be watched, also before the other process first saves.
    const QString folder = QFileInfo(filePath).absolutePath();
    QDir().mkpath(folder);
    m_watcher->addPath(folder);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &PreferencesWatcher::preferencesDidChange);
}

} // namespace platform
