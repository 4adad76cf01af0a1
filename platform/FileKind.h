#pragma once

#include <QString>

namespace platform {

// What a path names, after symbolic links: only a stat, which never blocks on a pipe or a
// device the way opening one can.
class FileKind
{
public:
    enum Kind
    {
        Missing,
        Regular,
        Directory,
        CharacterDevice, // a serial port, a tty
        Other,           // a pipe, a socket, a block device
    };

    static Kind of(const QString &path);
};

} // namespace platform
