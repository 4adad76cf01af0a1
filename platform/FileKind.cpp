/*
 * Classifies a path with one stat call, which follows symbolic links. An empty path or a failed
 * stat counts as Missing.
 */
#include "FileKind.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

FileKind::Kind FileKind::of(const QString &path)
{
    struct stat info
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return Missing;
    if (S_ISREG(info.st_mode))
        return Regular;
    if (S_ISDIR(info.st_mode))
        return Directory;
    if (S_ISCHR(info.st_mode))
        return CharacterDevice;
    return Other;
}

} // namespace platform
