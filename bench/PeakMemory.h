#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The process's peak resident memory in MiB, from the kernel's high-water mark; -1 where
// the kernel does not tell it.
inline double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}
