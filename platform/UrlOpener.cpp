/*
 * Hands a URL to the desktop's handler, logging one line when it is invalid, empty or refused.
 */
#include "UrlOpener.h"

#include "Log.h"

#include <QDesktopServices>

namespace platform {

bool UrlOpener::open(const QUrl &url)
{
    if (url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url))
        return true;
    Log::line(QStringLiteral("Could not open %1").arg(url.toDisplayString()));
    return false;
}

} // namespace platform
