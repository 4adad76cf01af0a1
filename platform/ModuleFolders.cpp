/*
 * Computes the paths where a module file is looked for and picks the first that exists on disk. An
 * environment override, when set, replaces the whole list with its value alone, so find returns it
 * only if that file exists.
 */
#include "ModuleFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QStringList ModuleFolders::candidates(const QString &fileName, const char *overrideVariable)
{
    if (overrideVariable && qEnvironmentVariableIsSet(overrideVariable))
        return {qEnvironmentVariable(overrideVariable)};
    const QString appDir = QCoreApplication::applicationDirPath();
    // cleanPath folds the relative segments of the compiled-in folder into a plain absolute path.
    return {
        QDir::cleanPath(appDir + QStringLiteral("/" VINDEMARK_MODULE_RELATIVE_DIR "/") + fileName),
        QStringLiteral(VINDEMARK_MODULE_INSTALL_DIR "/") + fileName,
    };
}

QString ModuleFolders::find(const QString &fileName, const char *overrideVariable)
{
    for (const QString &candidate : candidates(fileName, overrideVariable))
        if (QFileInfo::exists(candidate))
            return candidate;
    return {};
}

} // namespace platform
