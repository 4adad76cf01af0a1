#pragma once

#include <QDir>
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
    // Empties the home between test cases.
    void wipe() const
    {
        for (const char *sub : {"config", "data", "cache", "pictures"})
            QDir(path(sub)).removeRecursively();
    }

private:
    QTemporaryDir m_dir;
};
