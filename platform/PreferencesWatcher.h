#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace platform {

// Announces changes of a preferences file that another process writes. Preferences are
// saved by writing a new file and renaming it over the old one, which a watch on the file
// itself would lose; so the folder is watched and every change there is announced.
class PreferencesWatcher : public QObject
{
    Q_OBJECT
public:
    explicit PreferencesWatcher(const QString &filePath, QObject *parent = nullptr);
    QString filePath() const { return m_filePath; }

signals:
    // Something in the preferences' folder changed: read the preferences anew.
    void preferencesDidChange();

private:
    QString m_filePath;
    QFileSystemWatcher *m_watcher;
};

} // namespace platform
