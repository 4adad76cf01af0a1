#pragma once

#include <QtGlobal>

class QIODevice;

namespace platform {

// What the first bytes of a photo file tell before any decoding: its kind and, for the
// kinds whose decoders need it, how they will decode it.
struct PhotoHeader
{
    enum class Kind
    {
        Unknown,
        Jpeg,
        Png,
        Heif // HEIC and HEIF: a phone's photo, which this Qt has no reader for
    };
    Kind kind = Kind::Unknown;

    // JPEG: a progressive file keeps every coefficient of the whole frame while it decodes,
    // however small it is decoded: two bytes a sample at full size.
    bool progressive = false;
    qint64 coefficientBytes = 0;

    // PNG: the IHDR fields.
    int bitDepth = 0;
    int colorType = 0;
    bool interlaced = false;

    // Reads from the start of `device` and leaves it there again.
    static PhotoHeader read(QIODevice *device);
};

} // namespace platform
