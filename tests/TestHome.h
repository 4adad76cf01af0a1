#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// A clean home of its own for one test program: XDG config, data and pictures folders in a
// temporary directory, so tests running in parallel never share files.
class TestHome
{
public:
    TestHome()
    {
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_CACHE_HOME", path("cache").toUtf8());
        qputenv("XDG_PICTURES_DIR", path("pictures").toUtf8());
    }
    QString path(const char *sub) const
    {
        return m_dir.path() + QLatin1Char('/') + QLatin1String(sub);
    }
    // Points the XDG Pictures folder at `folder`: Qt takes it from user-dirs.dirs in the
    // config home, not from the environment.
    void setPicturesFolder(const QString &folder) const
    {
        QDir().mkpath(path("config"));
        QFile dirs(path("config") + QStringLiteral("/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
            dirs.write("XDG_PICTURES_DIR=\"" + folder.toUtf8() + "\"\n");
    }
    // Empties the home between test cases.
    void wipe() const
    {
        for (const char *sub : {"config", "data", "cache", "pictures"})
            QDir(path(sub)).removeRecursively();
    }

private:
    QTemporaryDir m_dir;
};
