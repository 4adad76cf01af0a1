#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// Reads a photo chosen from the library: upright (its EXIF orientation applied), and only
// when it can be decoded within a sane number of pixels. A file that cannot be read gives a
// reason. Only regular files are opened, and never in a way that can wait on a writer.
class PhotoFile
{
public:
    enum class Failure
    {
        None,
        Missing,
        NotRegular,
        Empty,
        NotAnImage,
        TooLarge,
        Corrupt
    };
    struct Result
    {
        QImage image;
        Failure failure = Failure::None;
        bool ok() const { return failure == Failure::None; }
    };

    // The most pixels a photo is decoded to. A JPEG is decoded at a reduced scale when the
    // caller needs less, so the bound is on what is decoded, not on the photo's own size:
    // a 200-megapixel camera photo read for a screen-sized picture decodes to a few
    // megapixels, while a file announcing billions of pixels is refused before decoding.
    static constexpr qint64 kMaxDecodedPixels = 64'000'000;

    // `cover`: the size the caller will scale the upright photo to cover (scaled by one
    // factor until both sides reach it). The photo is then decoded at the smallest scale the
    // decoder offers that still gives at least as many pixels as that scaling keeps, so
    // nothing is lost. An empty `cover` decodes every pixel.
    static Result read(const QString &path, const QSize &cover = {});
    // The decoder's reduction (1, 2, 4 or 8) for a photo of `upright` pixels that is to
    // cover `cover`: the largest whose decoded size is still no smaller than the scaled one.
    static int reductionFor(const QSize &upright, const QSize &cover);
    // "*.jpg", "*.png" ...: the names of the files this system can read.
    static QStringList namePatterns();
};

} // namespace platform
