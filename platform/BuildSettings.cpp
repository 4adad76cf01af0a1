/*
 * Looks up a named build setting: the environment first, then the compiled-in defaults, and stops
 * the program on an unknown name.
 */
#include "BuildSettings.h"

#include "BuildSettingsDefaults.h"

#include <QtGlobal>

namespace platform {

QString BuildSettings::value(QStringView name)
{
    const QByteArray envName = "VINDEMARK_" + name.toUtf8();
    // Presence decides, so a variable set to an empty string still overrides the default.
    if (qEnvironmentVariableIsSet(envName.constData()))
        return qEnvironmentVariable(envName.constData());
    for (const auto &setting : kBuildSettingDefaults) {
        if (setting.name == name)
            return setting.value.toString();
    }
    // qFatal ends the program; the return after it is never reached.
    qFatal("Unknown build setting %s", envName.constData());
    return {};
}

QString BuildSettings::appVersion()
{
    return kAppVersion.toString();
}

} // namespace platform
