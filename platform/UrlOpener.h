#pragma once

#include <QUrl>

namespace platform {

// Opens a link outside the app (browser, software centre, ...) through the desktop.
class UrlOpener
{
public:
    // False, with one line in the log, when the desktop could not open it.
    static bool open(const QUrl &url);
};

} // namespace platform
