#pragma once

#include <QUrl>

namespace platform {

// What a widget may ask of the desktop that hosts it.
class ExtensionContext
{
public:
    // Opens `url` through the desktop (the handler registered for its scheme); false when
    // the desktop could not.
    static bool openURL(const QUrl &url);
};

} // namespace platform
