#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Where the app's loadable modules may come from: the module folder relative to the running
// binary (the same relative path serves the build tree and an installed copy) and the
// install prefix's module folder. Nothing else: no folder of the build tree is compiled in,
// so a moved or installed copy never loads a module that someone placed in a build folder.
class ModuleFolders
{
public:
    // The full paths where `fileName` is looked for, in order. The environment variable
    // `overrideVariable`, when set, names the one file to use instead.
    static QStringList candidates(const QString &fileName, const char *overrideVariable);
    // The first candidate that exists, or empty.
    static QString find(const QString &fileName, const char *overrideVariable);
};

} // namespace platform
