/*
 * Hands the URL to QDesktopServices and returns its success flag.
 */
#include "ExtensionContext.h"

#include <QDesktopServices>

namespace platform {

bool ExtensionContext::openURL(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace platform
