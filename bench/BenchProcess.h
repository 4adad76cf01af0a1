#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

// A clean home for one benchmarked process: its own HOME, XDG folders and user name, so it
// neither meets another instance of the app nor the files of other runs.
inline QProcessEnvironment cleanHomeEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("USER"),
               QStringLiteral("bench-") + QUuid::createUuid().toString(QUuid::Id128).left(12));
    return env;
}

// The shipped pressure trace and track, replayed as a walk.
inline QStringList traceAndTrackArguments()
{
    return {QStringLiteral("--pressure-trace=" VINDEMARK_SOURCE_DIR
                           "/resources/traces/trento-walk.trace"),
            QStringLiteral("--nmea=" VINDEMARK_SOURCE_DIR "/resources/nmea/trento-walk.nmea")};
}
