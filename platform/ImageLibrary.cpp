/*
 * Renders the app's named SVG icons into images at the main screen's scale and keeps each result
 * in a process-wide cache keyed by name and scale.
 */
#include "ImageLibrary.h"

#include "Screen.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

QImage ImageLibrary::imageNamed(const QString &name)
{
    static QHash<QString, QImage> cache;
    const qreal scale = Screen::main().scale();
    const QString key = name + u'@' + QString::number(scale);
    if (const auto hit = cache.constFind(key); hit != cache.constEnd())
        return *hit;

    // completeBaseName drops the folder and the last suffix, so "ic_settings.png" looks up
    // ic_settings.svg.
    const QString base = QFileInfo(name).completeBaseName();
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(base));
    QImage image;
    if (renderer.isValid()) {
        const QSizeF points = renderer.defaultSize();
        // Example: a 24-point SVG at scale 2 becomes 48 pixels, and the pixel ratio set below
        // makes it draw at 24 points.
        image = QImage((points * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        image.setDevicePixelRatio(scale);
    }
    // A null image is cached too, so an unknown name is not rendered again.
    cache.insert(key, image);
    return image;
}

} // namespace platform
