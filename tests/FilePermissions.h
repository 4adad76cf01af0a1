#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root reads and writes past every file's permissions (its capabilities to override them),
// so a test that shows what a user without permission sees gives those up first. Linux keeps
// capabilities per thread and a new thread takes its maker's: given up on the main thread
// before any worker thread exists, they are gone for the whole program.
inline void giveUpPermissionOverride()
{
    if (::geteuid() != 0)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    ::syscall(SYS_capset, &header, data);
}

// Whether a file without read permission really cannot be read here (false for a root that
// kept its override). The probe is made in `folder` and removed again.
inline bool permissionsAreEnforced(const QString &folder)
{
    QDir().mkpath(folder);
    const QString probe = folder + QStringLiteral("/.permission-probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    file.setPermissions({});
    const int fd = ::open(QFile::encodeName(probe).constData(), O_RDONLY | O_CLOEXEC);
    const bool refused = fd < 0 && errno == EACCES;
    if (fd >= 0)
        ::close(fd);
    QFile::remove(probe);
    return refused;
}
