#pragma once

#include <QString>

namespace platform {

// Build settings (service hosts, keys, links, app group) baked in by CMake.
// VINDEMARK_<NAME> in the environment overrides one at run time, which is how
// tests point the services at a local server.
class BuildSettings
{
public:
    static QString value(QStringView name);
    static QString appVersion();
};

} // namespace platform
