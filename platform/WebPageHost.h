#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace platform {

class WebPage;
class WebPageFactory;

// Finds and loads the web page module (a Qt plugin) the first time a web view is wanted,
// so that the app does not link the web engine. The module is looked for in the module
// folder relative to the binary and in the install prefix's (ModuleFolders);
// VINDEMARK_WEBPAGE_MODULE names the one file to use instead.
class WebPageHost
{
public:
    // A new web view, or null when the module or its libraries are missing.
    static WebPage *createPage(QWidget *parent);
    // Null when the module cannot be loaded; the attempt is made once per run.
    static WebPageFactory *factory();
    // Why the module did not load; empty when it did or was not tried.
    static QString loadError();
    static QStringList moduleCandidates();
    // Opens `url` in the desktop's browser.
    static bool openExternally(const QUrl &url);

    static constexpr const char *kModuleName = "vindemark_webpage";
};

} // namespace platform
