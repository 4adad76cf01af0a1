#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Named images of the app ("ic_settings.png" and the like). They are drawn as SVG in
// resources/icons and rendered at the main screen's scale, so they stay crisp; the
// image's size in points is the SVG's own width and height.
class ImageLibrary
{
public:
    // Null when the app holds no image of that name.
    static QImage imageNamed(const QString &name);
};

} // namespace platform
