/*
 * Loads the web page plugin on first use and keeps the result for the rest of the run. factory()
 * tries each candidate path in order and keeps the first that yields a WebPageFactory. Failures
 * are recorded for loadError(). createPage() goes through factory(), so it returns null whenever
 * no module loaded.
 */
#include "WebPageHost.h"

#include "ModuleFolders.h"
#include "WebPageFactory.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPluginLoader>
#include <unistd.h>

namespace platform {

namespace {
QString &lastError()
{
    static QString error;
    return error;
}

// Chromium refuses to start its sandbox as root; only then is it turned off.
void allowRunningAsRoot()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
} // namespace

QStringList WebPageHost::moduleCandidates()
{
    return ModuleFolders::candidates(QLatin1String(kModuleName) + QStringLiteral(".so"),
                                     "VINDEMARK_WEBPAGE_MODULE");
}

WebPageFactory *WebPageHost::factory()
{
    // Function statics: the first call settles the outcome, and later calls return it, null
    // included, without trying again.
    static bool tried = false;
    static WebPageFactory *loaded = nullptr;
    if (tried)
        return loaded;
    tried = true;
    allowRunningAsRoot();
    QStringList errors;
    for (const QString &candidate : moduleCandidates()) {
        // Missing files add no error, so an empty list means no candidate existed.
        if (!QFileInfo::exists(candidate))
            continue;
        QPluginLoader loader(candidate);
        loaded = qobject_cast<WebPageFactory *>(loader.instance());
        if (loaded)
            return loaded;
        errors.append(loader.errorString());
    }
    // With two failing candidates this reads "errA; errB".
    lastError() = errors.isEmpty() ? QStringLiteral("no %1 module found").arg(kModuleName)
                                   : errors.join(QStringLiteral("; "));
    return nullptr;
}

WebPage *WebPageHost::createPage(QWidget *parent)
{
    WebPageFactory *pages = factory();
    return pages ? pages->createPage(parent) : nullptr;
}

QString WebPageHost::loadError()
{
    return lastError();
}

bool WebPageHost::openExternally(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace platform
