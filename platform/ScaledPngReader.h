#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QIODevice;

namespace platform {

// Reads a PNG row by row straight into a smaller picture, each pixel the average of the
// source pixels it covers, so that only one source row is ever held. Qt's own reader does
// this only for 8-bit colour PNGs; a 16-bit PNG it decodes whole at 8 bytes a pixel (500 MB
// for a 62-megapixel photo) before scaling. Interlaced PNGs cannot be read this way.
class ScaledPngReader
{
public:
    // The picture at `size` (no larger than the PNG's own): opaque RGB32, or premultiplied
    // ARGB32 when the PNG has transparency. Null when the PNG cannot be read, with the
    // decoder's reason in `error`; the decoder's warnings are added to `warnings`.
    static QImage read(QIODevice *device, const QSize &size, QString *error, QStringList *warnings);
};

} // namespace platform
